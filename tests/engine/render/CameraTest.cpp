/*
 * Checks what a camera sees and which camera a scene treats as its main or screen view. Each
 * fixture test makes a scene, adds cameras through one helper, changes their pose, lens, tag or
 * enabled state, and asks the camera or the scene again straight away. The expected values are
 * worked out by hand from the default lens and screen, so they shift if those defaults do. The
 * swept-sphere test needs no engine and builds its frustum directly.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "support/EngineTest.h"

using engine::Camera;
using engine::Vec3;

namespace {

class CameraTest : public support::EngineTest {
protected:
    // Puts the object into the current scene, so NewScene() must have run first. The object gets
    // no parent here, so the local position and angles are also its world pose. The returned
    // pointer is only borrowed; the tests never delete it.
    Camera* AddCamera(const char* name, Vec3 position = {}, Vec3 euler = {}) {
        auto* o = Current().CreateObject(name);
        o->GetTransform().SetLocalPosition(position);
        o->GetTransform().SetLocalEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

// One row of the visibility table; radius 0 stands for a bare point.
struct SphereCase {
    const char* what;
    Vec3 center;
    float radius;
    bool visible;
};

// The default lens: 60 degrees vertical on a 1280x720 screen, so the view's half height at
// distance d is 0.577 d and its half width 1.026 d.
TEST_F(CameraTest, FrustumTestFollowsFieldOfViewAspectAndClipPlanes) {
    NewScene();
    Camera* camera = AddCamera("Eye");
    // The sideways rows hold only at this aspect, so the test stops here if it differs. At
    // distance 10 the half height is 5.77 and the half width 10.26, which is why 5.5 and 10 are
    // inside while 6.0 and 10.6 are outside.
    ASSERT_FLOAT_EQ(camera->Aspect(), 1280.0f / 720.0f);
    // Sphere rows turn on the distance to the plane, not on height alone. At z 10 a centre at y
    // 6.5 lies 6.5 * 0.866 - 10 * 0.5 = 0.63 outside the top plane, so radius 1 reaches in; at y
    // 7.5 it lies 1.50 outside and does not.
    const SphereCase cases[] = {
        {"straight ahead", {0, 0, 10}, 0, true},
        {"behind", {0, 0, -10}, 0, false},
        {"closer than the near plane", {0, 0, 0.2f}, 0, false},
        {"beyond the far plane", {0, 0, 1001}, 0, false},
        {"just inside the top edge", {0, 5.5f, 10}, 0, true},
        {"above the top edge", {0, 6.0f, 10}, 0, false},
        {"wide side, inside", {10, 0, 10}, 0, true},
        {"wide side, outside", {10.6f, 0, 10}, 0, false},
        {"outside, sphere reaching in", {0, 6.5f, 10}, 1.0f, true},
        {"outside, sphere too small", {0, 7.5f, 10}, 1.0f, false},
        {"behind, sphere reaching past the eye", {0, 0, -0.5f}, 1.0f, true},
        {"beyond far, sphere reaching back", {0, 0, 1000.5f}, 1.0f, true},
    };
    for (const SphereCase& c : cases) {
        EXPECT_EQ(camera->IsSphereVisible(c.center, c.radius), c.visible) << c.what;
        // The point test must agree with a sphere of no size. Rows with a real radius are left
        // out, since their centres may be outside while the sphere still shows.
        if (c.radius == 0) {
            EXPECT_EQ(camera->IsPointVisible(c.center), c.visible) << c.what;
        }
    }
}

// A shadow caster is kept when the shadow it throws along the light may be seen.
TEST(FrustumTest, ASweptSphereIsInsideWhenAnyPartOfItsPathIs) {
    const engine::Frustum view({}, {});  // at the origin, looking along +Z
    struct Case {
        const char* what;
        Vec3 center;
        Vec3 sweep;
        bool inside;
    };
    // The sweep is an offset from the centre, not an end point. The second row ends at (0, -2,
    // 15), in view. The fourth runs from x -40 to x 40 with both ends outside and only the middle
    // in view, so testing just the two ends would wrongly drop it.
    const Case cases[] = {
        {"in view, not moving", {0, 0, 10}, {}, true},
        {"behind the eye, its shadow thrown forward into view", {0, 3, -5}, {0, -5, 20}, true},
        {"behind the eye, its shadow thrown further back", {0, 3, -5}, {0, -5, -20}, false},
        {"beside the view, its shadow crossing it", {-40, 0, 20}, {80, 0, 0}, true},
        {"beside the view, its shadow falling away from it", {-40, 0, 20}, {-30, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(view.ContainsSweptSphere(c.center, 1, c.sweep), c.inside) << c.what;
}

TEST_F(CameraTest, FrustumFollowsTheCameraPoseAndLens) {
    NewScene();
    Camera* camera = AddCamera("Eye", {5, 2, 0}, {0, 90, 0});  // looking along +X
    EXPECT_TRUE(camera->IsPointVisible({20, 2, 0}));
    EXPECT_FALSE(camera->IsPointVisible({5, 2, 20}));
    EXPECT_FALSE(camera->IsPointVisible({-10, 2, 0}));

    // The lens fields are written directly with no refresh call, so the next query must pick them
    // up. The point is 10 ahead and 4 to the side: at 20 degrees the half width there is 10 *
    // 0.176 * 1.78 = 3.1, at 60 degrees it is 10.3.
    camera->fieldOfView = 20;
    EXPECT_FALSE(camera->IsPointVisible({15, 2, 4}));
    camera->fieldOfView = 60;
    EXPECT_TRUE(camera->IsPointVisible({15, 2, 4}));
    // The point is 20 - 5 = 15 ahead of the eye, past the new far plane at 12.
    camera->farClip = 12;
    EXPECT_FALSE(camera->IsPointVisible({20, 2, 0}));

    camera->orthographic = true;  // 5 m half height at any distance
    // The far plane has to go back out, because the next points are 495 ahead. Heights count from
    // the camera's own y of 2, so 6.5 is 4.5 up and inside, while 7.5 is 5.5 up and outside.
    camera->farClip = 1000;
    EXPECT_TRUE(camera->IsPointVisible({500, 6.5f, 0}));
    EXPECT_FALSE(camera->IsPointVisible({500, 7.5f, 0}));
}

TEST_F(CameraTest, AspectFollowsTheDeviceScreen) {
    engine::DeviceInfo portrait = DefaultDevice();
    portrait.screenWidth = 720;
    portrait.screenHeight = 1440;
    StartEngine(portrait);
    NewScene();
    Camera* camera = AddCamera("Eye");
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    // Half width at distance 10 is 5.77 * 0.5 = 2.9, so x 4 falls outside; on the default wide
    // screen it would be inside.
    EXPECT_FALSE(camera->IsPointVisible({4, 0, 10})) << "a narrow screen sees less to the side";
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabledCamera) {
    auto& scene = NewScene();
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera* minimap = AddCamera("MiniMapCamera");
    Camera* chase = AddCamera("ChaseCamera");
    chase->GetGameObject()->SetTag("MainCamera");
    Camera* cockpit = AddCamera("CockpitCamera");
    cockpit->GetGameObject()->SetTag("MainCamera");

    // The minimap camera was added first but has no tag, so a tagged camera beats it; of the two
    // tagged ones the earlier wins.
    EXPECT_EQ(Camera::Main(scene), chase);
    chase->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), cockpit);
    // The answer is kept between asks; each change below must still be seen.
    minimap->GetGameObject()->SetTag("MainCamera");
    // Chase is still disabled, and the minimap comes before cockpit, so tagging it is enough to
    // take over.
    EXPECT_EQ(Camera::Main(scene), minimap);
    minimap->GetGameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(scene), cockpit);
    cockpit->GetGameObject()->SetActive(false);
    // No tagged camera is usable now: chase is disabled and cockpit's object is inactive. The
    // untagged minimap is the fallback.
    EXPECT_EQ(Camera::Main(scene), minimap);
    cockpit->GetGameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(scene), cockpit);
    engine::GameObject::Destroy(cockpit);
    // A frame runs before asking again, and cockpit is not touched after it has been destroyed.
    RunFrames(1);
    EXPECT_EQ(Camera::Main(scene), minimap);
    chase->SetEnabled(true);
    // Chase kept its tag while disabled, so enabling it is enough to win back from the fallback.
    EXPECT_EQ(Camera::Main(scene), chase);
}

TEST_F(CameraTest, TheScreenViewIsTheDeepestScreenCameraWhateverTheSceneOrder) {
    auto& scene = NewScene();
    EXPECT_EQ(Camera::ScreenView(scene), nullptr);
    Camera* minimap = AddCamera("MiniMapCamera");  // first in the scene, as in the city
    minimap->targetTexture = "MiniMap";
    // First in the scene and with the greatest depth, this camera would win by either rule if
    // cameras with a target texture were not left out.
    minimap->depth = 5;
    Camera* chase = AddCamera("ChaseCamera");  // untagged
    EXPECT_EQ(Camera::ScreenView(scene), chase) << "a render target is not the player's view";
    Camera* cutScene = AddCamera("CutSceneCamera");
    cutScene->depth = 3;
    EXPECT_EQ(Camera::ScreenView(scene), cutScene) << "the cut scene draws over the chase camera";
    cutScene->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::ScreenView(scene), chase);
}

TEST_F(CameraTest, ViewportPointPlacesTheViewCentreAtOneHalf) {
    NewScene();
    Camera* camera = AddCamera("Eye");
    Vec3 centre = camera->WorldToViewportPoint({0, 0, 10});
    EXPECT_FLOAT_EQ(centre.x, 0.5f);
    EXPECT_FLOAT_EQ(centre.y, 0.5f);
    // z comes back as the distance ahead of the camera, not scaled to 0..1 like x and y.
    EXPECT_FLOAT_EQ(centre.z, 10);
    // The corner of the view at distance 10: half height 10 * tan(30) = 5.77, half width 5.77 *
    // 1280 / 720 = 10.26. The tangent is rounded, hence the tolerance below.
    Vec3 topRight = camera->WorldToViewportPoint({10 * 0.57735f * 1280 / 720.0f, 10 * 0.57735f, 10});
    EXPECT_NEAR(topRight.x, 1.0f, 1e-4f);
    EXPECT_NEAR(topRight.y, 1.0f, 1e-4f);
}

}  // namespace
