/*
 * Plays the opening cut scene on simulated time and checks when each part happens: the walk, the
 * phone call, the two spoken lines, the car and the handover to the game. The prefab is read from
 * the asset folder and placed in a small scene, with voice lengths set by the fixture so that the
 * timings are known. Tests switch the scene on, run to a visible landmark such as the phone
 * screen, then count game seconds from there. Many checks run to one frame before a moment and
 * then one frame more, which pins the event to a single frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/event/EventTrace.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cutscenes/StartingCutScene.h"
#include "platform/path/PathMover.h"
#include "support/EngineTest.h"

namespace {

using game::StartingCutScene;

// Returns the whole file as text. A file that cannot be opened gives an empty string and no error
// here.
std::string RealAsset(const std::string& relative) {
    std::ifstream in(std::string(CITYCAB_ASSET_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr float kCustomerVoice = 2.4f;
constexpr float kDriverVoice = 2.0f;

// The cut scene prefab in a small gameplay scene: a level whose pick-up point has a 90 s
// countdown, the HUD's controls (off) and the minimap camera (on).
class StartingCutSceneTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The prefabs have to be written before OpenCity, whose scene refers to the cut scene by
        // its path.
        for (const char* prefab : {"prefabs/cutscenes/StartingCutScene.json", "prefabs/scenery/CellPhone.json"})
            WriteAsset(prefab, RealAsset(prefab));
        engine::AudioClipLibrary::SetLength("voice_customer_call", kCustomerVoice);
        engine::AudioClipLibrary::SetLength("voice_driver_reply", kDriverVoice);
        OpenCity();
    }
    void TearDown() override {
        // The clip lengths are held statically, so they are removed to keep them from reaching
        // other tests.
        engine::AudioClipLibrary::Clear();
        EngineTest::TearDown();
    }

    // Also called in the middle of a test to start afresh. The cut scene is loaded switched off
    // and gets its controls, map camera and level controller through overrides. The trace is
    // cleared last, so countdowns are counted from this point.
    void OpenCity() {
        LoadScene("City", R"({"name": "City", "objects": [
            {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                                 {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
            {"name": "LevelController", "components": [{"type": "LevelController"}], "children": [
                {"name": "Level_1", "active": false, "components": [{"type": "LevelModel", "hasCutScene": true}],
                 "children": [{"name": "Start"},
                              {"name": "Pickups", "children": [{"name": "Pickup_0", "components": [
                                  {"type": "PointModel", "numSec": 90}]}]},
                              {"name": "Dropoffs", "children": [{"name": "Dropoff_0"}]}]}]},
            {"name": "HUD", "children": [{"name": "Controls", "active": false}]},
            {"name": "MiniMapCamera", "components": [{"type": "Camera", "targetTexture": "MiniMap"}]},
            {"name": "CutScene", "prefab": "prefabs/cutscenes/StartingCutScene.json", "active": false,
             "position": [100, 0, 100],
             "overrides": {"StartingCutScene": {"gameControls": "/HUD/Controls", "mapCamera": "/MiniMapCamera",
                                                "levelController": "/LevelController"}}}
        ]})");
        RunFrames(1);
        engine::EventTrace::Clear();
    }

    // What the HUD does when the objective dialog of a cut-scene level closes.
    void Play() {
        Find("CutScene")->SetActive(true);
        RunFrames(1);
    }
    engine::GameObject* Find(const std::string& path) { return Current().Find(path); }
    bool Shown(const std::string& path) { return Find(path)->ActiveInHierarchy(); }
    void Press(const std::string& button) { EXPECT_TRUE(Find(button)->GetComponent<engine::Button>()->Press()); }
    void PressAnswer() { Press("CutScene/CutsceneCanvas/CellPhoneUI/AnswerButton"); }
    void PressSkip() { Press("CutScene/SkipCanvas/SkipButton"); }
    // Steps one frame at a time, so it stops on the first frame after which the condition holds.
    // The limit is in game seconds and keeps a condition that never comes true from hanging the
    // run. A failed ASSERT leaves this helper only, and the calling test goes on.
    void RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        const double end = engine::Time::Now() + maxSeconds;
        while (!done() && engine::Time::Now() < end) RunFrames(1);
        ASSERT_TRUE(done()) << "not reached within " << maxSeconds << " s";
    }
    void RunUntilTheCall() {
        RunUntil([&] { return Shown("CutScene/CutsceneCanvas/CellPhoneUI"); });
    }
    std::string Subtitle(const char* name) {
        return Find(std::string("CutScene/CutsceneCanvas/Subtitles/") + name)->GetComponent<engine::Text>()->GetText();
    }
    engine::AudioSource& Voice() { return *Find("CutScene")->GetComponent<engine::AudioSource>(); }
    engine::Animation& Driver() { return *Find("CutScene/Driver")->GetComponent<engine::Animation>(); }
    platform::PathMover& Walk() { return *Find("CutScene/Driver")->GetComponent<platform::PathMover>(); }
    size_t CountdownStarts() {
        size_t n = 0;
        // Matches from the start of the line, and the space after the name keeps out an event
        // whose name merely begins with ShowTimer.
        for (const auto& line : engine::EventTrace::Lines())
            if (line.rfind("event GameDelegates.ShowTimer ", 0) == 0) ++n;
        return n;
    }
    void ExpectHandedOver() {
        EXPECT_FALSE(Find("CutScene")->ActiveSelf());
        EXPECT_TRUE(Shown("HUD/Controls"));
        EXPECT_TRUE(Shown("MiniMapCamera"));
        // Looks at the canvas's own flag. Its parent is off by now, so Shown would be false even
        // if the canvas had been left on.
        EXPECT_FALSE(Find("CutScene/CutsceneCanvas")->ActiveSelf());
        EXPECT_EQ(CountdownStarts(), 1u);
    }
};

TEST_F(StartingCutSceneTest, OpensOnStationZeroAndTheDriverSetsOffAfterSixSeconds) {
    Play();
    EXPECT_FALSE(Shown("MiniMapCamera"));
    RunGameSeconds(3);
    const engine::Vec3 station = Find("CutScene/CameraStations/Station_0")->GetTransform().Position();
    EXPECT_LT(engine::Distance(Find("CutScene/CutSceneCamera")->GetTransform().Position(), station), 1e-3f);
    // Brings the wait to 5.9 s, still short of the six, and the last 0.1 s below takes it over the
    // mark.
    RunGameSeconds(2.9);
    EXPECT_EQ(Walk().LastReachedWaypoint(), platform::PathMover::kNoWaypoint) << "still standing";
    RunGameSeconds(0.1);
    EXPECT_TRUE(Walk().IsMoving());
    EXPECT_TRUE(Driver().IsPlaying("Walk"));
}

TEST_F(StartingCutSceneTest, ThePhoneRingsWhereThePathCallsAndTheLinesFollowTheirVoices) {
    Play();
    RunUntilTheCall();
    // The call comes from the path: the driver has reached waypoint 2, and the walk is paused
    // there rather than ended, so that it can go on after the conversation.
    EXPECT_EQ(Walk().LastReachedWaypoint(), 2);
    EXPECT_TRUE(Walk().IsPaused());
    EXPECT_TRUE(Driver().IsPlaying("Idle"));
    auto* ring = Find("CutScene/Driver/CellPhone")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(ring->IsPlaying());
    EXPECT_EQ(ring->clip, "ringtone_first");

    PressAnswer();
    EXPECT_FALSE(Shown("CutScene/CutsceneCanvas/CellPhoneUI"));
    EXPECT_FALSE(ring->IsPlaying());
    EXPECT_TRUE(Driver().IsPlaying("CellPhone"));
    EXPECT_FLOAT_EQ(Driver().speed, StartingCutScene::kCellPhoneClipSpeed);

    RunGameSeconds(2.5);  // the customer's line begins
    EXPECT_EQ(Voice().clip, "voice_customer_call");
    EXPECT_TRUE(Voice().IsPlaying());
    // Later waits are worked out from this moment and not from the previous check, so that
    // rounding to whole frames does not add up.
    const double lineStart = engine::Time::Now();
    struct Typed {
        double at;
        size_t shown;
    };
    // The subtitle grows while the voice plays: 33 characters are shown at 1.5 s, 36 at 1.67 s and
    // 48 at 3.34 s.
    for (Typed t : {Typed{1.5, 33}, Typed{1.67, 36}, Typed{3.34, 48}}) {
        RunGameSeconds(lineStart + t.at - engine::Time::Now());
        EXPECT_EQ(Subtitle("FemaleText"), StartingCutScene::kCustomerLine.substr(0, t.shown)) << t.at << " s in";
    }

    // A 2.4 s voice: the driver answers 3.4 s after the customer's line began.
    RunGameSeconds(lineStart + kCustomerVoice + 1 - 1.0 / 60 - engine::Time::Now());
    // One frame before the 3.4 s are up the customer's clip is still in place, and the next frame
    // must change it.
    EXPECT_EQ(Voice().clip, "voice_customer_call");
    RunFrames(1);
    EXPECT_EQ(Voice().clip, "voice_driver_reply");
    EXPECT_TRUE(Voice().IsPlaying());
    RunGameSeconds(3.34);
    EXPECT_EQ(Subtitle("DriverText"), StartingCutScene::kDriverLine);
    // The length is checked as well, since comparing with the constant alone would also accept a
    // constant that had been changed.
    EXPECT_EQ(Subtitle("DriverText").size(), 45u);

    RunGameSeconds(kDriverVoice + 1 - 3.34);  // then he hangs up and walks on
    EXPECT_TRUE(Walk().IsMoving());
    EXPECT_FALSE(Shown("CutScene/Driver/CellPhone"));
    EXPECT_TRUE(Driver().IsPlaying("Walk"));
    EXPECT_FLOAT_EQ(Driver().speed, 1.0f) << "only the answer runs fast";
}

TEST_F(StartingCutSceneTest, TheDriverGetsInAndTheCountdownStartsTwoSecondsLater) {
    Play();
    RunUntilTheCall();
    PressAnswer();
    // The blur screen marks the arrival at the car, and the two seconds are counted from its first
    // frame.
    RunUntil([&] { return Shown("CutScene/BlurScreen"); });
    EXPECT_EQ(Walk().LastReachedWaypoint(), 4);
    EXPECT_TRUE(Driver().IsPlaying("EnteringCar"));
    RunGameSeconds(2 - 1.0 / 60);
    EXPECT_EQ(CountdownStarts(), 0u);
    RunFrames(1);
    ExpectHandedOver();
    // The handover raises ShowTimer and then InitTimer; the trace must end with the second.
    EXPECT_EQ(engine::EventTrace::Lines().back(), "event GameDelegates.InitTimer");
}

TEST_F(StartingCutSceneTest, SkipEndsTheScene0Point7SecondsLaterWhereverItIs) {
    // The car-reach time of an unskipped run, to skip 0.5 s before it.
    Play();
    RunUntilTheCall();
    PressAnswer();
    // Measured instead of written down, so that the second case still falls 0.5 s before the car
    // if the path or a voice length changes.
    const double answeredAt = engine::Time::Now();
    RunUntil([&] { return Shown("CutScene/BlurScreen"); });
    const double carReachedAfter = engine::Time::Now() - answeredAt;

    struct Case {
        const char* what;
        double skipAfterAnswer;
    };
    // The customer's line begins 2.5 s after the answer, so a skip at 3.0 s lands half a second
    // into it. In the other case the driver reaches the car 0.5 s after the skip, which makes both
    // endings pending: the skip's is due at 0.7 s and the car's at 2.5 s, counted from the skip.
    for (const Case& c : {Case{"during the customer's line", 3.0}, Case{"just before the car", carReachedAfter - 0.5}}) {
        SCOPED_TRACE(c.what);
        // Reloading gives each case an unplayed cut scene and an empty trace, without which the
        // countdowns of earlier passes would be counted too.
        OpenCity();
        Play();
        RunUntilTheCall();
        PressAnswer();
        RunGameSeconds(c.skipAfterAnswer);
        PressSkip();
        RunGameSeconds(0.7 - 1.0 / 60);
        EXPECT_TRUE(Find("CutScene")->ActiveSelf());
        RunFrames(1);
        ExpectHandedOver();
        const std::string driverLine = Subtitle("DriverText");
        // Five seconds outlast whatever was still due: the car's ending in the one case, and in
        // the other the driver's reply, which would have come 5.9 s after the answer.
        RunGameSeconds(5);
        EXPECT_EQ(CountdownStarts(), 1u) << "whichever ending came second was cancelled";
        EXPECT_EQ(Subtitle("DriverText"), driverLine) << "the rest of the conversation never runs";
        EXPECT_EQ(Subtitle("FemaleText"), StartingCutScene::kCustomerLine) << "a line being typed is finished";
    }
}

}  // namespace
