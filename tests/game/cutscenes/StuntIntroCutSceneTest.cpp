/*
 * Checks the stunt level's opening cutscene by loading its real prefab into a small scene and
 * counting frames until the HUD changes. Both tests begin with the fixture's Open, because the
 * objects they look up exist only in that scene. One test lets the intro run out at two time
 * scales; the other switches it off midway and expects its ending never to come.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/time/Time.h"
#include "game/cutscenes/StuntIntroCutScene.h"
#include "support/EngineTest.h"

namespace {

std::string RealAsset(const std::string& relative) {
    std::ifstream in(std::string(CITYCAB_ASSET_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StuntIntroCutSceneTest : public support::EngineTest {
protected:
    void Open() {
        WriteAsset("prefabs/cutscenes/StuntIntro.json", RealAsset("prefabs/cutscenes/StuntIntro.json"));
        LoadScene("Stunt", R"({"name": "Stunt", "objects": [
            {"name": "HUD", "children": [{"name": "Controls", "active": false}, {"name": "Map"}, {"name": "TimeBar"}]},
            {"name": "StuntIntro", "prefab": "prefabs/cutscenes/StuntIntro.json",
             "overrides": {"StuntIntroCutScene": {"controls": "/HUD/Controls", "map": "/HUD/Map", "timeBar": "/HUD/TimeBar"}}}
        ]})");
    }
    bool Shown(const char* path) { return Current().Find(path)->ActiveSelf(); }
};

TEST_F(StuntIntroCutSceneTest, TheControlsComeOnAfterFourSecondsOfRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.001f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        Open();
        RunFrames(1);  // the intro starts
        EXPECT_TRUE(Current().Find("StuntIntro/TopCam")->GetComponent<engine::Animation>()->IsPlaying("FlyOver"));
        // With the starting frame this makes 240 frames, but only 239 of them follow the start,
        // about 3.98 s, so the controls must still be off.
        RunFrames(239);
        EXPECT_FALSE(Shown("HUD/Controls"));
        EXPECT_TRUE(Shown("StuntIntro"));
        RunFrames(1);  // 4 s of real time in 1/60 s frames
        EXPECT_TRUE(Shown("HUD/Controls"));
        EXPECT_FALSE(Shown("HUD/Map")) << "stunt levels run without the minimap";
        EXPECT_FALSE(Shown("HUD/TimeBar")) << "and without the countdown";
        EXPECT_FALSE(Shown("StuntIntro"));
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(StuntIntroCutSceneTest, SwitchingTheIntroOffCancelsItsWaitingSequence) {
    Open();
    RunFrames(60);
    Current().Find("StuntIntro")->SetActive(false);
    // These 300 frames bring the total to 360, or 6 s, well past the 4 s at which the controls
    // would have come on.
    RunFrames(300);
    EXPECT_FALSE(Shown("HUD/Controls"));
    EXPECT_TRUE(Shown("HUD/Map"));
}

}  // namespace
