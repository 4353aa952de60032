/*
 * Ties the settings buttons to GameSettings by name and keeps no values itself: labels are read
 * back from GameSettings when the screen is shown and after each step.
 */
#include "game/menus/SettingsScreen.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/object/MethodRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"

namespace game {

void SettingsScreen::RegisterOperations() { engine::MethodRegistry::Bind<&SettingsScreen::Step>(kTypeName, "Step"); }

void SettingsScreen::Reflect(engine::FieldVisitor& v) { v("buttonSound", buttonSound); }

void SettingsScreen::OnEnable() { ShowValues(); }

void SettingsScreen::Step(std::string setting) {
    const GameSettings::Entry* entry = GameSettings::Find(setting);
    // An unknown name is logged and ends here, before the click sound or any change.
    if (!entry) {
        engine::DebugLog::Error("SettingsScreen: there is no setting \"{}\"", setting);
        return;
    }
    if (buttonSound) buttonSound->Play();
    GameSettings::Step(entry->setting);
    // Must follow the step, or the label would show the old value.
    ShowValues();
}

void SettingsScreen::ShowValues() {
    for (const GameSettings::Entry& entry : GameSettings::All()) {
        // For "MusicVolume" the path is "MusicVolume/Label"; a setting without such a child or
        // text is skipped.
        engine::GameObject* label = GetGameObject()->Find(std::string(entry.name) + "/Label");
        engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (text) text->SetText(GameSettings::Describe(entry.setting));
    }
}

}  // namespace game
