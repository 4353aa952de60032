#pragma once
#include <string_view>

namespace game {

// The start order of the gameplay scene. The HUD subscribes before anything raises; the game
// manager raises the loading event in its own start and learns the level and the vehicle only
// from the events the vehicle manager and the level controller raise in theirs.
class StartOrder {
public:
    static constexpr int kHud = -300;              // HudController
    static constexpr int kGameManager = -200;      // GameManagerController
    static constexpr int kVehicleManager = -100;   // VehicleManagerController
    static constexpr int kLevelController = -100;  // LevelController

    // The order for a component type name; 0 for a type the table does not list.
    static int For(std::string_view typeName);
    // Sets the order of every listed type that is already registered. Types registered later
    // should pass For(kTypeName) to ComponentRegistry::Register.
    static void ApplyToRegistered();
};

}  // namespace game
