/*
 * Drives the sound controller through its events and checks exactly which of its audio sources
 * play. Each test opens a scene holding the real prefab, raises events on SoundDelegate or
 * LevelDelegates, and compares the names of the playing sources with an expected list. Without a
 * level the events map straight to sources; once a level is set, its mode, number and flags decide
 * the music and the voice cue. The remaining tests cover stopping, clip timing, restarting, an
 * unset source and a missing hub.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "game/audio/SoundController.h"
#include "game/core/LevelDelegates.h"
#include "game/core/SoundDelegate.h"
#include "engine/app/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioSource;
using game::SoundDelegate;

// The real controller prefab and the real clips, so that lengths come from the WAV headers.
const char* kScene = R"({"name": "Sound", "objects": [
    {"name": "Delegates", "components": [{"type": "SoundDelegate"}]},
    {"name": "Sound", "prefab": "prefabs/audio/SoundController.json"}
]})";

// The prefab's source children, in the controller's field order.
const std::vector<std::string> kSources = {
    "GamePlayNormal", "GamePlayNormalAlternate", "GamePlayStunt", "PoliceSiren", "GamePlayPoliceChase", "GamePlayCriminalChase",
    "ButtonClick", "Coin", "CheckPoint", "LevelComplete", "LevelFail", "GoGoGo", "CatchCar", "InHurry", "KeepQuiet",
    "OhYeah"};

class SoundControllerTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The clip library is shared between tests, so it is emptied before the real files are put
        // in place; an entry left by an earlier test could otherwise supply the wrong length.
        engine::AudioClipLibrary::Clear();
        const std::filesystem::path real = CITYCAB_ASSET_DIR;
        // Copying a single file does not create its parent folders, so they are made first. The
        // recursive copy of the sounds creates its own target folder.
        std::filesystem::create_directories(assetDir_ / "prefabs" / "audio");
        std::filesystem::copy(real / "prefabs/audio/SoundController.json", assetDir_ / "prefabs/audio/SoundController.json");
        std::filesystem::copy(real / "sounds", assetDir_ / "sounds", std::filesystem::copy_options::recursive);
    }
    void Open(const char* scene = kScene) {
        LoadScene("Sound", scene);
        RunFrames(1);  // the controller subscribes in its start
    }
    // The path is fixed to an object named "Sound", so each scene in these tests has to give the
    // prefab instance that name. A name that is not among its children would be dereferenced as
    // null.
    AudioSource& Source(const std::string& name) {
        return *Current().Find("Sound/" + name)->GetComponent<AudioSource>();
    }
    // The names come out in the order of kSources, not in the order the sources were started.
    // Expected lists must follow that order too: the police level lists PoliceSiren, then
    // GamePlayPoliceChase, then GoGoGo.
    std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (const std::string& name : kSources)
            if (Source(name).IsPlaying()) names.push_back(name);
        return names;
    }
    // Stops the sources directly instead of raising events, so that sounds left from one step
    // cannot show up in the next comparison.
    void StopAll() {
        for (const std::string& name : kSources) Source(name).Stop();
    }
    static SoundDelegate& Hub() { return *SoundDelegate::Instance(); }
};

TEST_F(SoundControllerTest, EverySourceHasARealClipAndNothingPlaysUntilAsked) {
    Open();
    for (const std::string& name : kSources) {
        SCOPED_TRACE(name);
        EXPECT_GT(Source(name).ClipLength(), 0.0f) << "clip \"" << Source(name).clip << "\" has no WAV of its own";
    }
    // A few more frames give a source that starts by itself the time to show up.
    RunFrames(5);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundControllerTest, EachEventPlaysItsOwnSourceOnly) {
    struct Case {
        const char* event;
        std::function<void()> raise;
        const char* source;
    };
    // The checkpoint event is expected on the ButtonClick source, although the prefab has a
    // CheckPoint source as well. Two events therefore share one source, and clearing between cases
    // keeps them apart.
    const std::vector<Case> cases = {
        {"GamePlayNormalSound", [] { Hub().GamePlayNormalSound.Raise(true); }, "GamePlayNormal"},
        {"GamePlayPoliceChaseSound", [] { Hub().GamePlayPoliceChaseSound.Raise(true); }, "GamePlayPoliceChase"},
        {"GamePlayCriminalChaseSound", [] { Hub().GamePlayCriminalChaseSound.Raise(true); }, "GamePlayCriminalChase"},
        {"LevelSuccessSound", [] { Hub().LevelSuccessSound.Raise(true); }, "LevelComplete"},
        {"LevelFailSound", [] { Hub().LevelFailSound.Raise(true); }, "LevelFail"},
        {"ButtonClickSound", [] { Hub().ButtonClickSound.Raise(); }, "ButtonClick"},
        {"CoinCollectedSound", [] { Hub().CoinCollectedSound.Raise(); }, "Coin"},
        {"CheckpointSound", [] { Hub().CheckpointSound.Raise(); }, "ButtonClick"},
        {"InHurrySound", [] { Hub().InHurrySound.Raise(); }, "InHurry"},
        {"CatchCarSound", [] { Hub().CatchCarSound.Raise(); }, "CatchCar"},
        {"KeepQuietSound", [] { Hub().KeepQuietSound.Raise(); }, "KeepQuiet"},
        {"GoGoSound", [] { Hub().GoGoSound.Raise(); }, "GoGoGo"},
        {"OhYeahSound", [] { Hub().OhYeahSound.Raise(); }, "OhYeah"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        StopAll();
        c.raise();
        // The whole list is compared, so a case fails when a second source starts as well as when
        // the right one stays silent.
        EXPECT_EQ(Playing(), std::vector<std::string>{c.source});
    }
    EXPECT_FALSE(engine::DebugLog::Contains("SoundController"));
}

// With a level set, the opening of play starts that level's own track and its voice cue.
TEST_F(SoundControllerTest, EachLevelOpensOnItsOwnTrackAndCue) {
    // The flags are a piece of JSON that is pasted into the LevelModel component, and the list
    // names everything that should be heard once play opens.
    struct Case {
        const char* what;
        int mode, level;
        const char* flags;
        std::vector<std::string> playing;
    };
    const std::vector<Case> cases = {
        {"city level 1", 0, 1, R"("isCustomer": true)", {"GamePlayNormal"}},
        {"city level 2", 0, 2, R"("isCustomer": true)", {"GamePlayNormalAlternate"}},
        {"a getaway car to catch", 0, 3, R"("isCriminal": true)", {"GamePlayCriminalChase", "CatchCar"}},
        {"a spy to tail quietly", 0, 5, R"("isSpy": true)", {"GamePlayCriminalChase", "KeepQuiet"}},
        {"the police behind", 0, 7, R"("isCop": true)", {"PoliceSiren", "GamePlayPoliceChase", "GoGoGo"}},
        {"a stunt course", 1, 2, R"("stuntLevel": true)", {"GamePlayStunt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode and level are stored before the scene opens, so they are in place whenever they
        // are read. Each mode has its own level key: the stunt case, mode 1, writes 2 to
        // CurrentLevel_Challenge, while the city cases write to CurrentLevel.
        engine::Prefs().SetInt("ModeSelection", c.mode);
        engine::Prefs().SetInt(c.mode == 0 ? "CurrentLevel" : "CurrentLevel_Challenge", c.level);
        // The raw string stops inside the LevelModel object, the flags complete it, and the last
        // piece closes the component, the object and the scene. Loading a new scene for each case
        // also gives it fresh sources.
        Open((std::string(R"({"name": "Sound", "objects": [
            {"name": "Delegates", "components": [{"type": "SoundDelegate"}, {"type": "LevelDelegates"}]},
            {"name": "Sound", "prefab": "prefabs/audio/SoundController.json"},
            {"name": "Level", "components": [{"type": "LevelModel", )") + c.flags + "}]}]}").c_str());
        // The level must be announced before play opens, because the same GamePlayNormalSound
        // event leads to a different track and cue depending on it. With isCop it starts the
        // siren, the chase music and GoGoGo instead of the normal track.
        game::LevelDelegates::Instance()->LevelIsSet.Raise(Current().Find("Level"));
        Hub().GamePlayNormalSound.Raise(true);
        EXPECT_EQ(Playing(), c.playing);
        // All three stops are raised whatever the case, so the stop does not depend on knowing
        // which track was chosen. Only music is checked afterwards, as a short voice cue may still
        // be running out.
        Hub().GamePlayNormalSound.Raise(false);
        Hub().GamePlayCriminalChaseSound.Raise(false);
        Hub().GamePlayPoliceChaseSound.Raise(false);
        for (const char* music : {"GamePlayNormal", "GamePlayNormalAlternate", "GamePlayStunt", "PoliceSiren", "GamePlayPoliceChase",
                                  "GamePlayCriminalChase"})
            EXPECT_FALSE(Source(music).IsPlaying()) << music << " stops with the level";
    }
}

TEST_F(SoundControllerTest, ACustomerInAHurryAndACheerAtTheDropOff) {
    Open(R"({"name": "Sound", "objects": [
        {"name": "Delegates", "components": [{"type": "SoundDelegate"}, {"type": "LevelDelegates"}]},
        {"name": "Sound", "prefab": "prefabs/audio/SoundController.json"},
        {"name": "Level", "components": [{"type": "LevelModel", "isCustomer": true}]}]})");
    auto* level = game::LevelDelegates::Instance();
    level->CustomerInTaxi.Raise();
    EXPECT_TRUE(Playing().empty()) << "no level set yet: no cue";
    level->LevelIsSet.Raise(Current().Find("Level"));
    level->CustomerInTaxi.Raise();
    EXPECT_EQ(Playing(), std::vector<std::string>{"InHurry"});
    // InHurry would still be playing and would spoil the exact comparison for the next cue.
    StopAll();
    level->ReachedDestination.Raise();
    EXPECT_EQ(Playing(), std::vector<std::string>{"OhYeah"});
}

TEST_F(SoundControllerTest, FalseStopsTheTrackOrJingle) {
    struct Case {
        const char* event;
        // A pointer to member lets one loop raise five different events; it works because they are
        // all declared with the same event type.
        SoundDelegate::GamePlayNormal SoundDelegate::*member;
        const char* source;
    };
    Open();
    for (const Case& c : {Case{"GamePlayNormalSound", &SoundDelegate::GamePlayNormalSound, "GamePlayNormal"},
                          Case{"GamePlayPoliceChaseSound", &SoundDelegate::GamePlayPoliceChaseSound, "GamePlayPoliceChase"},
                          Case{"GamePlayCriminalChaseSound", &SoundDelegate::GamePlayCriminalChaseSound,
                               "GamePlayCriminalChase"},
                          Case{"LevelSuccessSound", &SoundDelegate::LevelSuccessSound, "LevelComplete"},
                          Case{"LevelFailSound", &SoundDelegate::LevelFailSound, "LevelFail"}}) {
        SCOPED_TRACE(c.event);
        (Hub().*c.member).Raise(true);
        // Has to hold before the stop is raised, or a source that never started would pass the
        // check below.
        ASSERT_TRUE(Source(c.source).IsPlaying());
        (Hub().*c.member).Raise(false);
        EXPECT_FALSE(Source(c.source).IsPlaying());
        (Hub().*c.member).Raise(false);  // stopping a stopped source is harmless
        EXPECT_FALSE(Source(c.source).IsPlaying());
    }
}

// The complete dialog's sequence: three stops, then the success jingle, which ends with its clip
// while nothing else comes back.
TEST_F(SoundControllerTest, LevelEndStopsTheMusicAndTheJingleRunsForItsClipLength) {
    Open();
    Hub().GamePlayNormalSound.Raise(true);
    RunFrames(300);  // 5 s: the gameplay loop keeps going past its own length
    ASSERT_TRUE(Source("GamePlayNormal").IsPlaying());

    Hub().GamePlayNormalSound.Raise(false);
    Hub().GamePlayCriminalChaseSound.Raise(false);
    Hub().GamePlayPoliceChaseSound.Raise(false);
    Hub().LevelSuccessSound.Raise(true);
    EXPECT_EQ(Playing(), std::vector<std::string>{"LevelComplete"});

    const float length = Source("LevelComplete").ClipLength();
    // At 60 frames a second this stops about 0.1 s before the end of the clip, and the 12 frames
    // below carry on to about 0.1 s after it. A 2 s clip would be checked at frame 114, still
    // playing, and at frame 126, over.
    RunFrames(static_cast<int>(length * 60) - 6);
    EXPECT_TRUE(Source("LevelComplete").IsPlaying());
    RunFrames(12);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundControllerTest, ASecondCoinWithinTheClipRestartsIt) {
    Open();
    const float length = Source("Coin").ClipLength();
    Hub().CoinCollectedSound.Raise();
    // Each wait is 0.6 of the clip, so the end check falls 1.2 clip lengths after the first coin
    // but only 0.6 after the second. With a 1 s clip that is 36 + 36 = 72 frames, past the 60 that
    // a clip without a restart would last.
    RunFrames(static_cast<int>(length * 60 * 0.6f));
    Hub().CoinCollectedSound.Raise();
    // Read before another frame runs, so a restarted clip is still exactly at its beginning.
    EXPECT_FLOAT_EQ(Source("Coin").PlaybackPosition(), 0.0f);
    RunFrames(static_cast<int>(length * 60 * 0.6f));
    EXPECT_TRUE(Source("Coin").IsPlaying()) << "the first pickup's clip would be over by now";
}

TEST_F(SoundControllerTest, AnUnsetSourceIsReportedAndTheOthersStillPlay) {
    Open();
    // Cleared after the controller has started and subscribed, so it is the event handler that
    // meets the empty reference.
    Current().Find("Sound")->GetComponent<game::SoundController>()->coinSound.Reset();
    Hub().CoinCollectedSound.Raise();
    Hub().CheckpointSound.Raise();
    EXPECT_EQ(engine::DebugLog::Count("SoundController: no coinSound source set on /Sound", engine::LogLevel::Error), 1u);
    EXPECT_EQ(Playing(), std::vector<std::string>{"ButtonClick"});
}

TEST_F(SoundControllerTest, WithoutTheHubNothingIsSubscribedAndOneErrorSaysSo) {
    Open(R"({"name": "Sound", "objects": [{"name": "Sound", "prefab": "prefabs/audio/SoundController.json"}]})");
    // The error comes from the controller's start, which has run by the time Open returns. No
    // event can be raised without a hub, so what is left to check is that the sources stay silent.
    EXPECT_EQ(engine::DebugLog::Count("SoundController: no SoundDelegate hub", engine::LogLevel::Error), 1u);
    RunFrames(3);
    EXPECT_TRUE(Playing().empty());
}

}  // namespace
