#pragma once
#include <cstdint>

namespace engine {

// The clocks of the running game. Game time follows the time scale; real time does not.
// Clocks accumulate in doubles and waits compare with a small tolerance, so a 0.7 s wait
// resumes on the frame that reaches 0.7 s and not one frame later through rounding.
class Time {
public:
    static constexpr double kEpsilon = 1e-7;
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step);

    // Frame time: scaled, or the fixed step while a physics step runs.
    static float DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static double Now() { return time_; }              // game seconds since the game started
    static double RealNow() { return realTime_; }      // real seconds since the game started
    static double FixedTime() { return fixedTime_; }
    static int64_t FrameCount() { return frameCount_; }
    static bool InFixedStep() { return inFixedStep_; }

    // Driven by the engine's frame loop.
    static void Reset();
    static void BeginFrame(double realDelta, double maxDelta);
    static void BeginFixedStep() { inFixedStep_ = true; }
    static void EndFixedStep() {
        inFixedStep_ = false;
        fixedTime_ += fixedDeltaTime_;
    }

private:
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double realTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
