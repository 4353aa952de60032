/*
 * Runs real coin prefabs in a small scene and checks what a pickup does to the sound events, the
 * HUD counter and the coin itself. SetUp opens a scene with two coins; each test then teleports a
 * body onto one with DriveInto or Move, lets game time pass, and reads the HUD, the event trace
 * and the coin's components. The first two tests follow the flight and the vanishing, the others
 * what counts and who may take a coin.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Time.h"
#include "game/world/CoinPickup.h"
#include "game/world/CollectibleFixture.h"

namespace {

// A piece of the scene's object list without a trailing comma, so a test can append more objects
// after a comma of its own. The coins stand 30 m apart, and the taxi reaches 2 m from its centre,
// so taking one leaves the other alone.
const char* kCoins = R"(
    {"name": "Coin_A", "prefab": "prefabs/collectibles/Coin.json", "position": [0, 0, 0],
     "overrides": {"CoinPickup": {"hud": "/HUD"}}},
    {"name": "Coin_B", "prefab": "prefabs/collectibles/Coin.json", "position": [0, 0, 30],
     "overrides": {"CoinPickup": {"hud": "/HUD"}}})";

class CoinPickupTest : public support::CollectibleFixture {
protected:
    void SetUp() override {
        CollectibleFixture::SetUp();
        Open(kCoins);
    }
    engine::GameObject& Coin(const char* name) { return *Current().Find(name); }
    // The mesh sits on the coin's first child, so this relies on the child order in the prefab.
    bool Visible(const char* name) { return Coin(name).GetChild(0)->GetComponent<engine::MeshRenderer>()->Enabled(); }
    // True while either collider is on, so a false result proves that both the root's and the
    // child's are off.
    bool Takeable(const char* name) {
        return Coin(name).GetComponent<engine::BoxCollider>()->Enabled() ||
               Coin(name).GetChild(0)->GetComponent<engine::BoxCollider>()->Enabled();
    }
};

TEST_F(CoinPickupTest, APickupChimesFliesCountsAndVanishesAfterOneGameSecond) {
    engine::Time::SetTimeScale(0.5f);  // the vanish waits game time, not real time
    DriveInto("Coin_A");
    EXPECT_EQ(Raised("event SoundDelegate.CoinCollectedSound"), 1);
    EXPECT_TRUE(Coin("Coin_A").GetComponent<engine::Animation>()->IsPlaying("fly"));
    EXPECT_FALSE(Takeable("Coin_A"));
    EXPECT_EQ(Hud().collected.coinsCollected, 1);
    EXPECT_EQ(Count("CoinBar"), "1");

    // The two waits bracket the one-second mark: 0.9 s is before it, 1.05 s after. At time scale
    // 0.5 the first wait is 1.8 real seconds, so a vanish timed in real seconds would already fail
    // here.
    RunGameSeconds(0.9);
    EXPECT_TRUE(Visible("Coin_A")) << "still in flight";
    RunGameSeconds(0.15);
    EXPECT_FALSE(Visible("Coin_A"));
    EXPECT_TRUE(Coin("Coin_A").ActiveSelf()) << "the coin object stays active";
    // The scale is set through a static call and does not belong to the scene, so the test puts it
    // back.
    engine::Time::SetTimeScale(1);
}

// The counter sits in the top left corner of the screen; the camera looks at the coin from 10 m.
TEST_F(CoinPickupTest, ATakenCoinFliesToTheCounterShrinking) {
    // Replaces the scene that SetUp opened, so objects have to be looked up after this line.
    Open(std::string(kCoins) + R"(,
        {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -10], "components": [{"type": "Camera"}]})");
    auto* rect = Current().Find("HUD/CoinBar")->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.1f, 0.9f};
    rect->sizeDelta = {200, 60};
    const auto* camera = Current().Find("Cam")->GetComponent<engine::Camera>();
    engine::Transform& coin = Coin("Coin_A").GetChild(0)->GetTransform();
    const float size = coin.LocalScale().x;
    const engine::Vec2 counter = rect->ScreenRect().Center();
    // Pixels divided by the screen size give the 0 to 1 range of viewport points, so counter and
    // coin can be compared.
    const engine::Vec2 aim{counter.x / 1280.0f, counter.y / 720.0f};  // the default screen

    const engine::Vec3 taken = camera->WorldToViewportPoint(coin.Position());
    DriveInto("Coin_A");
    RunGameSeconds(0.4);
    const engine::Vec3 halfway = camera->WorldToViewportPoint(coin.Position());
    EXPECT_GT(halfway.y, taken.y + 0.02f) << "on its way up the screen";
    EXPECT_LT(halfway.x, taken.x - 0.02f) << "and to the left";
    // 0.4 + 0.45 = 0.85 s, short of the 0.9 s at which the first test still sees the coin.
    RunGameSeconds(0.45);  // landed, not yet gone
    const engine::Vec3 there = camera->WorldToViewportPoint(coin.Position());
    EXPECT_NEAR(there.x, aim.x, 0.03f);
    EXPECT_NEAR(there.y, aim.y, 0.03f);
    EXPECT_LT(there.z, 4) << "just in front of the camera";
    EXPECT_NEAR(coin.LocalScale().x, size * game::CoinPickup::kEndScale, 1e-4f);
    EXPECT_TRUE(Visible("Coin_A"));
}

TEST_F(CoinPickupTest, ACoinCountsOnceAndAllCoinsCompleteNothing) {
    DriveInto("Coin_A");
    DriveAway();
    DriveInto("Coin_A");  // its colliders are off: nothing more
    DriveInto("Coin_B");
    // Well past the vanishing, so a late second count or a dialog would have shown up.
    RunGameSeconds(4);
    EXPECT_EQ(Hud().collected.coinsCollected, 2);
    EXPECT_EQ(Count("CoinBar"), "2");
    EXPECT_EQ(Raised("event SoundDelegate.CoinCollectedSound"), 2);
    EXPECT_FALSE(CompleteDialogShown());
    EXPECT_EQ(Raised("event GameDelegates.ShowLevelSuccessDialog"), 0);
}

TEST_F(CoinPickupTest, OnlyThePlayersVehicleTakesACoin) {
    // The walker has a body and a collider like the taxi, but another tag and size.
    Move("Walker", "Coin_A");
    EXPECT_EQ(Hud().collected.coinsCollected, 0);
    EXPECT_TRUE(Takeable("Coin_A"));
    EXPECT_EQ(Raised("event SoundDelegate.CoinCollectedSound"), 0);
}

}  // namespace
