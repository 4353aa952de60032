/*
 * Keeps the child dialog in step with the platform's exit dialog. The platform holds the open or
 * closed state, which is polled every frame and not stored here. The buttons only send an answer,
 * then mirror the result at once instead of waiting for the next Update.
 */
#include "game/menus/ExitDialogController.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/object/MethodRegistry.h"
#include "platform/native/NativeUtility.h"

namespace game {

using platform::NativeUtility;

void ExitDialogController::RegisterOperations() {
    engine::MethodRegistry::Bind<&ExitDialogController::Yes>(kTypeName, "Yes");
    engine::MethodRegistry::Bind<&ExitDialogController::No>(kTypeName, "No");
}

void ExitDialogController::Start() {
    // Reported once here, because Mirror runs every frame and skips a missing dialog silently.
    if (!GetGameObject()->FindChild("Dialog"))
        engine::DebugLog::Error("ExitDialogController {}: no dialog (its child \"Dialog\") to show",
                                GetGameObject()->Path());
}

// While the menu is up its dialog is the one that asks; the platform's stays hidden.
void ExitDialogController::OnEnable() { NativeUtility::ClaimExitDialog(this); }
void ExitDialogController::OnDisable() { NativeUtility::ReleaseExitDialog(this); }

void ExitDialogController::Update() { Mirror(); }

void ExitDialogController::Mirror() {
    engine::GameObject* dialog = GetGameObject()->FindChild("Dialog");
    if (!dialog) return;
    const bool shown = NativeUtility::IsExitDialogShown();
    // Compares the dialog's own active flag, so SetActive is called only when the state differs.
    if (dialog->ActiveSelf() != shown) dialog->SetActive(shown);
}

void ExitDialogController::Yes() {
    NativeUtility::AnswerExitDialog(true);
    Mirror();
}

void ExitDialogController::No() {
    NativeUtility::AnswerExitDialog(false);
    Mirror();
}

}  // namespace game
