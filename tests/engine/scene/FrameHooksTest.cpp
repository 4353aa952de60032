// The frame hooks skip scenery subtrees where no component wants a hook. Whatever can bring a
// hook back into such a subtree (a component added, enabled, an object activated or moved
// under it) must make the next frame call it again.
#include <gtest/gtest.h>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

class Ticker final : public engine::Component {
    CC_COMPONENT(Ticker)
public:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
};

class Scenery final : public engine::Component {
    CC_COMPONENT(Scenery)
};

class FrameHooksTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ComponentRegistry::Register<Ticker>();
        engine::ComponentRegistry::Register<Scenery>();
        engine::Scene& scene = NewScene();
        // A city block: three levels of objects with nothing but scenery on them.
        city = scene.CreateObject("City");
        engine::GameObject* block = scene.CreateObject("Block", city);
        leaf = scene.CreateObject("Building", block);
        for (engine::GameObject* o : {city, block, leaf}) o->AddComponent<Scenery>();
        mover = scene.CreateObject("Mover")->AddComponent<Ticker>();
        RunFrames(3);  // long enough for the block to be found quiet
    }
    // Over the next frames, the ticker is called in each of them by both frame hooks.
    void ExpectTicking(const Ticker& t, int frames) {
        const int before = t.updates;
        const int beforeLate = t.lateUpdates;
        RunFrames(frames);
        EXPECT_EQ(t.updates - before, frames);
        EXPECT_EQ(t.lateUpdates - beforeLate, frames);
    }

    engine::GameObject* city = nullptr;
    engine::GameObject* leaf = nullptr;
    Ticker* mover = nullptr;
};

TEST_F(FrameHooksTest, AHookBroughtIntoAQuietSubtreeIsCalledAgain) {
    // A component added deep inside the block.
    Ticker* added = leaf->AddComponent<Ticker>();
    RunFrames(1);  // it starts
    ExpectTicking(*added, 4);
    EXPECT_GT(added->fixedUpdates, 0);

    // Disabled long enough for the block to be quiet again, then enabled.
    added->SetEnabled(false);
    RunFrames(3);
    const int whileOff = added->updates;
    RunFrames(2);
    EXPECT_EQ(added->updates, whileOff);
    added->SetEnabled(true);
    ExpectTicking(*added, 3);

    // Its object switched off and on again.
    leaf->SetActive(false);
    RunFrames(3);
    leaf->SetActive(true);
    ExpectTicking(*added, 3);

    // An updating object moved under the quiet block keeps being updated there.
    added->GetGameObject()->SetParent(nullptr);
    RunFrames(3);
    mover->GetGameObject()->SetParent(city);
    ExpectTicking(*mover, 3);
    ExpectTicking(*added, 2);
}

}  // namespace
