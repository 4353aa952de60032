#pragma once
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/object/Ref.h"

namespace engine {

class Button;
class UiTree;

// Touches on the scene's UI. The element a touch lands on is the front-most one that catches
// touches (an image with raycastTarget, or a button), and the button it belongs to is the
// first one on it or above it. A touch that goes down and comes up on the same button presses
// it (Button::Press); while a touch rests on a button, that button is held (Button::IsHeld).
class UiEventSystem {
public:
    UiEventSystem() { held_.reserve(16); heldNow_.reserve(16); }

    void Process(const UiTree& tree, const std::vector<Touch>& touches);
    // Lets go of every held button (an overlay took the touches, or the scene is going).
    void ReleaseAll();

    // The button a touch at `point` (screen pixels, lower left origin) would reach; null when
    // the point is on no button or another element covers it.
    static Button* ButtonAt(const UiTree& tree, Vec2 point);

private:
    std::vector<Ref<Button>> held_;
    std::vector<Button*> heldNow_;
};

}  // namespace engine
