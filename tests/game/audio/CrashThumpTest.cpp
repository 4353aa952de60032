/*
 * Checks a vehicle's crash and horn sounds through the state of the AudioSource each component is
 * given. Collisions are built by hand and passed straight to the handler, so no physics contact is
 * needed, and the cool-down runs on game time. The horn is tried by HUD button and by key.
 */
#include "game/audio/CrashThump.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/audio/HornButton.h"
#include "game/audio/VehicleHorn.h"
#include "support/EngineTest.h"

namespace {

class CrashThumpTest : public support::EngineTest {
protected:
    // The source must be silent when handed over, or the first IsPlaying check would see the sound
    // from waking.
    engine::AudioSource* AddSource(engine::GameObject* parent, const char* name) {
        auto* source = Current().CreateObject(name, parent)->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clipLength = 0.4f;
        source->Stop();  // it played on awake
        return source;
    }
    static engine::Collision Blow(float speed) {
        engine::Collision hit;
        hit.relativeVelocity = {0, 0, -speed};
        return hit;
    }
};

TEST_F(CrashThumpTest, HarderBlowsThumpLouderAndDeeperAndASettlingCrashOnce) {
    NewScene();
    engine::GameObject* taxi = Current().CreateObject("Taxi");
    auto* crash = taxi->AddComponent<game::CrashThump>();
    engine::AudioSource* sound = AddSource(taxi, "Crash");
    crash->sound.Reset(sound);

    crash->OnCollisionEnter(Blow(1.0f));
    EXPECT_FALSE(sound->IsPlaying()) << "a brush below minImpactSpeed";
    crash->OnCollisionEnter(Blow(4.0f));
    ASSERT_TRUE(sound->IsPlaying());
    const float knockGain = sound->gain, knockPitch = sound->pitch;
    RunGameSeconds(0.1);
    // A blow of 20 would raise the gain if it counted, so an unchanged gain shows it was ignored.
    // The next one comes 0.6 seconds after the first thump and is heard.
    crash->OnCollisionEnter(Blow(20.0f));
    EXPECT_EQ(sound->gain, knockGain) << "within the cool-down: the same crash settling";
    RunGameSeconds(0.5);
    crash->OnCollisionEnter(Blow(20.0f));
    EXPECT_GT(sound->gain, knockGain);
    EXPECT_FLOAT_EQ(sound->gain, 1.0f);
    EXPECT_LT(sound->pitch, knockPitch);
}

TEST_F(CrashThumpTest, TheHornSoundsOnTheKeyAndTheHudButtonOfTheVehicleInPlay) {
    NewScene();
    auto* button = Current().CreateObject("HornButton")->AddComponent<game::HornButton>();
    button->Press();  // no vehicle yet: nothing happens
    engine::GameObject* taxi = Current().CreateObject("Taxi");
    engine::AudioSource* horn = AddSource(taxi, "Horn");
    taxi->AddComponent<game::VehicleHorn>()->horn.Reset(horn);
    RunFrames(1);
    button->Press();
    EXPECT_TRUE(horn->IsPlaying());
    // Silenced so that the next check can pass only if the key starts the horn again.
    horn->Stop();
    engine::Input::SetKey("H", true);
    RunFrames(1);
    EXPECT_TRUE(horn->IsPlaying());
    engine::Input::SetKey("H", false);
    taxi->SetActive(false);
    EXPECT_EQ(game::VehicleHorn::current.Get(), nullptr) << "a vehicle out of play has no horn to press";
}

}  // namespace
