#include "game/cutscenes/StuntIntroCutScene.h"

#include "engine/anim/Animation.h"
#include "engine/log/DebugLog.h"
#include "engine/time/Routine.h"
#include "game/hud/HudController.h"

namespace game {

void StuntIntroCutScene::Reflect(engine::FieldVisitor& v) {
    v("topCamera", topCamera);
    v("controls", controls);
    v("map", map);
    v("timeBar", timeBar);
}

// The fly-over and its 4 s wait for the objective dialog to have come and gone: nothing of the
// intro plays hidden behind it, and the controls do not come on under it.
engine::Routine StuntIntroCutScene::Intro() {
    engine::Ref<HudController> hud(HudController::Of(GetScene()));
    if (hud) co_await engine::WaitUntil([hud] { return !hud || hud->ObjectiveDone(); });
    engine::GameObject* camera = topCamera.Get();
    if (auto* flyOver = camera ? camera->GetComponent<engine::Animation>() : nullptr)
        flyOver->SetEnabled(true);
    else
        engine::DebugLog::Error("StuntIntroCutScene on {}: {}", GetGameObject()->Path(),
                                camera ? "the topCamera has no Animation" : "no topCamera set");
    co_await engine::WaitForSecondsRealtime(kFlyOverSeconds);
    Show(controls, true, "controls");
    Show(map, false, "map");
    Show(timeBar, false, "timeBar");
    GetGameObject()->SetActive(false);
}

void StuntIntroCutScene::Show(const engine::Ref<engine::GameObject>& object, bool shown, const char* field) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
    else
        engine::DebugLog::Error("StuntIntroCutScene on {}: no {} set", GetGameObject()->Path(), field);
}

}  // namespace game
