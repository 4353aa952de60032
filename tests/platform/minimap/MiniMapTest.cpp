/*
 * Checks the map camera that hangs over a target, and the picture it gives. Each frame the map
 * places itself above the target, turns with it or stays north up, and hands its radius to the
 * camera; changes to the target, rotation or zoom therefore show after the next frame. Zoom
 * buttons change the zoom within its limits and save it, and a saved zoom replaces the scene's
 * when the map is loaded again.
 */
#include "platform/minimap/MiniMap.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec3;
using platform::MiniMap;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MiniMapTest : public support::EngineTest {
protected:
    // The argument is the zoom written in the scene, which applies only when no usable zoom is
    // saved. Loading again replaces the scene, so pointers to the earlier map must not be used
    // afterwards.
    MiniMap* LoadMap(float sceneZoom = 1) {
        LoadScene("Map", R"({"name": "Map", "objects": [
            {"name": "Taxi", "position": [5, 0, 7], "rotation": [0, 90, 0]},
            {"name": "mapCamera", "components": [{"type": "MiniMap", "target": "/Taxi", "height": 50, "viewRadius": 60,
                                                   "zoom": )" + std::to_string(sceneZoom) + "}]}]}");
        return Current().Find("mapCamera")->GetComponent<MiniMap>();
    }
    void Zoom(MiniMap& map, const char* operation, int presses) {
        std::string error;
        // A failed ASSERT leaves this helper, not the calling test, which goes on with its next
        // line.
        for (int i = 0; i < presses; ++i) ASSERT_TRUE(engine::MethodRegistry::Invoke(map, operation, "", error)) << error;
    }
};

TEST_F(MiniMapTest, HangsAboveItsTargetLookingDown) {
    MiniMap* map = LoadMap();
    engine::GameObject* taxi = Current().Find("Taxi");
    ASSERT_EQ(map->Target().Get(), taxi);
    const engine::Transform& view = map->GetTransform();

    taxi->GetTransform().SetPosition({-30, 2, 12});
    RunFrames(1);
    // The map's height of 50 is added to the target's own 2, giving y = 52.
    ExpectNear(view.Position(), {-30, 52, 12});
    ExpectNear(view.Forward(), -Vec3::Up());
    ExpectNear(view.Up(), taxi->GetTransform().Forward());  // the taxi's heading points up the map

    map->followRotation = false;
    RunFrames(1);
    ExpectNear(view.Up(), Vec3::Forward());  // north up

    map->SetTarget(nullptr);
    taxi->GetTransform().SetPosition({100, 0, 100});
    RunFrames(1);
    ExpectNear(view.Position(), {-30, 52, 12});  // without a target the map holds its place
}

TEST_F(MiniMapTest, ZoomButtonsStayInRangeAndThePlayersZoomOutlivesTheScene) {
    MiniMap* map = LoadMap();
    Zoom(*map, "ZoomIn", 2);
    EXPECT_FLOAT_EQ(map->zoom, MiniMap::kZoomStep * MiniMap::kZoomStep);
    EXPECT_FLOAT_EQ(map->ViewRadius(), map->viewRadius / map->zoom);
    // More presses than the range needs, so the zoom has to settle exactly on its limit; the 40
    // presses below do the same at the other end.
    Zoom(*map, "ZoomIn", 20);
    EXPECT_FLOAT_EQ(map->zoom, MiniMap::kMaxZoom);
    Zoom(*map, "ZoomOut", 40);
    EXPECT_FLOAT_EQ(map->zoom, MiniMap::kMinZoom);
    Zoom(*map, "ZoomIn", 1);
    const float chosen = map->zoom;

    // Loaded with a scene zoom of 3, so falling back to the scene's value would be noticed.
    map = LoadMap(3);
    EXPECT_FLOAT_EQ(map->zoom, chosen) << "the saved zoom wins over the scene's";

    // A saved value that is not a number is reported in the log, and the scene's zoom is used
    // instead.
    engine::Prefs().SetString(MiniMap::kZoomKey, "wide");
    map = LoadMap(3);
    EXPECT_FLOAT_EQ(map->zoom, 3);
    EXPECT_TRUE(engine::DebugLog::Contains("is not a number"));
}

// The camera draws the map to scale, ViewRadius() metres to each edge, so a point's place on the
// picture follows from the view alone: the taxi at (5, 0, 7) heading east (+x), 60 m to an edge.
TEST_F(MiniMapTest, TheCameraDrawsToScaleAndViewPointsLandWhereThePictureShowsThem) {
    MiniMap* map = LoadMap();
    engine::Scene& scene = Current();
    scene.Find("mapCamera")->AddComponent<engine::Camera>()->targetTexture = "MiniMap";
    RunFrames(1);
    const auto* camera = scene.Find("mapCamera")->GetComponent<engine::Camera>();
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, map->ViewRadius());
    // The centre of the picture is 0.5, and 60 m reach an edge, so 30 m ahead is 0.5 + 0.5 * 30 /
    // 60 = 0.75. North is +z, so 30 m south of z = 7 is -23, and 60 m north is 67. The taxi faces
    // east, a bearing of 0 when its heading is up and 90 when north is up.
    const struct {
        const char* name;
        bool followRotation;
        Vec3 world;
        float x, y;   // on the picture
        float bearing;  // of the taxi's heading
    } cases[] = {
        {"30 m ahead, heading up", true, {35, 0, 7}, 0.5f, 0.75f, 0},
        {"30 m to the taxi's right (south)", true, {5, 0, -23}, 0.75f, 0.5f, 0},
        {"north up: east is right", false, {35, 0, 7}, 0.75f, 0.5f, 90},
        {"north up: 60 m north is the top edge", false, {5, 0, 67}, 0.5f, 1.0f, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map->followRotation = c.followRotation;
        // The map turns during a frame, so the view read before this would still have the previous
        // case's rotation.
        RunFrames(1);
        const MiniMap::View view = map->CurrentView();
        const engine::Vec2 at = view.Point(c.world);
        EXPECT_NEAR(at.x, c.x, 1e-4f);
        EXPECT_NEAR(at.y, c.y, 1e-4f);
        EXPECT_NEAR(view.Bearing(Vec3{1, 0, 0}), c.bearing, 1e-3f);
        // The camera's own frame agrees: the point lies where its viewport puts it.
        const engine::Transform& eye = map->GetTransform();
        // Undoing the camera's position and rotation leaves the offset in its own axes, x to the
        // right and y up the picture. Dividing by the orthographic size turns metres into halves
        // of the picture, a second way to the same numbers.
        const Vec3 local = eye.Rotation().Inverse() * (c.world - eye.Position());
        EXPECT_NEAR(0.5f + 0.5f * local.x / camera->orthographicSize, c.x, 1e-3f);
        EXPECT_NEAR(0.5f + 0.5f * local.y / camera->orthographicSize, c.y, 1e-3f);
    }

    // The radius is divided by the zoom, so 60 m to an edge become 30.
    map->SetZoom(2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, map->viewRadius / 2) << "zooming in shows less ground";
}

}  // namespace
