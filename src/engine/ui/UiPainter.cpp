/*
 * Lets overlays draw through ImGui in units or lower-left pixels, and answers taps from the
 * touches given at construction. It keeps references to the context, draw list and touches, so
 * these must outlive the painter.
 */
#include "engine/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/UiTreeDrawer.h"

namespace engine {

UiPainter::UiPainter(const UiContext& ui, ImDrawList& list, Vec2 screen, float unit, const std::vector<Touch>& touches)
    : ui_(ui), list_(list), screen_(screen), unit_(unit), touches_(touches) {}

UiRect UiPainter::Centered(float cx, float cy, float w, float h) const {
    // On a 1280 pixel wide screen with unit 2, cx = 0 and w = 100 give x = 540 and width 200.
    float x = screen_.x * 0.5f + (cx - w * 0.5f) * unit_;
    float y = screen_.y * 0.5f + (cy - h * 0.5f) * unit_;
    return {x, y, w * unit_, h * unit_};
}

void UiPainter::FillRect(const UiRect& rect, const Color& color, float roundingUnits) {
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // The draw list's y grows downwards, so the rectangle's top edge, y + height, becomes the
    // smaller y.
    list_.AddRectFilled(ImVec2(rect.x, screen_.y - (rect.y + rect.height)), ImVec2(rect.x + rect.width, screen_.y - rect.y),
                        IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a)),
                        roundingUnits * unit_);
}

void UiPainter::Label(const UiRect& rect, std::string_view text, float sizeUnits, const Color& color, TextAnchor anchor) {
    UiTreeDrawer::DrawText(list_, ui_, text, sizeUnits * unit_, color, anchor, true, rect, screen_.y);
}

bool UiPainter::Tapped(const UiRect& rect) const {
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Ended && rect.Contains(t.position) && rect.Contains(t.startPosition)) return true;
    return false;
}

}  // namespace engine
