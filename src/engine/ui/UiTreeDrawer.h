#pragma once
#include <string_view>

#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class Image;
class UiContext;
class UiTree;

// Draws the UI tree into an ImGui draw list: images as tinted rectangles (or the render target
// their sprite names, such as the minimap), filled horizontally, vertically or radially by
// their fill amount; texts in their rectangle with alignment and word wrap, sized by the
// canvas scale. Rectangles are UiRects in screen pixels (lower left origin); the draw list's
// origin is the upper left, hence the screen height.
class UiTreeDrawer {
public:
    static void Draw(const UiTree& tree, const UiContext& ui, ImDrawList& list, float screenHeight);

    static void DrawImage(ImDrawList& list, const Image& image, const UiRect& rect, float screenHeight);
    // Lines broken at '\n' and, with wrap, at the rectangle's width, then placed by anchor.
    static void DrawText(ImDrawList& list, const UiContext& ui, std::string_view text, float pixels, const Color& color,
                         TextAnchor anchor, bool wrap, const UiRect& rect, float screenHeight);
};

}  // namespace engine
