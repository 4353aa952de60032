/*
 * Turns the collected UI elements into ImGui draw-list geometry. Draw walks the elements in list
 * order and draws the enabled image, polyline and text of each, in that order, so later elements
 * cover earlier ones; the focus frame comes last. Rectangles arrive in pixels with y up and are
 * flipped through the screen height, while the radial, turned and nine-slice helpers work on
 * corners already flipped. The draw list is shared by all these steps, so a changed flag or clip
 * rectangle is put back before the next shape.
 */
#include "engine/ui/UiTreeDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/math/Angle.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderTargetLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

constexpr float kPressedShade = 0.72f;  // a held button sinks into shadow

ImU32 Packed(const Color& c) {
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

ImTextureID TextureId(GLuint texture) { return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture)); }

// A camera's render target by the sprite's name, else the sprite's image, else 0 (flat colour).
GLuint SpriteTexture(const std::string& sprite) {
    if (sprite.empty()) return 0;
    GLuint target = RenderTargetLibrary::TextureOf(sprite);
    return target ? target : TextureLibrary::TextureOf(sprite);
}

// Upper-left and lower-right corners in draw-list space.
ImVec2 TopLeft(const UiRect& r, float screenHeight) { return {r.x, screenHeight - (r.y + r.height)}; }
ImVec2 BottomRight(const UiRect& r, float screenHeight) { return {r.x + r.width, screenHeight - r.y}; }

// Where a ray from the centre at `angle` (clockwise from straight up) leaves the rectangle.
ImVec2 EdgePoint(const ImVec2& center, float halfW, float halfH, float angle) {
    // With y growing downwards, angle 0 gives (0, -1), straight up, and a quarter turn gives (1,
    // 0), to the right.
    float dx = std::sin(angle), dy = -std::cos(angle);
    // The ray leaves through the side it reaches first, hence the smaller distance. A side it runs
    // parallel to gets a huge distance instead of a division by zero: with halfW 50, halfH 20 and
    // angle 0, tx is 1e9 and ty 20, so the point lies 20 above the centre.
    float tx = std::fabs(dx) > 1e-6f ? halfW / std::fabs(dx) : 1e9f;
    float ty = std::fabs(dy) > 1e-6f ? halfH / std::fabs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return {center.x + dx * t, center.y + dy * t};
}

// Texture coordinates of a draw-list point inside min..max: v = 0 at the bottom, as textures are stored.
ImVec2 UvAt(const ImVec2& p, const ImVec2& min, const ImVec2& max) {
    // Divides by the size, so the rectangle must not be empty; DrawImage returns early for those.
    return {(p.x - min.x) / (max.x - min.x), (max.y - p.y) / (max.y - min.y)};
}

// Builds the filled sector as a triangle fan around the centre, clockwise from straight up, with
// its outer points on the rectangle's edge.
void DrawRadial(ImDrawList& list, const ImVec2& min, const ImVec2& max, float fill, ImU32 color, GLuint texture) {
    constexpr int kSteps = 64;
    const ImVec2 center{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const float halfW = (max.x - min.x) * 0.5f, halfH = (max.y - min.y) * 0.5f;
    const float end = fill * 2 * std::numbers::pi_v<float>;
    // The step count follows the fill, so the angle per step stays about the same: 0.25 gives 16
    // steps, and 0.01 still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * fill)));
    // The fan's triangles share edges: anti-aliased fringes would show as seams between them.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    ImVec2 previous = EdgePoint(center, halfW, halfH, 0);
    for (int i = 1; i <= steps; ++i) {
        ImVec2 next = EdgePoint(center, halfW, halfH, end * i / steps);
        // A quad with its last corner repeated is a textured triangle, for which the draw list has
        // no call of its own.
        if (texture) list.AddImageQuad(TextureId(texture), center, previous, next, next, UvAt(center, min, max),
                                       UvAt(previous, min, max), UvAt(next, min, max), UvAt(next, min, max), color);
        else list.AddTriangleFilled(center, previous, next, color);
        previous = next;
    }
    list.Flags = flags;
}

// The whole sprite (or its flat colour) turned by `degrees` about the rectangle's centre; draw-list
// y grows downwards, so a positive angle turns it clockwise on screen.
void DrawTurned(ImDrawList& list, const ImVec2& min, const ImVec2& max, float degrees, ImU32 color, GLuint texture) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f, c = std::cos(a), s = std::sin(a);
    const ImVec2 center{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    auto turned = [&](float x, float y) {
        const float dx = x - center.x, dy = y - center.y;
        return ImVec2{center.x + dx * c - dy * s, center.y + dx * s + dy * c};
    };
    const ImVec2 a0 = turned(min.x, min.y), a1 = turned(max.x, min.y), a2 = turned(max.x, max.y), a3 = turned(min.x, max.y);
    // Each corner keeps the texture coordinate it had before the turn: a0 was the upper left,
    // which is (0, 1) because v runs up.
    if (texture) list.AddImageQuad(TextureId(texture), a0, a1, a2, a3, ImVec2(0, 1), ImVec2(1, 1), ImVec2(1, 0), ImVec2(0, 0), color);
    else list.AddQuadFilled(a0, a1, a2, a3, color);
}

}  // namespace

