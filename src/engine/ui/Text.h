#pragma once
#include <string>
#include <string_view>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {

// Scene files store the alignment as its number, row by row from the upper left.
enum class TextAnchor : int {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// A label of the UI, laid out in its RectTransform.
class Text final : public Component {
    CC_COMPONENT(Text)
public:
    void Reflect(FieldVisitor& v) override {
        v("text", text);
        v("fontSize", fontSize);
        v("color", color);
        v("alpha", alpha);
        v("alignment", alignment);
        v("wrap", wrap);
    }

    void SetText(std::string_view value) { text = value; }
    const std::string& GetText() const { return text; }

    std::string text;
    int fontSize = 14;
    Vec3 color{0.2f, 0.2f, 0.2f};
    float alpha = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
};

}  // namespace engine
