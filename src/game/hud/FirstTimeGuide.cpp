/*
 * Start launches the Guide routine only if the references are set, the first city level is current
 * and the seen key is still 0. Guide waits for the controls, stores the key, steps through the
 * texts from Hint and hides the panel again.
 */
#include "game/hud/FirstTimeGuide.h"

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/SavedProgress.h"
#include "platform/vehicle/KeyboardDriving.h"

namespace game {

void FirstTimeGuide::Reflect(engine::FieldVisitor& v) {
    v("panel", panel);
    v("hintText", hintText);
    v("controls", controls);
}

void FirstTimeGuide::Start() {
    // Comes before the checks, so the panel is also hidden when no guide will run.
    if (panel) panel->SetActive(false);
    if (!panel || !hintText || !controls) {
        engine::DebugLog::Error("FirstTimeGuide on {}: panel, hintText and controls are all needed", GetGameObject()->Path());
        return;
    }
    if (!IsFirstCityLevel() || engine::Prefs().GetInt(kSeenKey) != 0) return;
    StartRoutine(Guide());
}

std::string_view FirstTimeGuide::Hint(int index) {
    using Steering = platform::KeyboardDriving::Steering;
    switch (index) {
        case 0: return "Hold GAS (or the Up key) to drive.";
        case 1:
            switch (platform::KeyboardDriving::CurrentSteering()) {
                case Steering::Tilt: return "Tilt the phone to steer.";
                case Steering::Wheel: return "Turn the wheel with your finger to steer.";
                // Leaves only the inner switch; the return below it then gives the button text.
                case Steering::Buttons: break;
            }
            return "Steer with the arrow buttons (or Left and Right).";
        case 2: return "Stop in the green box and stay there for 2 seconds.";
        default: return "The arrow above the taxi points the way.";
    }
}

bool FirstTimeGuide::IsFirstCityLevel() {
    return SavedProgress::Mode() == SavedProgress::kCityMode && SavedProgress::CurrentLevel(SavedProgress::kCityMode) == 1;
}

engine::Routine FirstTimeGuide::Guide() {
    co_await engine::WaitUntil([this] { return controls && controls->ActiveInHierarchy(); });
    // Stored only after the wait, so a level left before the controls appear does not use up the
    // guide.
    engine::Prefs().SetInt(kSeenKey, 1);
    panel->SetActive(true);
    for (int i = 0; i < kHintCount; ++i) {
        // Fetched at each step, so a steering setting changed during the first hint already counts
        // for the second.
        if (hintText) hintText->SetText(Hint(i));
        co_await engine::WaitForSeconds(kHintSeconds);
    }
    panel->SetActive(false);
}

}  // namespace game