std::array<UiTreeDrawer::SliceQuad, 9> UiTreeDrawer::NineSlice(float minX, float minY, float maxX, float maxY, float slice,
                                                              float corner) {
    // Capped at half of each side so that opposite corners meet instead of overlapping: 30 in a 40
    // x 100 rectangle becomes 20, leaving the middle column with no width. Negative sizes become
    // 0.
    corner = std::max(0.0f, std::min({corner, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f}));
    const float xs[4] = {minX, minX + corner, maxX - corner, maxX};
    const float ys[4] = {minY, minY + corner, maxY - corner, maxY};
    const float us[4] = {0, slice, 1 - slice, 1};
    // Rows go down the screen while v goes up, so the first row starts at v = 1.
    const float vs[4] = {1, 1 - slice, slice, 0};
    std::array<SliceQuad, 9> quads{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            quads[row * 3 + column] = {xs[column], ys[row], xs[column + 1], ys[row + 1],
                                       us[column], vs[row], us[column + 1], vs[row + 1]};
    return quads;
}

void UiTreeDrawer::Draw(const UiTree& tree, const UiContext& ui, ImDrawList& list, float screenHeight) {
    const Button* focused = UiFocus::Focused();
    const UiElement* focusedElement = nullptr;
    for (const UiElement& e : tree.Elements()) {
        // Stays null when the focused button is not among the elements, and then no frame is
        // drawn.
        if (focused && e.object == focused->GetGameObject()) focusedElement = &e;
        if (const Image* image = e.object->GetComponent<Image>(); image && image->Enabled()) {
            // The pressed shade reaches only an image on the button's own object, not images on
            // its children.
            const Button* button = e.object->GetComponent<Button>();
            DrawImage(list, *image, e.screen, screenHeight, e.scale, button && button->IsHeld());
        }
        if (const Polyline* line = e.object->GetComponent<Polyline>(); line && line->Enabled())
            DrawPolyline(list, *line, e.screen, screenHeight, e.scale);
        if (const Text* text = e.object->GetComponent<Text>(); text && text->Enabled() && !text->text.empty())
            DrawText(list, ui, text->text, static_cast<float>(text->fontSize) * e.scale, Color(text->color, text->alpha),
                     text->alignment, text->wrap, e.screen, screenHeight);
    }
    // The keyboard's and controller's focus: a frame above everything, so no child hides it.
    if (focusedElement) {
        // Sizes are canvas units times the element's scale: at scale 2 the frame lies 6 pixels
        // outside the button and is 8 pixels thick.
        const float pad = 3.0f * focusedElement->scale;
        const ImVec2 min = TopLeft(focusedElement->screen, screenHeight), max = BottomRight(focusedElement->screen, screenHeight);
        list.AddRect({min.x - pad, min.y - pad}, {max.x + pad, max.y + pad}, IM_COL32(255, 214, 0, 255), 6.0f * focusedElement->scale,
                     0, 4.0f * focusedElement->scale);
    }
}

void UiTreeDrawer::DrawImage(ImDrawList& list, const Image& image, const UiRect& rect, float screenHeight, float scale,
                             bool pressed) {
    // Empty rectangles must stop here, because the texture coordinates further down are divided by
    // the width and height.
    if (image.alpha <= 0 || rect.width <= 0 || rect.height <= 0) return;
    // Only the tint is darkened; alpha stays, so a held button does not turn more transparent.
    const Vec3 tint = pressed ? image.color * kPressedShade : image.color;
    const ImU32 color = Packed(Color(tint, image.alpha));
    UiRect shown = rect;
    float fill = image.type == ImageType::Filled ? image.FillAmount() : 1.0f;
    if (fill <= 0) return;
    const GLuint texture = SpriteTexture(image.sprite);
    if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
        // A full circle is the whole rectangle, so it falls through to the single-rectangle
        // drawing below.
        if (fill < 1) {
            DrawRadial(list, TopLeft(rect, screenHeight), BottomRight(rect, screenHeight), fill, color, texture);
            return;
        }
    } else if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Vertical) {
        // The origin is the lower left corner, so shrinking the height fills from the bottom up,
        // and shrinking the width below fills from the left.
        shown.height *= fill;
    } else if (image.type == ImageType::Filled) {
        shown.width *= fill;
    }
    ImVec2 min = TopLeft(shown, screenHeight), max = BottomRight(shown, screenHeight);
    // Slicing comes before rotation, so a sliced image with a texture is drawn unturned. The cap
    // of 0.5 keeps the borders from crossing in the texture.
    if (texture && image.type == ImageType::Simple && image.slice > 0) {
        for (const SliceQuad& q : NineSlice(min.x, min.y, max.x, max.y, std::min(image.slice, 0.5f), image.sliceSize * scale))
            list.AddImage(TextureId(texture), ImVec2(q.x0, q.y0), ImVec2(q.x1, q.y1), ImVec2(q.u0, q.v0), ImVec2(q.u1, q.v1),
                          color);
        return;
    }
    if (image.rotation != 0 && image.type == ImageType::Simple) {
        DrawTurned(list, min, max, image.rotation, color, texture);
        return;
    }
    if (texture) {
        // Textures are stored bottom row first; the visible part is the filled part.
        float u = shown.width / rect.width, v = shown.height / rect.height;
        // The texture is cropped, not squeezed: a horizontal fill of 0.25 gives u = 0.25 and v =
        // 1, the left quarter of the picture.
        list.AddImage(TextureId(texture), min, max, ImVec2(0, v), ImVec2(u, 0), color);
        return;
    }
    list.AddRectFilled(min, max, color);
}

