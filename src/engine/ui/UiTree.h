#pragma once
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;

// One drawn or touchable element of the UI: an active object with a RectTransform (or a
// canvas) under a canvas, with its rectangle in screen pixels (lower left origin).
struct UiElement {
    GameObject* object = nullptr;
    UiRect screen;
    float scale = 1;  // screen pixels per canvas unit
};

// The scene's UI in draw order, back to front: root canvases by sortingOrder (scene order
// among equals), each depth first with children after their parent, so a later element covers
// an earlier one. Drawing walks the list forwards, touches walk it backwards. The rectangles
// are those RectTransform::ScreenRect gives.
class UiTree {
public:
    UiTree() { elements_.reserve(256); canvases_.reserve(16); }
    void Collect(Scene& scene);
    const std::vector<UiElement>& Elements() const { return elements_; }

private:
    void Walk(GameObject& object, const UiRect& parent, const UiRect& canvasRect, float scale);

    std::vector<UiElement> elements_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
