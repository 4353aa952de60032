/*
 * Joins the points reported for each track into quads and stores them in one ring that the tracks
 * share. Extend remembers a track's last point and passes finished quads to Push; At reads them
 * back by age. Awake sizes the ring, and until then Extend does nothing.
 */
#include "engine/render/SkidMarks.h"

#include <algorithm>

namespace engine {

void SkidMarks::Awake() {
    // At least one quad, so that Push and At never take a remainder by zero.
    quads_.assign(static_cast<size_t>(std::max(maxQuads, 1)), Quad{});
    Clear();
}

void SkidMarks::Extend(int track, const Vec3& point, const Vec3& across, float strength) {
    if (track < 0 || track >= kTracks || quads_.empty()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    const Vec3 raised = point + Vec3{0, kLift, 0};
    const float step = (raised - t.point).Length();
    if (!t.down || step > kMaxSegment) {
        t = {raised, across, true};
        return;
    }
    // The stored point stays put, so short steps add up until they reach minSegment.
    if (step < minSegment) return;
    const float half = width * 0.5f;
    Push({{t.point - t.across * half, t.point + t.across * half, raised + across * half, raised - across * half},
          std::clamp(strength, 0.0f, 1.0f)});
    t.point = raised;
    t.across = across;
}

void SkidMarks::Lift(int track) {
    if (track >= 0 && track < kTracks) tracks_[static_cast<size_t>(track)].down = false;
}

void SkidMarks::Clear() {
    next_ = count_ = 0;
    for (Track& t : tracks_) t.down = false;
}

void SkidMarks::Push(const Quad& quad) {
    quads_[static_cast<size_t>(next_)] = quad;
    next_ = (next_ + 1) % Capacity();
    count_ = std::min(count_ + 1, Capacity());
}

const SkidMarks::Quad& SkidMarks::At(int i) const {
    // In a full ring the next slot to overwrite is the oldest: with capacity 4, six pushes leave
    // next_ at 2, and At(0) reads slot 2.
    const int oldest = count_ < Capacity() ? 0 : next_;
    return quads_[static_cast<size_t>((oldest + i) % Capacity())];
}

}  // namespace engine
