#pragma once

namespace platform {
class FollowCamera;
}

namespace game {

// The slow motions of falls, water and jumps. Each sets both the time scale and the physics step
// (a coarser or finer step than normal, as each effect needs), and each puts both back to normal
// when its own wait ends, whether or not another slow motion began in the meantime.
class SlowMotion {
public:
    static constexpr float kNormalScale = 1.0f;
    static constexpr float kNormalStep = 0.02f;

    static void Begin(float timeScale, float fixedStep);
    static void End();
    // Switches the follow camera to its cinematic view at once; logs when there is none.
    static void CinematicView(platform::FollowCamera* camera, const char* who);
};

}  // namespace game
