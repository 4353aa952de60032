/*
 * Checks when renderers count as seen by a camera and when the components beside them are told. A
 * fixture places one camera at the origin and adds renderers with a logging listener on the same
 * object; the tests move, disable or destroy things, run frames and compare the logged lines.
 * Moves are reported by the next frame, while disabling reports at once. The log is one static
 * list shared by all tests, so it must be cleared before each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisibilityListener.h"
#include "engine/render/VisibilitySystem.h"
#include "support/EngineTest.h"

using engine::Camera;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vec3;

namespace {

// Writes what the object hears about its renderer: "Pickup:visible", "Pickup:invisible".
class SightLog : public engine::Component, public engine::VisibilityListener {
    CC_COMPONENT(SightLog)
public:
    // A function-local static, so the lines outlive the components that wrote them and can still
    // be read after an object is switched off.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnBecameVisible() override { Lines().push_back(Name() + ":visible"); }
    void OnBecameInvisible() override { Lines().push_back(Name() + ":invisible"); }
};

class VisibilitySystemTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Lines left by an earlier test in the same process would otherwise break the exact
        // comparisons.
        SightLog::Lines().clear();
        NewScene();
        camera = Current().CreateObject("Eye")->AddComponent<Camera>();  // at the origin, looking along +Z
    }
    template <class R = MeshRenderer>
    R* AddRenderer(const char* name, Vec3 position) {
        GameObject* o = Current().CreateObject(name);
        o->GetTransform().SetLocalPosition(position);
        // The listener is in place before the renderer exists, so the first change to visible is
        // already logged.
        o->AddComponent<SightLog>();
        return o->AddComponent<R>();
    }
    std::vector<std::string>& lines = SightLog::Lines();
    Camera* camera = nullptr;
};

TEST_F(VisibilitySystemTest, ReportsEnteringAndLeavingTheView) {
    MeshRenderer* pickup = AddRenderer("Pickup", {0, 0, 10});
    EXPECT_FALSE(pickup->IsVisible()) << "a renderer starts invisible";
    RunFrames(1);
    EXPECT_TRUE(pickup->IsVisible());
    RunFrames(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"Pickup:visible"})) << "sent on a change only";

    // Behind the camera for one frame, then back in front: each move needs its own frame, or the
    // two would cancel out unseen.
    pickup->GetTransform().SetLocalPosition({0, 0, -10});
    RunFrames(1);
    pickup->GetTransform().SetLocalPosition({0, 0, 10});
    RunFrames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Pickup:visible", "Pickup:invisible", "Pickup:visible"}));
}

TEST_F(VisibilitySystemTest, DisablingAVisibleRendererReportsInvisibleAtOnce) {
    MeshRenderer* pickup = AddRenderer("Pickup", {0, 0, 10});
    auto* sign = AddRenderer<engine::SpriteRenderer>("Sign", {0, 0, 12});
    RunFrames(1);
    lines.clear();

    // No frame runs between these calls and the check of the lines, which is what proves that the
    // message doesn't wait for the next test of the view. Switching off the whole object must have
    // the same effect as disabling the renderer.
    pickup->SetEnabled(false);
    EXPECT_FALSE(pickup->IsVisible());
    sign->GetGameObject()->SetActive(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"Pickup:invisible", "Sign:invisible"}));
    RunFrames(2);
    EXPECT_EQ(lines.size(), 2u) << "a disabled renderer is not tested";

    pickup->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(lines.back(), "Pickup:visible");
    auto& visibility = Current().System<engine::VisibilitySystem>();
    // Only the pickup is counted, since the sign's object is still inactive.
    EXPECT_EQ(visibility.RendererCount(), 1u);
    // Passing the component leaves its object and the SightLog on it alive to receive the last
    // message, which is looked for after the next frame.
    GameObject::Destroy(pickup);  // the renderer only: the object's scripts still hear it
    RunFrames(1);
    EXPECT_EQ(lines.back(), "Pickup:invisible");
    EXPECT_EQ(visibility.RendererCount(), 0u);
}

TEST_F(VisibilitySystemTest, EveryEnabledScreenCameraCounts) {
    MeshRenderer* behind = AddRenderer("Behind", {0, 0, -10});
    RunFrames(1);
    EXPECT_FALSE(behind->IsVisible());

    GameObject* mirror = Current().CreateObject("Mirror");
    // Half a turn about Y makes this camera look along -Z, towards the object at z = -10 that the
    // first camera can't see.
    mirror->GetTransform().SetLocalEulerAngles({0, 180, 0});
    auto* mirrorCamera = mirror->AddComponent<Camera>();
    RunFrames(1);
    EXPECT_TRUE(behind->IsVisible());

    mirrorCamera->SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(behind->IsVisible());

    // A camera drawing into a texture (the minimap) does not put things on screen.
    mirrorCamera->targetTexture = "MiniMap";
    // The texture target is set while the camera is off, so no frame sees it enabled as a screen
    // camera.
    mirrorCamera->SetEnabled(true);
    RunFrames(1);
    EXPECT_FALSE(behind->IsVisible());
}

TEST_F(VisibilitySystemTest, BoundsRadiusComesFromTheScaleUnlessGiven) {
    // 12 m ahead the half width of the view is 12.3 m; the object sits 14 m to the side.
    MeshRenderer* wall = AddRenderer("Wall", {14, 0, 12});
    RunFrames(1);
    EXPECT_FALSE(wall->IsVisible());
    // The centre lies (14 - 12.3) * cos(45.7 degrees), about 1.2 m, outside the side plane of the
    // view. At scale 1 the radius is 0.5 * sqrt(3) = 0.87 m and falls short; 3.46 m reaches in.
    wall->GetTransform().SetLocalScale({1, 1, 4});  // radius 2 * sqrt(3) = 3.46 m
    EXPECT_NEAR(wall->BoundsRadius(), 3.464f, 1e-3f);
    RunFrames(1);
    EXPECT_TRUE(wall->IsVisible());
    // A radius set by hand wins over the scale: 0.5 m is again less than the 1.2 m needed, though
    // the scale is still 4.
    wall->boundsRadius = 0.5f;
    RunFrames(1);
    EXPECT_FALSE(wall->IsVisible());
}

TEST_F(VisibilitySystemTest, UnlistenedRenderersAreNotTestedButAnswerWhenAsked) {
    GameObject* wall = Current().CreateObject("Wall");
    wall->GetTransform().SetLocalPosition({0, 0, 10});
    auto* renderer = wall->AddComponent<MeshRenderer>();
    RunFrames(1);
    EXPECT_TRUE(renderer->IsVisible()) << "asked, it tests itself";
    // No frame runs before the next check, so the answer has to come from the new position and not
    // from a stored result.
    wall->GetTransform().SetLocalPosition({0, 0, -10});
    EXPECT_FALSE(renderer->IsVisible());
    wall->GetTransform().SetLocalPosition({0, 0, 10});

    // A listener that joins a renderer in view hears of the next change, not of the state it found.
    wall->AddComponent<SightLog>();
    // Two frames, so that a late greeting to the new listener would show up in the lines.
    RunFrames(2);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(renderer->IsVisible());
    wall->GetTransform().SetLocalPosition({0, 0, -10});
    RunFrames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Wall:invisible"}));

    GameObject* post = Current().CreateObject("Post");
    post->GetTransform().SetLocalPosition({0, 0, 10});
    auto* unlistened = post->AddComponent<MeshRenderer>();
    RunFrames(1);
    // The post is still in front of the camera, so only the disabled state can make the answer
    // false.
    unlistened->SetEnabled(false);
    EXPECT_FALSE(unlistened->IsVisible()) << "a disabled renderer is never visible";
}

}  // namespace
