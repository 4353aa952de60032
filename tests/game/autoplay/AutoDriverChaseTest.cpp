#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/autoplay/AutoDriver.h"
#include "game/core/SavedProgress.h"
#include "game/core/VehicleDelegates.h"
#include "game/gameplay/VehicleManagerController.h"
#include "support/EngineTest.h"

// The driver in the real city's police chase, level 9: the getaway car drives off round its
// loop as soon as the officer is aboard, so the driver has to catch it up to ram it.
namespace {

using game::SavedProgress;

class AutoDriverChaseTest : public support::EngineTest {
protected:
    void TearDown() override {
        engine::Input::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(AutoDriverChaseTest, CatchesAndRamsTheGetawayCarOutOnItsLoop) {
    engine::Prefs().SetInt(SavedProgress::kModeSelection, SavedProgress::kCityMode);
    engine::Prefs().SetInt(SavedProgress::kCurrentLevel, 9);
    engine::Scene& scene = LoadRealScene("GamePlay");
    scene.CreateObject("Autoplay")->AddComponent<game::AutoDriver>();
    const engine::Vec3 chaseStart = Current().Find("LevelController/Level_9/ChaseStart")->GetTransform().Position();

    int hits = 0;
    float firstHitFromStart = -1;  // how far the getaway car had got from the chase start
    game::VehicleDelegates::Instance()->CarHit.Subscribe([&] {
        if (hits++ > 0) return;
        const engine::GameObject* car = game::VehicleManagerController::current->otherVehicleGO.Get();
        if (car) firstHitFromStart = (car->GetTransform().Position() - chaseStart).Length();
    });
    // The pick-up takes the driver about 15 s; the countdown is 75 s.
    for (int second = 0; second < 60 && hits < 2; ++second) RunGameSeconds(1);
    ASSERT_GE(hits, 2) << "the driver never rammed the getaway car twice";
    EXPECT_GT(firstHitFromStart, 30) << "rammed where the getaway car turned up, not out on its loop";
}

}  // namespace
