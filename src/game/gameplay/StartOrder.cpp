/*
 * Maps component type names to start orders, both for a type being registered and for those
 * already registered.
 */
#include "game/gameplay/StartOrder.h"

#include <array>

#include "engine/object/ComponentRegistry.h"

namespace game {

namespace {
struct Row {
    std::string_view typeName;
    int order;
};
// The names must equal the types' kTypeName strings; a name that differs is not matched, and For
// then returns 0 for that type.
constexpr std::array<Row, 4> kRows = {{
    {"HudController", StartOrder::kHud},
    {"GameManagerController", StartOrder::kGameManager},
    {"VehicleManagerController", StartOrder::kVehicleManager},
    {"LevelController", StartOrder::kLevelController},
}};
}  // namespace

int StartOrder::For(std::string_view typeName) {
    for (const Row& row : kRows)
        if (row.typeName == typeName) return row.order;
    return 0;
}

void StartOrder::ApplyToRegistered() {
    for (const Row& row : kRows)
        if (engine::ComponentRegistry::Has(row.typeName)) engine::ComponentRegistry::SetExecutionOrder(row.typeName, row.order);
}

}  // namespace game