void UiTreeDrawer::DrawPolyline(ImDrawList& list, const Polyline& line, const UiRect& rect, float screenHeight, float scale) {
    const int count = static_cast<int>(line.points.size());
    if (line.alpha <= 0 || rect.width <= 0 || rect.height <= 0 || count < 2) return;
    const ImU32 color = Packed(Color(line.color, line.alpha));
    const float turn = line.rotation * kDegToRad;
    const float cosine = std::cos(turn), sine = std::sin(turn);
    const float centreX = rect.x + rect.width * 0.5f, centreY = rect.y + rect.height * 0.5f;
    // The draw list's own path buffer holds the points: it keeps its size from frame to frame.
    list.PathClear();
    for (const Vec2& p : line.points) {
        // Points are fractions of the rectangle, with (0.5, 0.5) at its centre, the pivot of the
        // turn.
        const float dx = (p.x - 0.5f) * rect.width, dy = (p.y - 0.5f) * rect.height;  // y up
        // Positive angles turn clockwise on screen: at 90 degrees, dx = 10 and dy = 0 land 10
        // pixels below the centre.
        const float x = centreX + dx * cosine + dy * sine, y = centreY - dx * sine + dy * cosine;
        list.PathLineTo(ImVec2(x, screenHeight - y));
    }
    // The last argument intersects this with the clip already in force; the pop at the end must
    // match it.
    list.PushClipRect(TopLeft(rect, screenHeight), BottomRight(rect, screenHeight), true);
    if (line.filled) {
        // The fan's vertices straight into the list: its triangle calls would reuse the path
        // that holds the points.
        const ImVec2* points = list._Path.Data;
        // Shapes share the font atlas texture, and sampling its white pixel leaves the vertex
        // colour unchanged.
        const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        // The writes below are unchecked and must match this reservation exactly. Five points take
        // 5 vertices and 9 indices, for the triangles 0-1-2, 0-2-3 and 0-3-4.
        list.PrimReserve((count - 2) * 3, count);
        // Read after the reservation, which may restart the numbering, and before the vertex
        // writes, which advance it.
        const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
        for (int i = 0; i < count; ++i) list.PrimWriteVtx(points[i], white, color);
        // Every triangle starts at the first point, so the fill matches the outline for convex
        // shapes; a concave one can be covered beyond its edge.
        for (int i = 2; i < count; ++i) {
            list.PrimWriteIdx(first);
            list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i - 1));
            list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
        }
        if (line.outline > 0)
            list.PathStroke(Packed(Color(line.outlineColor, line.alpha)), ImDrawFlags_Closed, std::max(line.outline * scale, 1.0f));
        // PathStroke empties the path itself, but without an outline the points would remain and
        // join the next path built in this list.
        list.PathClear();
    } else {
        // At least one pixel wide, so a small canvas scale does not make the line vanish.
        list.PathStroke(color, line.closed ? ImDrawFlags_Closed : 0, std::max(line.width * scale, 1.0f));
    }
    list.PopClipRect();
}

