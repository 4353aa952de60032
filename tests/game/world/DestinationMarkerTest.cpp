/*
 * Moves a destination marker in and out of a camera's view and checks the visibility events it
 * raises. Open loads the scene and clears the trace but runs no frame, so the start-up reports
 * appear in the test's first RunFrames. Tests compare the complete ordered list of events, so a
 * repeated report fails just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/log/DebugLog.h"
#include "support/EngineTest.h"

namespace {

using engine::EventTrace;

// Keeps the order and the full text, with the true or false at the end, and drops lines of other
// events.
std::vector<std::string> VisibilityEvents() {
    std::vector<std::string> out;
    for (const auto& line : EventTrace::Lines())
        if (line.find("DestinationVisible") != std::string::npos) out.push_back(line);
    return out;
}

class DestinationMarkerTest : public support::EngineTest {
protected:
    // `markerPosition` is JSON text such as "[0, 0, 50]", pasted in as an array and not as a
    // string.
    void Open(const char* markerPosition) {
        LoadScene("Marker", std::string(R"({"name": "Marker", "objects": [
            {"name": "Delegates", "components": [{"type": "VehicleDelegates"}]},
            {"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 500}]},
            {"name": "Dot", "position": )") + markerPosition + R"(, "components": [
                {"type": "SpriteRenderer", "sprite": "dot", "boundsRadius": 1}, {"type": "DestinationMarker"}]}
        ]})");
        EventTrace::Clear();
    }
    void MoveDot(const engine::Vec3& p) { Current().Find("Dot")->GetTransform().SetPosition(p); }
};

TEST_F(DestinationMarkerTest, ReportsAtStartAndOnEveryChangeOfTheCamerasView) {
    Open("[0, 0, 50]");
    RunFrames(1);
    // At start nothing has been drawn yet; the first visibility pass then finds it in view.
    EXPECT_EQ(VisibilityEvents(), (std::vector<std::string>{"event VehicleDelegates.DestinationVisible false",
                                                            "event VehicleDelegates.DestinationVisible true"}));
    struct Step {
        const char* what;
        engine::Vec3 position;
        std::vector<std::string> events;
    };
    // Each step starts from the visibility the previous one left. The side position (200, 0, 20)
    // lies about 84 degrees off the camera's axis, so the marker stays hidden and nothing is
    // raised; 900 is beyond the far plane at 500.
    const Step steps[] = {
        {"behind the camera", {0, 0, -50}, {"event VehicleDelegates.DestinationVisible false"}},
        {"still out of view, off to the side", {200, 0, 20}, {}},
        {"back in front", {5, 0, 80}, {"event VehicleDelegates.DestinationVisible true"}},
        {"beyond the far plane", {0, 0, 900}, {"event VehicleDelegates.DestinationVisible false"}},
    };
    for (const Step& s : steps) {
        // Cleared before the move, so the list holds this step's changes alone.
        EventTrace::Clear();
        MoveDot(s.position);
        RunFrames(2);
        EXPECT_EQ(VisibilityEvents(), s.events) << s.what;
    }
}

TEST_F(DestinationMarkerTest, SwitchingTheOnlyCameraOffHidesTheMarker) {
    Open("[0, 0, 50]");
    RunFrames(1);
    EventTrace::Clear();
    // The marker stays where it was in view, so the report can only come from losing the camera.
    Current().Find("Camera")->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(VisibilityEvents(), (std::vector<std::string>{"event VehicleDelegates.DestinationVisible false"}));
}

TEST_F(DestinationMarkerTest, WithoutAHubItLogsAndRaisesNothing) {
    // This scene has no object with VehicleDelegates, which the marker needs for its reports.
    LoadScene("Bare", R"({"name": "Bare", "objects": [
        {"name": "Dot", "components": [{"type": "SpriteRenderer"}, {"type": "DestinationMarker"}]}]})");
    RunFrames(1);
    EXPECT_EQ(engine::DebugLog::Count("no VehicleDelegates hub", engine::LogLevel::Error), 1u);
    EXPECT_TRUE(VisibilityEvents().empty());
}

}  // namespace
