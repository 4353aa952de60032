#pragma once
#include <array>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class Image;
class Polyline;
class UiContext;
class UiTree;

// Draws the UI tree into an ImGui draw list: images as tinted rectangles (or the render target
// their sprite names, such as the minimap), filled horizontally, vertically or radially by
// their fill amount; polylines over them; texts in their rectangle with alignment and word wrap, sized by the
// canvas scale. Rectangles are UiRects in screen pixels (lower left origin); the draw list's
// origin is the upper left, hence the screen height.
class UiTreeDrawer {
public:
    static void Draw(const UiTree& tree, const UiContext& ui, ImDrawList& list, float screenHeight);

    // `scale` is screen pixels per canvas unit (for a sliced image's corners); `pressed` darkens
    // the image of a button held down.
    // One of the nine parts of a sliced image: screen corners and texture coordinates.
    struct SliceQuad {
        float x0, y0, x1, y1, u0, v0, u1, v1;
    };
    // Corners of `corner` pixels (less when the rect is smaller) at min and max in draw-list
    // space; textures are stored bottom row first, so v runs up.
    static std::array<SliceQuad, 9> NineSlice(float minX, float minY, float maxX, float maxY, float slice, float corner);
    static void DrawImage(ImDrawList& list, const Image& image, const UiRect& rect, float screenHeight, float scale = 1,
                          bool pressed = false);
    // Its points placed in `rect`, stroked `width` canvas units wide (`scale` screen pixels per
    // unit) or filled as a fan, and cut at the rect's edge.
    static void DrawPolyline(ImDrawList& list, const Polyline& line, const UiRect& rect, float screenHeight, float scale = 1);
    // Lines broken at '\n' and, with wrap, at the rectangle's width, then placed by anchor.
    static void DrawText(ImDrawList& list, const UiContext& ui, std::string_view text, float pixels, const Color& color,
                         TextAnchor anchor, bool wrap, const UiRect& rect, float screenHeight);
};

}  // namespace engine
