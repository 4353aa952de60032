/*
 * Keeps the player's settings in one table and runs every read, change and label through it. Get
 * reads the stored number and falls back to the entry's first value; Set checks, stores and then
 * applies; Step picks the following value and hands it to Set. Apply is the single place where a
 * number turns into a call on the engine or the vehicle kit, and ApplyAll sends the whole table
 * through it.
 */
#include "game/core/GameSettings.h"

#include <algorithm>
#include <array>

#include "engine/app/Engine.h"
#include "engine/audio/AudioVolumes.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSettings.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/KeyboardDriving.h"

namespace game {

namespace {

using Setting = GameSettings::Setting;

// The order is the order of the taps and the first value is the default, so reordering a list
// changes what a new player gets.
constexpr std::array kVolumes = {100, 75, 50, 25, 0};
constexpr std::array kSteerings = {0, 1, 2};  // KeyboardDriving::Steering: buttons, tilt, wheel
constexpr std::array kSensitivities = {100, 125, 150, 50, 75};
constexpr std::array kOnOff = {1, 0};
constexpr std::array kRenderScales = {100, 75, 50};
constexpr std::array kCameras = {0, 1, 2, 3, 4, 5, 6};  // platform::CameraMode

// Rows must stand in the order of the Setting enum, because Of uses the enum value as the index.
// The value lists are held as spans, so the arrays above must live as long as this table.
constexpr std::array<GameSettings::Entry, GameSettings::kSettingCount> kEntries = {{
    {Setting::MusicVolume, "MusicVolume", "Settings.MusicVolume", "Music", kVolumes},
    {Setting::SoundVolume, "SoundVolume", "Settings.SoundVolume", "Sound", kVolumes},
    {Setting::Steering, "Steering", "Settings.Steering", "Steering", kSteerings},
    {Setting::Sensitivity, "Sensitivity", "Settings.SteeringSensitivity", "Sensitivity", kSensitivities},
    {Setting::Shadows, "Shadows", "Settings.Shadows", "Shadows", kOnOff},
    {Setting::RenderScale, "RenderScale", "Settings.RenderScale", "Resolution", kRenderScales},
    {Setting::Camera, "Camera", "Settings.Camera", "Camera", kCameras},
}};

// Indexed directly by the stored value, so a value added to kSteerings needs a name here at the
// same position; kCameras and kCameraNames are tied in the same way.
constexpr std::array<std::string_view, 3> kSteeringNames = {"buttons", "tilt", "wheel"};
constexpr std::array<std::string_view, 7> kCameraNames = {"chase", "driver", "wheel", "roadside", "cinematic", "top", "orbit"};

bool Offers(const GameSettings::Entry& entry, int value) {
    return std::find(entry.values.begin(), entry.values.end(), value) != entry.values.end();
}

std::string Percent(int value) { return std::to_string(value) + "%"; }

}  // namespace

std::span<const GameSettings::Entry> GameSettings::All() { return kEntries; }

const GameSettings::Entry& GameSettings::Of(Setting setting) { return kEntries[static_cast<size_t>(setting)]; }

const GameSettings::Entry* GameSettings::Find(std::string_view name) {
    for (const Entry& entry : kEntries)
        if (entry.name == name) return &entry;
    return nullptr;
}

int GameSettings::Get(Setting setting) {
    const Entry& entry = Of(setting);
    const int fallback = entry.values.front();
    engine::Engine* running = engine::Engine::Current();
    if (!running) return fallback;
    const int stored = running->Prefs().GetInt(entry.key, fallback);
    // A stored number that is no longer in the list, say a volume of 60, reads as the default but
    // is left in the store. This check also keeps Describe's name lookups within their arrays.
    return Offers(entry, stored) ? stored : fallback;
}

bool GameSettings::Set(Setting setting, int value) {
    const Entry& entry = Of(setting);
    if (!Offers(entry, value)) {
        engine::DebugLog::Error("Settings: {} cannot be {}", entry.name, value);
        return false;
    }
    // Stored before it is applied, because Apply reads both volumes back through Get and would
    // otherwise pass on the old one. Without a running engine nothing is stored.
    if (engine::Engine* running = engine::Engine::Current()) running->Prefs().SetInt(entry.key, value);
    Apply(setting, value);
    engine::DebugLog::Info("Settings: {}", Describe(setting));
    return true;
}

int GameSettings::Step(Setting setting) {
    const Entry& entry = Of(setting);
    const auto at = std::find(entry.values.begin(), entry.values.end(), Get(setting));
    // Music at 50 goes to 25, and at 0 it wraps round to 100. The result is always one of the
    // entry's values, so Set doesn't refuse it.
    const int next = (at == entry.values.end() || at + 1 == entry.values.end()) ? entry.values.front() : *(at + 1);
    Set(setting, next);
    return next;
}

std::string GameSettings::Describe(Setting setting) {
    const Entry& entry = Of(setting);
    const int value = Get(setting);
    std::string text(entry.label);
    text += ": ";
    switch (setting) {
        case Setting::MusicVolume:
        case Setting::SoundVolume: return text + (value == 0 ? std::string("off") : Percent(value));
        case Setting::Steering: return text + std::string(kSteeringNames[static_cast<size_t>(value)]);
        case Setting::Shadows: return text + (value ? "on" : "off");
        case Setting::Sensitivity:
        case Setting::RenderScale: return text + Percent(value);
        case Setting::Camera: return text + std::string(kCameraNames[static_cast<size_t>(value)]);
    }
    return text;
}

void GameSettings::ApplyAll() {
    for (const Entry& entry : kEntries) Apply(entry.setting, Get(entry.setting));
}

void GameSettings::Apply(Setting setting, int value) {
    switch (setting) {
        case Setting::MusicVolume:
        case Setting::SoundVolume:
            // The engine takes both volumes in one call, so a change to either sends the pair,
            // read from the store rather than from `value`: music 75 and sound 50 become 0.75 and
            // 0.5.
            engine::AudioVolumes::Set(Get(Setting::MusicVolume) / 100.0f, Get(Setting::SoundVolume) / 100.0f);
            break;
        case Setting::Steering: platform::KeyboardDriving::SetSteering(static_cast<platform::KeyboardDriving::Steering>(value)); break;
        case Setting::Sensitivity: platform::CarController::SetSteeringSensitivity(value / 100.0f); break;
        case Setting::Shadows: engine::RenderSettings::SetShadows(value != 0); break;
        case Setting::RenderScale: engine::RenderSettings::SetRenderScale(value / 100.0f); break;
        case Setting::Camera: platform::FollowCamera::SetStartMode(static_cast<platform::CameraMode>(value)); break;
    }
}

}  // namespace game
