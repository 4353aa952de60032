#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class MeshRenderer;

// Plays simple named clips (doors, barriers, a waving customer). clipLengths[i] is the length
// of clips[i] in seconds; a clip without a length ends on the next frame. A clip plays in game
// time, so pausing the game pauses it, and ends after its length unless wrapLoop is on.
// When the object (or a child) draws a model that has a clip of that name, the clip poses the
// model each frame, fading over kFadeSeconds from the clip before; a stopped clip leaves the
// last pose. `speed` scales how fast clips run.
class Animation final : public Component {
    CC_COMPONENT(Animation)
public:
    void Reflect(FieldVisitor& v) override {
        v("clips", clips);
        v("clipLengths", clipLengths);
        v("clip", clip);
        v("playAutomatically", playAutomatically);
        v("wrapLoop", wrapLoop);
        v("speed", speed);
    }
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The default clip (`clip`, else the first of `clips`).
    bool Play();
    // False, with an error line, when the clip is not in `clips`.
    bool Play(std::string_view name);
    // For buttons and scenario scripts: a name, or empty for the default clip.
    void PlayClip(std::string_view name);
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip playing now, or empty.
    std::string_view CurrentClip() const;

    std::vector<std::string> clips;
    std::vector<float> clipLengths;
    std::string clip;  // the default clip
    bool playAutomatically = true;
    bool wrapLoop = false;
    float speed = 1;
    static constexpr float kFadeSeconds = 0.25f;

private:
    void PoseModel();
    static constexpr int kNone = -1;
    int IndexOf(std::string_view name) const;
    float LengthOf(int index) const;

    int current_ = kNone;
    int previous_ = kNone;  // the clip faded out of
    double previousStart_ = 0;
    Ref<MeshRenderer> renderer_;
    bool rendererSought_ = false;
    double startTime_ = 0;
    int64_t startFrame_ = 0;
};

}  // namespace engine
