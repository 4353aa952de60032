#pragma once
#include "engine/object/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Where a UI element sits inside its parent element (or its canvas). The anchors mark a
// region of the parent as fractions (equal anchors: a point); sizeDelta is the size beyond
// that region and anchoredPosition places the element's pivot relative to the anchor point.
class RectTransform final : public Component {
    CC_COMPONENT(RectTransform)
public:
    void Reflect(FieldVisitor& v) override {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

    // This element's rectangle inside `parent` (both in canvas units).
    UiRect RectIn(const UiRect& parent) const;
    // In canvas units, through the parent elements up to the nearest Canvas (or the screen).
    UiRect CanvasRect() const;
    // In screen pixels, lower left origin: what a touch is tested against.
    UiRect ScreenRect() const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

}  // namespace engine
