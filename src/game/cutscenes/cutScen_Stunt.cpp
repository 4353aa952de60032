/*
 * Plays a stunt opening from one routine: it enables the animation on topcam, waits
 * kFlyOverSeconds of real time, then shows the controls, hides the map and time bar and switches
 * its own object off. An empty reference is logged and costs only its own step.
 */
#include "game/cutscenes/cutScen_Stunt.h"

#include "engine/anim/Animation.h"
#include "engine/log/DebugLog.h"

namespace game {

void cutScen_Stunt::Reflect(engine::FieldVisitor& v) {
    v("topcam", topcam);
    v("controls", controls);
    v("map", map);
    v("timebar", timebar);
}

engine::Routine cutScen_Stunt::Intro() {
    engine::GameObject* camera = topcam.Get();
    if (auto* flyOver = camera ? camera->GetComponent<engine::Animation>() : nullptr)
        flyOver->SetEnabled(true);
    else
        engine::DebugLog::Error("cutScen_Stunt on {}: {}", GetGameObject()->Path(),
                                camera ? "the topcam has no Animation" : "no topcam set");
    // Reached even when no fly-over could start, so the controls come on either way.
    co_await engine::WaitForSecondsRealtime(kFlyOverSeconds);
    Show(controls, true, "controls");
    Show(map, false, "map");
    Show(timebar, false, "timebar");
    GetGameObject()->SetActive(false);
}

void cutScen_Stunt::Show(const engine::Ref<engine::GameObject>& object, bool shown, const char* field) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
    else
        engine::DebugLog::Error("cutScen_Stunt on {}: no {} set", GetGameObject()->Path(), field);
}

}  // namespace game
