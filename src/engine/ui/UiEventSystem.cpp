/*
 * Turns each frame's touches into button presses and held states. ButtonAt finds the button under
 * a point, and Process uses it for presses and to gather the buttons now touched. The list held_
 * carries over to the next call, so that buttons no longer touched can be let go.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

Button* EnabledButton(GameObject& object) {
    Button* b = object.GetComponent<Button>();
    return b && b->Enabled() ? b : nullptr;
}

bool CatchesTouches(GameObject& object) {
    // A button with interactable off still stops the touch here; Press and IsHeld do the refusing.
    if (EnabledButton(object)) return true;
    const Image* image = object.GetComponent<Image>();
    return image && image->Enabled() && image->raycastTarget;
}

}  // namespace

Button* UiEventSystem::ButtonAt(const UiTree& tree, Vec2 point) {
    const auto& elements = tree.Elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->screen.Contains(point) || !CatchesTouches(*it->object)) continue;
        for (GameObject* o = it->object; o; o = o->Parent())
            if (Button* b = EnabledButton(*o)) return b;
        return nullptr;  // covered by something that is not a button
    }
    return nullptr;
}

void UiEventSystem::Process(const UiTree& tree, const std::vector<Touch>& touches) {
    heldNow_.clear();
    for (const Touch& touch : touches) {
        Button* under = ButtonAt(tree, touch.position);
        if (touch.phase == TouchPhase::Ended) {
            // Both ends of the touch are looked up in the current tree, so sliding off a button
            // before lifting presses nothing.
            if (under && under == ButtonAt(tree, touch.startPosition)) under->Press();
            // An ended touch adds nothing to heldNow_, so its button is released below unless
            // another touch rests on it.
            continue;
        }
        if (under) heldNow_.push_back(under);
    }
    // The references may outlive their buttons between calls, hence the null test before SetHeld.
    for (const Ref<Button>& was : held_)
        if (Button* b = was.Get(); b && std::find(heldNow_.begin(), heldNow_.end(), b) == heldNow_.end()) b->SetHeld(false);
    held_.clear();
    for (Button* b : heldNow_) {
        b->SetHeld(true);
        held_.emplace_back(b);
    }
}

void UiEventSystem::ReleaseAll() {
    for (const Ref<Button>& was : held_)
        if (Button* b = was.Get()) b->SetHeld(false);
    held_.clear();
}

}  // namespace engine
