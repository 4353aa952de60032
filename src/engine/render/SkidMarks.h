#pragma once
#include <array>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {

// Dark strips a sliding tyre leaves on the road: a fixed ring of quads in world space, the
// newest overwriting the oldest once it is full, drawn by the renderer in one call. Each of a few
// tracks (one per wheel) is a strip: Extend adds a quad from the track's last point to the new
// one once they are minSegment apart, Lift ends the strip so the next Extend starts afresh; a
// point farther than kMaxSegment from the last (the car was put somewhere else) starts afresh too.
// Storage is sized once for maxQuads, so marking a road allocates nothing.
class SkidMarks final : public Component {
    CC_COMPONENT(SkidMarks)
public:
    static constexpr int kTracks = 4;
    static constexpr float kLift = 0.02f;  // metres over the road, so the strip never fights it for depth
    static constexpr float kMaxSegment = 4;  // metres: more in one frame is no slide

    struct Quad {
        std::array<Vec3, 4> corners;
        float alpha = 1;
    };

    void Reflect(FieldVisitor& v) override {
        v("maxQuads", maxQuads);
        v("width", width);
        v("minSegment", minSegment);
        v("opacity", opacity);
    }
    void Awake() override;

    // `point` on the road under the tyre, `across` the road's direction across the tyre (unit),
    // `strength` 0..1 how dark this piece is.
    void Extend(int track, const Vec3& point, const Vec3& across, float strength);
    void Lift(int track);
    void Clear();

    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(quads_.size()); }
    // The i-th quad, oldest first (0 <= i < Count()).
    const Quad& At(int i) const;

    int maxQuads = 512;
    float width = 0.22f;     // metres
    float minSegment = 0.35f;  // metres between a strip's points
    float opacity = 0.7f;

private:
    struct Track {
        Vec3 point;
        Vec3 across;
        bool down = false;
    };
    void Push(const Quad& quad);

    std::vector<Quad> quads_;
    std::array<Track, kTracks> tracks_{};
    int next_ = 0;   // where the next quad goes
    int count_ = 0;
};

}  // namespace engine
