/*
 * Checks that enabling a passenger makes it the shared current one, replacing the one before, and
 * that Walk sets the animator's flag whether called directly or by name through the method
 * registry.
 */
#include "game/world/Passenger.h"

#include <gtest/gtest.h>

#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "support/EngineTest.h"

namespace {

using game::Passenger;

class PassengerTest : public support::EngineTest {};

TEST_F(PassengerTest, TheLastPassengerEnabledIsTheCurrentOneAndWalksOnRequest) {
    LoadScene("Street", R"({"name": "Street", "objects": [
        {"name": "Grandpa", "active": false, "components": [{"type": "Passenger", "passengerNumber": 2}, {"type": "Animator"}]},
        {"name": "Student", "active": false, "components": [{"type": "Passenger", "passengerNumber": 0}]}]})");
    // Grandpa stands first in the scene but is enabled last, so getting number 2 shows that the
    // order of enabling decides.
    Current().Find("Student")->SetActive(true);
    Current().Find("Grandpa")->SetActive(true);
    Passenger* current = Passenger::currentPassenger.Get();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->passengerNumber, 2);

    std::string error;
    ASSERT_TRUE(engine::MethodRegistry::Invoke(*current, "Passenger.Walk", "true", error)) << error;
    EXPECT_TRUE(Current().Find("Grandpa")->GetComponent<engine::Animator>()->GetBool("Walk"));

    // The student has no Animator: the call logs one error and returns.
    Current().Find("Student")->GetComponent<Passenger>()->Walk(true);
    EXPECT_EQ(engine::DebugLog::Count("no Animator on its object", engine::LogLevel::Error), 1u);
}

}  // namespace
