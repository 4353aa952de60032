/*
 * Checks that a player setting goes the whole way from a step or a stored number to the subsystem
 * that uses it. Settings are integers in the preferences, and applying them turns them into static
 * state of the audio, rendering and driving classes, for example 75 into a volume of 0.75. Because
 * that state outlives a test, the fixture puts the defaults back after each one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioVolumes.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameSettings.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/KeyboardDriving.h"
#include "support/EngineTest.h"

namespace {

using game::GameSettings;
using Setting = GameSettings::Setting;

class GameSettingsTest : public support::EngineTest {
protected:
    void TearDown() override {
        // The keys must go before ApplyAll, which would otherwise read the test's values again and
        // leave them in force for the next test.
        for (const GameSettings::Entry& entry : GameSettings::All()) engine::Prefs().DeleteKey(entry.key);
        GameSettings::ApplyAll();  // the defaults again, for the tests that follow
        EngineTest::TearDown();
    }
};

TEST_F(GameSettingsTest, EachStepIsSavedUnderItsKeyAndAppliedAtOnce) {
    using platform::KeyboardDriving;
    const struct {
        Setting setting;
        const char* key;
        int stepped;
        const char* shown;
        // Asks the subsystem itself rather than GameSettings, so a value that was saved but not
        // passed on fails the case.
        std::function<bool()> applied;
    } cases[] = {
        {Setting::MusicVolume, "Settings.MusicVolume", 75, "Music: 75%", [] { return engine::AudioVolumes::Music() == 0.75f; }},
        {Setting::SoundVolume, "Settings.SoundVolume", 75, "Sound: 75%", [] { return engine::AudioVolumes::Sounds() == 0.75f; }},
        {Setting::Steering, "Settings.Steering", 1, "Steering: tilt",
         [] { return KeyboardDriving::CurrentSteering() == KeyboardDriving::Steering::Tilt; }},
        {Setting::Sensitivity, "Settings.SteeringSensitivity", 125, "Sensitivity: 125%",
         [] { return platform::CarController::SteeringSensitivity() == 1.25f; }},
        {Setting::Shadows, "Settings.Shadows", 0, "Shadows: off", [] { return !engine::RenderSettings::Shadows(); }},
        {Setting::RenderScale, "Settings.RenderScale", 75, "Resolution: 75%", [] { return engine::RenderSettings::RenderScale() == 0.75f; }},
        {Setting::Camera, "Settings.Camera", 1, "Camera: driver",
         [] { return platform::FollowCamera::StartMode() == platform::CameraMode::FirstPerson; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(c.applied()) << "not before the step";
        EXPECT_EQ(GameSettings::Step(c.setting), c.stepped);
        // The fallback of -1 tells a missing key from a stored 0, which is what shadows step to.
        EXPECT_EQ(engine::Prefs().GetInt(c.key, -1), c.stepped);
        EXPECT_EQ(GameSettings::Describe(c.setting), c.shown);
        EXPECT_TRUE(c.applied());
    }
    // Music was stepped first and sound after it, so this would fail if applying the sound volume
    // reset the music.
    EXPECT_EQ(engine::AudioVolumes::Music(), 0.75f) << "one volume's change keeps the other";
}

TEST_F(GameSettingsTest, StoredValuesApplyAtStartAndOnesNotOfferedReadAsTheDefault) {
    engine::Prefs().SetInt("Settings.MusicVolume", 25);
    engine::Prefs().SetInt("Settings.Camera", 5);
    engine::Prefs().SetInt("Settings.RenderScale", 33);  // hand-edited
    // Two stored values here are not on offer: 33 reads as a scale of 100 and -4 as the buttons.
    // The 25 and the 5 are on offer and take effect as they are.
    engine::Prefs().SetInt("Settings.Steering", -4);
    GameSettings::ApplyAll();
    EXPECT_EQ(engine::AudioVolumes::Music(), 0.25f);
    EXPECT_EQ(platform::FollowCamera::StartMode(), platform::CameraMode::Top);
    EXPECT_EQ(GameSettings::Get(Setting::RenderScale), 100);
    EXPECT_EQ(engine::RenderSettings::RenderScale(), 1.0f);
    EXPECT_EQ(GameSettings::Describe(Setting::Steering), "Steering: buttons");

    // Set reports the refusal by returning false and leaves the stored 25 alone. It neither rounds
    // 30 to a neighbour nor falls back to the default.
    EXPECT_FALSE(GameSettings::Set(Setting::MusicVolume, 30));
    EXPECT_EQ(engine::Prefs().GetInt("Settings.MusicVolume"), 25) << "a value the setting does not offer is refused";
}

TEST_F(GameSettingsTest, StepsGoRoundTheListAndTheSettingsHaveDistinctNamesAndKeys) {
    // The first step from 100 gives 75 and the fifth is back at 100, so stepping past the end of
    // the list starts it again.
    for (int i = 0; i < 5; ++i) GameSettings::Step(Setting::SoundVolume);
    EXPECT_EQ(GameSettings::Get(Setting::SoundVolume), 100) << "off, then full again";
    // Entries are told apart by address, so two different entries that share a key or a name are
    // still compared and caught.
    for (const auto& a : GameSettings::All())
        for (const auto& b : GameSettings::All())
            if (&a != &b) {
                EXPECT_NE(a.key, b.key);
                EXPECT_NE(a.name, b.name);
            }
    // Find returns the table's own entry, the same address as Of gives, and null for a name that
    // no setting has.
    EXPECT_EQ(GameSettings::Find("Camera"), &GameSettings::Of(Setting::Camera));
    EXPECT_EQ(GameSettings::Find("Volume"), nullptr);
}

}  // namespace
