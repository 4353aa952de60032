/*
 * Raises the hub's StopEngineSounds and StartEngineSounds events and checks that the engine
 * sources below each vehicle are muted and unmuted while their clips run on. Every test begins
 * with the same two-vehicle scene, raises an event on the one SoundDelegate instance, and reads
 * the result back as a string with a letter per source. The later tests cover a vehicle that was
 * switched off and on, destroyed objects, and scenes in which the component lacks its car or its
 * hub.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "game/core/SoundDelegate.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioSource;
using game::SoundDelegate;

// A kit vehicle with its four engine sources (all looping, so they keep playing), and a second
// vehicle that only has an engine-running and an idle source.
const char* kScene = R"({"name": "Engines", "objects": [
    {"name": "Delegates", "components": [{"type": "SoundDelegate"}]},
    {"name": "Taxi", "tag": "Bike", "components": [
        {"type": "CarController", "engineStartSound": "EngineStart", "engineRunningSound": "EngineRunning",
         "engineOffSound": "EngineOff", "idleSound": "Idle"},
        {"type": "EngineSoundMuting"}
    ], "children": [
        {"name": "EngineStart", "components": [{"type": "AudioSource", "clip": "engine_start", "loop": true, "clipLength": 1}]},
        {"name": "EngineRunning", "components": [{"type": "AudioSource", "clip": "engine_running", "loop": true, "clipLength": 1}]},
        {"name": "EngineOff", "components": [{"type": "AudioSource", "clip": "engine_off", "loop": true, "clipLength": 1}]},
        {"name": "Idle", "components": [{"type": "AudioSource", "clip": "engine_idle", "loop": true, "clipLength": 1}]}
    ]},
    {"name": "Police", "components": [
        {"type": "CarController", "engineRunningSound": "Running", "idleSound": "Idle"},
        {"type": "EngineSoundMuting"}
    ], "children": [
        {"name": "Running", "components": [{"type": "AudioSource", "clip": "engine_running", "loop": true, "clipLength": 1}]},
        {"name": "Idle", "components": [{"type": "AudioSource", "clip": "engine_idle", "loop": true, "clipLength": 1}]}
    ]}
]})";

class EngineSoundMutingTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Engines", kScene);
        RunFrames(1);
    }
    // Looked up afresh on each call, so a destroyed child simply drops out of the list. The
    // vehicle itself must exist, because the result of Find is used directly.
    std::vector<AudioSource*> Sources(const char* vehicle) {
        std::vector<AudioSource*> sources;
        Current().Find(vehicle)->GetComponentsInChildren<AudioSource>(sources, true);
        return sources;
    }
    // "mmmm" / "pppp": muted or not, per source in child order; "-" once a source stopped playing.
    std::string State(const char* vehicle) {
        std::string state;
        // Stopped takes precedence over muted, so an expected "mmmm" proves two things at once:
        // the sources are silent and they are still playing.
        for (AudioSource* s : Sources(vehicle)) state += !s->IsPlaying() ? '-' : s->IsMuted() ? 'm' : 'p';
        return state;
    }
    // Usable only while a scene with a SoundDelegate is loaded; the hubless scene at the end is
    // therefore checked without it.
    static SoundDelegate& Hub() { return *SoundDelegate::Instance(); }
};

TEST_F(EngineSoundMutingTest, DialogsMuteAndUnmuteEveryEngineWithoutStoppingIt) {
    Hub().StartEngineSounds.Raise();  // nothing muted yet: stays that way
    EXPECT_EQ(State("Taxi"), "pppp");
    // Index 1 is the EngineRunning child. The ten frames run below are about 0.17 s at 60 frames a
    // second, too short for the 1 s loop to wrap, so a larger position means the clip simply
    // played on.
    const float before = Sources("Taxi")[1]->PlaybackPosition();

    Hub().StopEngineSounds.Raise();
    EXPECT_EQ(State("Taxi"), "mmmm");
    EXPECT_EQ(State("Police"), "mm") << "a vehicle without some sources mutes the ones it has";
    RunFrames(10);
    EXPECT_GT(Sources("Taxi")[1]->PlaybackPosition(), before) << "muting must not restart the clip";

    Hub().StartEngineSounds.Raise();
    EXPECT_EQ(State("Taxi"), "pppp");
    EXPECT_EQ(State("Police"), "pp");
    EXPECT_FALSE(engine::DebugLog::Contains("EngineSoundMuting")) << "absent sources are skipped silently";
}

TEST_F(EngineSoundMutingTest, AVehicleEnabledAgainHandlesEachRaiseTwiceWithTheSameResult) {
    engine::GameObject* taxi = Current().Find("Taxi");
    taxi->SetActive(false);
    taxi->SetActive(true);
    // Switching the taxi off leaves its handler in the list and switching it on adds another,
    // hence 2 + 1 = 3 for each event.
    EXPECT_EQ(Hub().StopEngineSounds.HandlerCount(), 3u);  // taxi twice, police once
    EXPECT_EQ(Hub().StartEngineSounds.HandlerCount(), 3u);

    // The taxi's handler runs twice here. Setting the mute flag twice gives the same state,
    // whereas a toggle would end up where it began.
    Hub().StopEngineSounds.Raise();
    EXPECT_EQ(State("Taxi"), "mmmm");
    Hub().StartEngineSounds.Raise();
    EXPECT_EQ(State("Taxi"), "pppp");
}

TEST_F(EngineSoundMutingTest, ADestroyedVehicleOrSourceIsSkipped) {
    engine::GameObject::Destroy(Current().Find("Police"));
    engine::GameObject::Destroy(Current().Find("Taxi/EngineOff"));
    // A frame runs before the raise, so the handlers meet objects that are already gone.
    RunFrames(1);
    Hub().StopEngineSounds.Raise();  // the police car's handler is still listed
    // Three letters instead of four: EngineOff has left the children, and its absence must not
    // keep the others from being muted.
    EXPECT_EQ(State("Taxi"), "mmm");
    Hub().StartEngineSounds.Raise();
    EXPECT_EQ(State("Taxi"), "ppp");
    EXPECT_FALSE(engine::DebugLog::Contains("EngineSoundMuting"));
}

TEST_F(EngineSoundMutingTest, MisplacedOrHublessMutingSaysWhatIsMissing) {
    LoadScene("Lost", R"({"name": "Lost", "objects": [
        {"name": "Delegates", "components": [{"type": "SoundDelegate"}]},
        {"name": "Crate", "components": [{"type": "EngineSoundMuting"}]}
    ]})");
    Hub().StopEngineSounds.Raise();
    EXPECT_EQ(engine::DebugLog::Count("EngineSoundMuting: no CarController on /Crate", engine::LogLevel::Error), 1u);

    LoadScene("NoHub", R"({"name": "NoHub", "objects": [
        {"name": "Taxi", "components": [{"type": "CarController"}, {"type": "EngineSoundMuting"}]}
    ]})");
    // No frame is run and no event raised in this scene, so the error has to be logged by the time
    // loading is done.
    EXPECT_EQ(engine::DebugLog::Count("EngineSoundMuting: no SoundDelegate hub", engine::LogLevel::Error), 1u);
}

}  // namespace
