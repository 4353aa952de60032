// One fixed physics step of a small street: 50 crates resting on the road, 10 trigger zones
// over them, every crate inside a zone (so every step reports 50 trigger stays).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kRows = 10, kCratesPerRow = 5;

BodyDef BoxDef(BodyKind kind, Vec3 halfExtents, Vec3 position, bool trigger = false) {
    BodyDef def;
    def.kind = kind;
    def.shapes.push_back({ShapeType::Box, {}, halfExtents, 0});
    def.pose.position = position;
    def.trigger = trigger;
    return def;
}

std::unique_ptr<PhysicsWorld> BuildStreet() {
    auto world = std::make_unique<PhysicsWorld>();
    world->CreateBody(BoxDef(BodyKind::Static, {20, 0.5f, 20}, {0, -0.5f, 0}));
    for (int row = 0; row < kRows; ++row) {
        float z = -13.5f + 3.0f * float(row);
        world->CreateBody(BoxDef(BodyKind::Static, {7.5f, 1.5f, 1.0f}, {0, 1.5f, z}, true));
        for (int i = 0; i < kCratesPerRow; ++i)
            world->CreateBody(BoxDef(BodyKind::Dynamic, {0.5f, 0.5f, 0.5f}, {-6.0f + 3.0f * float(i), 0.5f, z}));
    }
    // Let the crates settle, so the timed steps are the steady state of a quiet street.
    for (int i = 0; i < 300; ++i) world->Step(kDt);
    return world;
}

void KeepAwake(PhysicsWorld& world) {
    btCollisionObjectArray& objects = world.Native().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (!objects[i]->isStaticOrKinematicObject()) objects[i]->forceActivationState(DISABLE_DEACTIVATION);
}

void RunSteps(benchmark::State& state, PhysicsWorld& world) {
    size_t events = 0;
    for (auto _ : state) {
        world.Step(kDt);
        events += world.Events().size();
        benchmark::DoNotOptimize(world.Events().data());
    }
    state.counters["events/step"] = benchmark::Counter(double(events) / double(state.iterations()));
}

// Resting crates fall asleep, as they do in the game.
void BM_PhysicsStep(benchmark::State& state) {
    auto world = BuildStreet();
    RunSteps(state, *world);
}
BENCHMARK(BM_PhysicsStep);

// The same street with every crate forced awake: the cost when all of them are being jostled.
void BM_PhysicsStepAwake(benchmark::State& state) {
    auto world = BuildStreet();
    KeepAwake(*world);
    RunSteps(state, *world);
}
BENCHMARK(BM_PhysicsStepAwake);

}  // namespace
