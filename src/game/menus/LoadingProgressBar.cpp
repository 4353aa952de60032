/*
 * Shows a scene load as a bar and a percentage. Track takes shared ownership of the load and draws
 * its first value; Update then polls it each frame until the load reports failure, and both draw
 * through Show.
 */
#include "game/menus/LoadingProgressBar.h"

#include <cmath>

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"

namespace game {

void LoadingProgressBar::Reflect(engine::FieldVisitor& v) {
    v("fill", fill);
    v("label", label);
}

void LoadingProgressBar::Track(std::shared_ptr<engine::SceneLoadOperation> operation) {
    operation_ = std::move(operation);
    // No progress from 0 up rounds to -1, so the label is rewritten even if the last load stopped
    // at the same percent.
    shownPercent_ = -1;
    Show(operation_ ? operation_->progress : 0);
}

void LoadingProgressBar::Update() {
    if (!operation_) return;
    Show(operation_->progress);
    if (!operation_->failed) return;
    // The log line reads the scene name, so it must come before the reset.
    engine::DebugLog::Error("LoadingProgressBar: the scene \"{}\" could not be loaded; back to the menu",
                            operation_->sceneName);
    operation_.reset();
    GetGameObject()->SetActive(false);
}

void LoadingProgressBar::Show(float progress) {
    if (fill) fill->SetFillAmount(progress);
    // Rounds to the nearest whole: 0.376 gives 38.
    const int percent = static_cast<int>(std::lround(progress * 100));
    // The text changes a few times per load, not every frame.
    if (!label || percent == shownPercent_) return;
    shownPercent_ = percent;
    label->SetText("Loading " + std::to_string(percent) + "%");
}

}  // namespace game
