/*
 * Plays the two clips of one scene object, 1.0 s and 0.5 s long, over headless frames and checks
 * when playback counts as finished. Length is measured in game time, a wrapping clip ends only on
 * Stop, and a refused Play changes nothing. Every test loads its own scene through the fixture
 * before it steps time.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using engine::Animation;

namespace {

class AnimationTest : public support::EngineTest {
protected:
    Animation* LoadBarrier(bool wrapLoop) {
        // The JSON is cut in two so that the flag goes in as a bare true or false, not as a quoted
        // string.
        auto& scene = LoadScene("Barrier", std::string(R"({"name": "Barrier", "objects": [{"name": "Gate", "components": [
            {"type": "Animation", "clips": ["open", "close"], "clipLengths": [1.0, 0.5], "clip": "open",
             "wrapLoop": )") + (wrapLoop ? "true" : "false") + "}]}]}");
        return scene.Find("Gate")->GetComponent<Animation>();
    }
};

TEST_F(AnimationTest, ClipEndsAfterItsLengthInGameTime) {
    Animation* gate = LoadBarrier(false);
    EXPECT_TRUE(gate->IsPlaying("open")) << "playAutomatically plays the default clip";
    RunGameSeconds(0.9);
    EXPECT_TRUE(gate->IsPlaying());
    // 0.9 s and 0.1 s add up to the full 1.0 s of "open", so the clip must have ended by exactly
    // its length.
    RunGameSeconds(0.1);
    EXPECT_FALSE(gate->IsPlaying());

    engine::Time::SetTimeScale(0.5f);  // game time: half speed doubles the real duration
    ASSERT_TRUE(gate->Play("close"));
    RunFrames(50);  // 50 real frames = 0.417 s of game time
    EXPECT_TRUE(gate->IsPlaying("close"));
    EXPECT_FALSE(gate->IsPlaying("open"));
    // Ten more make 60 frames, one real second, which at half speed is the whole 0.5 s of "close".
    RunFrames(10);
    EXPECT_FALSE(gate->IsPlaying());
}

TEST_F(AnimationTest, LoopingClipKeepsPlayingUntilStopped) {
    Animation* gate = LoadBarrier(true);
    RunGameSeconds(5);
    EXPECT_TRUE(gate->IsPlaying("open"));
    gate->Stop();
    EXPECT_FALSE(gate->IsPlaying());
}

TEST_F(AnimationTest, UnknownClipIsRefusedWithAnError) {
    Animation* gate = LoadBarrier(false);
    EXPECT_FALSE(gate->Play("explode"));
    EXPECT_TRUE(gate->IsPlaying("open")) << "a refused Play leaves the current clip alone";
    EXPECT_TRUE(engine::DebugLog::Contains("Animation on /Gate: no clip named \"explode\""));
}

}  // namespace