void UiTreeDrawer::DrawText(ImDrawList& list, const UiContext& ui, std::string_view text, float pixels, const Color& color,
                            TextAnchor anchor, bool wrap, const UiRect& rect, float screenHeight) {
    if (text.empty() || pixels <= 0 || color.a <= 0) return;
    ImFont* font = ui.FontFor(pixels);
    // The word-wrap call wants a factor relative to the font's own size, whereas measuring and
    // drawing take pixels.
    const float scale = pixels / font->FontSize;
    const float wrapWidth = wrap && rect.width > 0 ? rect.width : 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // The anchor counts in rows of three: value 5 gives column 2 and row 1, the middle right.
    const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;     // 0 top, 1 middle, 2 bottom

    // Two passes over the lines: count them for the vertical placement, then draw.
    auto forEachLine = [&](auto&& visit) {
        for (const char* s = begin; s < end;) {
            const char* paragraphEnd = std::find(s, end, '\n');
            // Runs at least once per paragraph, so an empty one between two newlines still takes
            // up a line.
            do {
                const char* lineEnd =
                    wrapWidth > 0 ? font->CalcWordWrapPositionA(scale, s, paragraphEnd, wrapWidth) : paragraphEnd;
                // Takes at least one character byte; with no progress the loop would never end.
                if (lineEnd == s && s < paragraphEnd) ++lineEnd;  // a word wider than the box
                visit(s, lineEnd);
                // Spaces at the break are skipped, so the next line starts flush with its edge.
                s = lineEnd;
                while (s < paragraphEnd && *s == ' ') ++s;
            } while (s < paragraphEnd);
            // Steps over the newline. One at the very end of the text adds no further line, since
            // s then equals end.
            s = paragraphEnd + 1;
            if (paragraphEnd == end) break;
        }
    };
    int lines = 0;
    forEachLine([&](const char*, const char*) { ++lines; });
    const float lineHeight = pixels;
    const float blockHeight = lineHeight * lines;
    const ImVec2 topLeft = TopLeft(rect, screenHeight);
    // Three 20 pixel lines centred in a 100 pixel box start 20 below its top. A block taller than
    // the box gets a negative offset and sticks out equally above and below.
    float y = topLeft.y + (row == 0 ? 0 : row == 1 ? (rect.height - blockHeight) * 0.5f : rect.height - blockHeight);
    const ImU32 packed = Packed(color);
    forEachLine([&](const char* s, const char* e) {
        // Measured line by line, so each is centred or right-aligned on its own.
        float width = font->CalcTextSizeA(pixels, FLT_MAX, 0, s, e).x;
        float x = topLeft.x + (column == 0 ? 0 : column == 1 ? (rect.width - width) * 0.5f : rect.width - width);
        // Whole pixel positions keep the glyphs sharp; y itself stays unrounded, so rounding does
        // not add up over the lines.
        list.AddText(font, pixels, ImVec2(std::floor(x), std::floor(y)), packed, s, e);
        y += lineHeight;
    });
}

}  // namespace engine
