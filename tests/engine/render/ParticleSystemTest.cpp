// Particles headless, as the game runs them: a burst on enable and then on its interval, rising
// and falling under gravity, gone after their life, capped at maxParticles, allocation-free.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace {

class ParticleSystemTest : public support::EngineTest {
protected:
    // The fields are spliced into the component's JSON as they are, so they must be
    // comma-separated pairs with no trailing comma. The emitter stands at y 10, which the height
    // checks build on.
    engine::ParticleSystem* Load(const std::string& fields) {
        auto& scene = LoadScene("Sky", R"({"name": "Sky", "objects": [{"name": "Burst", "position": [0, 10, 0], "components": [
            {"type": "ParticleSystem", )" + fields + "}]}]}");
        return scene.Find("Burst")->GetComponent<engine::ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, BurstsRiseFallAndDieOnTime) {
    auto* burst = Load(R"("burstCount": 40, "burstInterval": 1, "lifetime": 0.8, "speed": 10, "spread": 0, "gravity": 10, "drag": 0)");
    ASSERT_EQ(burst->Particles().size(), 40u) << "a burst when enabled";
    RunGameSeconds(0.3);
    // The slowest particle, at 6 m/s, has reached 10 + 6 * 0.3 - 0.5 * 10 * 0.09 = 11.35 by now,
    // so 11 leaves a small margin.
    for (const auto& p : burst->Particles()) EXPECT_GT(p.position.y, 11.0f) << "straight up, at 6 to 10 m/s";
    RunGameSeconds(0.5);
    EXPECT_EQ(burst->Particles().size(), 0u) << "all gone after their life";
    RunGameSeconds(0.25);
    EXPECT_EQ(burst->Particles().size(), 40u) << "the next burst on its interval";
}

TEST_F(ParticleSystemTest, AStreamIsCappedAndAllocatesNothing) {
    auto* stream = Load(R"("rate": 600, "lifetime": 5, "spread": 1, "maxParticles": 50)");
    // At 600 a second, 300 particles would be due by now and none has reached its 5 s life, so the
    // cap of 50 is what holds the count. The allocation check below therefore measures a full
    // system.
    RunGameSeconds(0.5);
    EXPECT_EQ(stream->Particles().size(), 50u);
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns operator new";
    const size_t before = support::AllocationCounter::Count();
    RunFrames(30);
    EXPECT_EQ(support::AllocationCounter::Count() - before, 0u);
}

}  // namespace
