#pragma once

namespace platform {
class FollowCamera;
}

namespace game {

// The slow motions of falls, water and jumps. Each asks the time-scale owner for both the time
// scale and the physics step (a coarser or finer step than normal, as each effect needs) under
// its own key and priority, and withdraws only its own request when its wait ends, so a pause or
// a dialog that came meanwhile keeps the world held.
class SlowMotion {
public:
    static constexpr float kNormalScale = 1.0f;
    static constexpr float kNormalStep = 0.02f;

    static void Begin(const void* owner, int priority, float timeScale, float fixedStep);
    static void End(const void* owner);
    // Switches the follow camera to its cinematic view at once; logs when there is none.
    static void CinematicView(platform::FollowCamera* camera, const char* who);
};

}  // namespace game
