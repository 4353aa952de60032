/*
 * Keeps the enabled modal dialogs in one static list, ordered by when they were enabled; the last
 * entry alone decides what Blocks answers.
 */
#include "engine/ui/ModalDialog.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"

namespace engine {

void ModalDialog::OnEnable() {
    OnDisable();  // enabled twice without a disable: it moves to the top
    if (openCount_ == kMaxOpen) {
        DebugLog::Error("ModalDialog {}: {} modal dialogs are open already; this one does not hold the input",
                        GetGameObject()->Path(), kMaxOpen);
        // A dialog left out here is not in the list, so its later OnDisable finds nothing to
        // remove.
        return;
    }
    open_[openCount_++] = this;
}

void ModalDialog::OnDisable() {
    for (size_t i = 0; i < openCount_; ++i) {
        if (open_[i] != this) continue;
        // Closing the gap keeps the order: removing A from A, B, C leaves B, C, with C still on
        // top.
        for (size_t j = i + 1; j < openCount_; ++j) open_[j - 1] = open_[j];
        --openCount_;
        return;
    }
}

bool ModalDialog::Blocks(const GameObject& object) {
    if (openCount_ == 0) return false;
    const GameObject* top = open_[openCount_ - 1]->GetGameObject();
    return &object != top && !object.IsDescendantOf(top);
}

}  // namespace engine
