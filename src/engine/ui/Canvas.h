#pragma once
#include "engine/object/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The root of a UI layer, drawn over the 3D view; higher sortingOrder draws on top. With
// scaleWithScreen the layout is made for referenceWidth x referenceHeight and scaled to fit
// the screen (the smaller of the two ratios, so nothing is cut off).
class Canvas final : public Component {
    CC_COMPONENT(Canvas)
public:
    void Reflect(FieldVisitor& v) override {
        v("sortingOrder", sortingOrder);
        v("scaleWithScreen", scaleWithScreen);
        v("referenceWidth", referenceWidth);
        v("referenceHeight", referenceHeight);
    }

    // The whole screen in pixels.
    static UiRect ScreenArea();
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas area in canvas units: the screen divided by the scale factor.
    UiRect CanvasRect() const;

    int sortingOrder = 0;
    bool scaleWithScreen = true;
    int referenceWidth = 1280;
    int referenceHeight = 720;
};

}  // namespace engine
