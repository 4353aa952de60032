#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/autoplay/AutoDriver.h"
#include "game/core/SavedProgress.h"
#include "game/core/VehicleDelegates.h"
#include "game/gameplay/VehicleManagerController.h"
#include "game/world/ChaseRoute.h"
#include "platform/path/PathMover.h"
#include "support/EngineTest.h"

// The chase levels of the real city: each chase vehicle, once placed, drives its level's route
// from the chase start, as the level's kind of chase wants it.
namespace {

using engine::Vec3;
using game::SavedProgress;
using game::VehicleManagerController;

class ChaseRouteSceneTest : public support::EngineTest {};

TEST_F(ChaseRouteSceneTest, EachChaseLevelsCarDrivesOffFromTheChaseStartAlongItsRoute) {
    struct Case {
        int level;
        bool loops;  // the getaway car's block loop; the others tail the taxi
    };
    for (const Case c : {Case{7, false}, Case{8, false}, Case{9, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        engine::Prefs().SetInt(SavedProgress::kModeSelection, SavedProgress::kCityMode);
        engine::Prefs().SetInt(SavedProgress::kCurrentLevel, c.level);
        LoadRealScene("GamePlay");
        RunFrames(2);
        const std::string level = "LevelController/Level_" + std::to_string(c.level);
        const engine::GameObject* start = Current().Find(level + "/ChaseStart");
        const engine::GameObject* routeObject = Current().Find(level + "/ChaseRoute");
        ASSERT_TRUE(start && routeObject);
        const auto* route = routeObject->GetComponent<game::ChaseRoute>();
        ASSERT_TRUE(route);
        ASSERT_GE(routeObject->ChildCount(), 3u);
        EXPECT_LT((routeObject->GetChild(0)->GetTransform().Position() - start->GetTransform().Position()).Length(), 0.01f);
        EXPECT_EQ(route->loop, c.loops);
        if (c.loops) {
            EXPECT_GT(route->stunSeconds, 0);
        } else {
            // Slower than the built-in driver cruises, and it keeps its distance.
            EXPECT_LT(route->speedKmh, game::AutoDriver{}.cruiseKmh);
            EXPECT_GT(route->keepGap, 0);
        }

        game::VehicleDelegates::Instance()->InitChaseVehicle.Raise();
        engine::GameObject* car = VehicleManagerController::current->otherVehicleGO.Get();
        ASSERT_TRUE(car && car->ActiveInHierarchy());
        RunGameSeconds(3);
        const float driven = (car->GetTransform().Position() - start->GetTransform().Position()).Length();
        EXPECT_NEAR(driven, route->speedKmh / 3.6f * 3, 2);

        auto* mover = car->GetComponent<platform::PathMover>();
        car->SetActive(false);
        EXPECT_FALSE(mover->IsMoving());
    }
}

}  // namespace
