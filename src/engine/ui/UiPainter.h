#pragma once
#include <string_view>
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;

namespace engine {

class UiContext;

// What an overlay draws with: rectangles, labels and tappable areas over the whole screen,
// above the scene's UI. Overlays lay themselves out in units of Unit() pixels (a 720-unit-high
// screen at 160 dpi; more pixels per unit on bigger or denser screens). Coordinates are screen
// pixels with the origin at the lower left, like UiRect.
class UiPainter {
public:
    UiPainter(const UiContext& ui, ImDrawList& list, Vec2 screen, float unit, const std::vector<Touch>& touches);

    Vec2 Screen() const { return screen_; }
    float Unit() const { return unit_; }
    // A rectangle of w x h units centred at (cx, cy) units from the screen centre.
    UiRect Centered(float cx, float cy, float w, float h) const;

    void FillRect(const UiRect& rect, const Color& color, float roundingUnits = 0);
    void Label(const UiRect& rect, std::string_view text, float sizeUnits, const Color& color,
               TextAnchor anchor = TextAnchor::MiddleCenter);
    // A touch went down and came up inside `rect` this frame.
    bool Tapped(const UiRect& rect) const;
    // Touches stop here this frame: the scene's UI below gets none (modal overlays).
    void CaptureInput() { captured_ = true; }
    bool Captured() const { return captured_; }

private:
    const UiContext& ui_;
    ImDrawList& list_;
    Vec2 screen_;
    float unit_;
    const std::vector<Touch>& touches_;
    bool captured_ = false;
};

}  // namespace engine
