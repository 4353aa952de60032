#pragma once
#include <string>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {

// Scene files store these as their numbers.
enum class ImageType : int { Simple = 0, Filled = 1 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// A sprite of the UI, tinted by color and alpha. A Filled image shows only fillAmount (0..1)
// of itself: from the left, from the bottom, or clockwise from the top (timers, fuel gauges).
// A Simple image with a slice is drawn in nine parts: the sprite's corners (slice of its width
// and height each) keep sliceSize canvas units on screen, and only the edges and the middle
// stretch, so a small rounded panel covers a dialog without blurring its corners. A whole simple
// image may be drawn turned about its centre (a steering wheel); touches still meet its rectangle.
class Image final : public Component {
    CC_COMPONENT(Image)
public:
    void Reflect(FieldVisitor& v) override {
        v("sprite", sprite);
        v("color", color);
        v("alpha", alpha);
        v("imageType", type);  // "type" names the component in scene files
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount_);
        v("raycastTarget", raycastTarget);
        v("slice", slice);
        v("sliceSize", sliceSize);
        v("rotation", rotation);
    }

    // Always within 0..1, whatever was stored (a file may hold anything).
    float FillAmount() const;
    void SetFillAmount(float amount);
    void SetAlpha(float value) { alpha = value; }

    std::string sprite;
    Vec3 color = Vec3::One();
    float alpha = 1;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;  // whether touches stop at this image
    float slice = 0;            // 0..0.5 of the sprite on each side; 0 stretches it whole
    float sliceSize = 24;       // canvas units a corner takes on screen
    float rotation = 0;         // degrees clockwise about the centre (a whole, simple image only)

private:
    float fillAmount_ = 1;
};

}  // namespace engine
