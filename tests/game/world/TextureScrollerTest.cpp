/*
 * Checks that a scrolling surface sets its texture offset from the game clock at each physics
 * step, on a material of its own. Because the offset is computed afresh and not added up, it must
 * match the clock at every time scale.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

class TextureScrollerTest : public support::EngineTest {
protected:
    engine::MeshRenderer& Open() {
        LoadScene("River", R"({"name": "River", "objects": [
            {"name": "Water", "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "RiverWater"},
                                             {"type": "TextureScroller"}]},
            {"name": "Pond", "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "RiverWater"}]}
        ]})");
        return *Current().Find("Water")->GetComponent<engine::MeshRenderer>();
    }
    // Runs on to the end of a frame with a physics step, when the offset was last set.
    void RunToAPhysicsStep(double seconds) {
        // In slow motion many frames pass without a physics step. Stopping on one of those would
        // compare an older offset with a newer clock.
        RunGameSeconds(seconds);
        while (engine_->PhysicsStepsLastFrame() == 0) RunFrames(1);
    }
};

TEST_F(TextureScrollerTest, TheOffsetIsTheGameClockTimesTheSpeedNeverAccumulated) {
    engine::MeshRenderer& water = Open();
    struct Step {
        const char* what;
        float timeScale;
        double seconds;
    };
    for (const Step& s : {Step{"normal time", 1, 2.0}, Step{"slow motion", 0.25f, 1.0}, Step{"on again", 1, 0.5}}) {
        engine::Time::SetTimeScale(s.timeScale);
        water.GetMaterial().mainTextureOffset = {7, 7};  // whatever was there is replaced, not added to
        RunToAPhysicsStep(s.seconds);
        // The speed is -0.2 per game second, so a clock of 2 s gives an offset of -0.4.
        EXPECT_NEAR(water.GetMaterial().mainTextureOffset.x, engine::Time::Now() * -0.2, 1e-5) << s.what;
        EXPECT_EQ(water.GetMaterial().mainTextureOffset.y, 0) << s.what;
    }
    engine::Time::SetTimeScale(1);
    // The pond uses the same material, and a change to the shared one would move its texture too.
    EXPECT_EQ(water.SharedMaterial().mainTextureOffset, (engine::Vec2{0, 0})) << "only this surface's own copy moves";
}

}  // namespace
