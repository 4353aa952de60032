#pragma once
#include <span>
#include <string>
#include <string_view>

namespace game {

// The player's settings: each a saved integer with the values the settings screen steps
// through, applied to the engine and the vehicle kit as soon as it changes (and at start-up).
class GameSettings {
public:
    enum class Setting { MusicVolume, SoundVolume, Steering, Sensitivity, Shadows, RenderScale, Camera };
    static constexpr int kSettingCount = 7;

    struct Entry {
        Setting setting;
        std::string_view name;   // the settings screen's button, and the operation's argument
        std::string_view key;    // in the settings store
        std::string_view label;
        std::span<const int> values;  // in the order a tap steps through them; the first is the default
    };

    static std::span<const Entry> All();
    static const Entry& Of(Setting setting);
    // By the entry's name; null for an unknown one.
    static const Entry* Find(std::string_view name);

    // The stored value, or the default when none is stored or the stored one is not offered.
    static int Get(Setting setting);
    // Stores a value the setting offers and applies it; anything else is refused with an error line.
    static bool Set(Setting setting, int value);
    // The next value in the setting's list (after the last, the first); stored and applied.
    static int Step(Setting setting);
    // "Music: 75%", "Steering: tilt", "Shadows: off"...
    static std::string Describe(Setting setting);

    // Every setting to the engine and the vehicle kit, as stored.
    static void ApplyAll();

private:
    static void Apply(Setting setting, int value);
};

}  // namespace game
