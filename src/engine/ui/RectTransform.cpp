/*
 * Resolves anchored elements to rectangles, first in canvas units and then in pixels. CanvasRect
 * climbs the parents recursively until a canvas or the screen supplies a rectangle, and RectIn
 * places each element inside the result on the way back. ScreenRect multiplies the outcome by the
 * canvas's scale.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
const Canvas* CanvasAbove(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}
}  // namespace

UiRect RectTransform::RectIn(const UiRect& parent) const {
    float minX = parent.x + anchorMin.x * parent.width;
    float maxX = parent.x + anchorMax.x * parent.width;
    float minY = parent.y + anchorMin.y * parent.height;
    float maxY = parent.y + anchorMax.y * parent.height;
    float width = maxX - minX + sizeDelta.x;
    float height = maxY - minY + sizeDelta.y;
    float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    // With the default anchors, pivot and size in a 1280x720 parent, the pivot lands at (640, 360)
    // and the lower left corner at (590, 310).
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

UiRect RectTransform::CanvasRect() const {
    const GameObject* object = GetGameObject();
    // The canvas object itself fills the canvas.
    if (const Canvas* own = object->GetComponent<Canvas>()) return own->CanvasRect();
    const GameObject* parent = object->Parent();
    UiRect parentRect;
    // Only the direct parent is asked for a RectTransform. If it has none, the element is laid out
    // in the whole canvas, even when an object further up has one.
    if (const RectTransform* parentRt = parent ? parent->GetComponent<RectTransform>() : nullptr) {
        parentRect = parentRt->CanvasRect();
    } else if (const Canvas* canvas = CanvasAbove(parent)) {
        parentRect = canvas->CanvasRect();
    } else {
        parentRect = Canvas::ScreenArea();  // no canvas: plain pixels
    }
    return RectIn(parentRect);
}

UiRect RectTransform::ScreenRect() const {
    const Canvas* canvas = CanvasAbove(GetGameObject());
    // Without a canvas CanvasRect is already in pixels, so the scale is 1.
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    UiRect r = CanvasRect();
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

}  // namespace engine
