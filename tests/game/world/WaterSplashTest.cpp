// Driving into water throws up one burst of spray at the vehicle per entry; any other trigger
// throws none.
#include "game/world/WaterSplash.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

namespace {

class WaterSplashTest : public support::EngineTest {};

TEST_F(WaterSplashTest, WaterAndOnlyWaterSplashesOncePerEntry) {
    // The particle system does not emit by itself, so the drops counted come from bursts. Their 5
    // s lifetime outlasts the test's half second, so bursts add up: 30, then 60.
    auto& scene = LoadScene("Harbour", R"({"name": "Harbour", "objects": [
        {"name": "Taxi", "components": [{"type": "WaterSplash", "splash": "Splash", "count": 30}], "children": [
            {"name": "Splash", "components": [{"type": "ParticleSystem", "emitting": false, "lifetime": 5}]}]},
        {"name": "Harbour", "tag": "Water", "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "Checkpoint", "tag": "Checkpoint", "components": [{"type": "BoxCollider", "isTrigger": true}]}
    ]})");
    auto* splash = scene.Find("Taxi")->GetComponent<game::WaterSplash>();
    // Bound once to the live particle list, so later sizes show new bursts without asking again.
    const auto& drops = scene.Find("Taxi/Splash")->GetComponent<engine::ParticleSystem>()->Particles();
    auto* water = scene.Find("Harbour")->GetComponent<engine::BoxCollider>();
    auto* checkpoint = scene.Find("Checkpoint")->GetComponent<engine::BoxCollider>();

    splash->OnTriggerEnter(checkpoint);
    // A null collider must be accepted and ignored like any trigger that is not water.
    splash->OnTriggerEnter(nullptr);
    EXPECT_TRUE(drops.empty());
    splash->OnTriggerEnter(water);
    EXPECT_EQ(drops.size(), 30u);
    // Time passes without a new entry, so a splash that kept emitting would raise the count above
    // 30.
    RunGameSeconds(0.5);
    EXPECT_EQ(drops.size(), 30u) << "one burst, no stream";
    splash->OnTriggerEnter(water);
    EXPECT_EQ(drops.size(), 60u) << "in again, another burst";
}

}  // namespace
