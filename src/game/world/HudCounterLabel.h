#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// The count label of a HUD "collected" bar: its part named "Count" carries the count (the one
// named "Total" shows "/" and the total, which the HUD writes itself).
class HudCounterLabel {
public:
    static constexpr const char* kCountLabel = "Count";

    // Writes `count` in decimal into the bar's count label. Logs one error line naming `barField`
    // and `writer` when the bar or its label is missing.
    static void Write(engine::GameObject* bar, std::string_view barField, int count, std::string_view writer);
};

}  // namespace game
