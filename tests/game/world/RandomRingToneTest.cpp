/*
 * Checks which tone a phone rings with when it is shown, and that the choice between the first
 * tone and the second survives a restart. Ring reloads the street each time, so the only memory
 * between two rings is the FirstTimeTone preference.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "support/EngineTest.h"

namespace {

constexpr const char* kPhoneScene = R"({"name": "Street", "objects": [
    {"name": "Phone", "active": false, "components": [
        {"type": "AudioSource", "loop": true, "playOnAwake": false},
        {"type": "RandomRingTone", "Ringtones": ["ring_first", "ring_usual"]}]}
]})";

class RandomRingToneTest : public support::EngineTest {
protected:
    // Opens the street, shows the phone and tells which tone it rings with.
    std::string Ring() {
        LoadScene("Street", kPhoneScene);
        engine::GameObject* phone = Current().Find("Phone");
        phone->SetActive(true);
        auto* source = phone->GetComponent<engine::AudioSource>();
        // The source has playOnAwake off, so it is the ring tone component that must have started
        // it.
        EXPECT_TRUE(source->IsPlaying());
        std::string clip = source->clip;
        phone->SetActive(false);
        return clip;
    }
};

TEST_F(RandomRingToneTest, TheFirstRingEverUsesToneZeroAndEveryLaterOneToneOneAcrossRuns) {
    EXPECT_EQ(Ring(), "ring_first");
    EXPECT_EQ(engine_->Prefs().GetInt("FirstTimeTone"), 1);
    EXPECT_EQ(Ring(), "ring_usual");

    // The new engine reads the stored preference back, so the first tone does not return.
    StartEngine();  // the game is started again on the same data folder
    EXPECT_EQ(engine_->Prefs().GetInt("FirstTimeTone"), 1);
    EXPECT_EQ(Ring(), "ring_usual");
    EXPECT_EQ(Ring(), "ring_usual");
}

TEST_F(RandomRingToneTest, APhoneWithOneToneLogsAndKeepsTheFirstRingForLater) {
    LoadScene("Street", R"({"name": "Street", "objects": [{"name": "Phone", "components": [
        {"type": "AudioSource", "playOnAwake": false}, {"type": "RandomRingTone", "Ringtones": ["ring_first"]}]}]})");
    // With a single tone the phone reports the error and leaves the key unwritten, so a later
    // complete phone still gets its first ring.
    EXPECT_EQ(engine::DebugLog::Count("RandomRingTone on /Phone: needs two Ringtones", engine::LogLevel::Error), 1u);
    EXPECT_FALSE(engine_->Prefs().HasKey("FirstTimeTone"));
}

}  // namespace
