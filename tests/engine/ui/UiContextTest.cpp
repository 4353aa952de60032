/*
 * Tests the font side of the UI context: finding the font file among the assets, the glyphs
 * available, the choice of atlas size for a wanted text size, and rebuilding the atlas pixels
 * after they were freed. Each test makes its own UiContext from the asset folder and looks at the
 * Dear ImGui fonts it hands out.
 */
#include "engine/ui/UiContext.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace {

using engine::UiContext;

TEST(UiContextTest, TheFontComesFromTheAssets) {
    EXPECT_EQ(UiContext::FindFont(CITYCAB_ASSET_DIR), std::filesystem::path(CITYCAB_ASSET_DIR) / "fonts" / "DejaVuSans.ttf");
    UiContext ui(CITYCAB_ASSET_DIR);
    EXPECT_TRUE(ui.HasTrueTypeFont());
}

TEST(UiContextTest, CharactersBeyondTheAtlasDrawAsTheReplacementGlyph) {
    UiContext ui(CITYCAB_ASSET_DIR);
    ImFont* font = ui.FontFor(26);
    // The replacement glyph is the font's fallback, drawn from U+FFFD, not a question mark.
    const ImFontGlyph* replacement = font->FallbackGlyph;
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, font->FindGlyphNoFallback('?'));
    EXPECT_GT(replacement->X1 - replacement->X0, 0.5f * font->FontSize) << "the wide diamond";
    struct Case {
        ImWchar c;
        bool own;
    };
    // FindGlyph returns the fallback glyph for a character the font does not hold, so comparing
    // pointers tells the two apart. Accented Latin, the ellipsis and the euro sign have glyphs of
    // their own; the Chinese and the Cyrillic character do not.
    for (Case k : {Case{'A', true}, Case{0x00E9, true}, Case{0x2026, true}, Case{0x20AC, true}, Case{0x4E2D, false},
                   Case{0x0416, false}}) {
        const ImFontGlyph* glyph = font->FindGlyph(k.c);
        EXPECT_EQ(glyph == replacement, !k.own) << "U+" << std::hex << k.c;
    }
}

TEST(UiContextTest, EachTextSizeDrawsFromTheNearestSizeAbove) {
    UiContext ui(CITYCAB_ASSET_DIR);
    struct Case {
        float pixels, atlasSize;
    };
    // A size between two steps takes the larger one, so 26 px draws from 30, and an exact match
    // such as 20 or 72 is used as it is. Beyond the largest step there is nothing above, so 300 px
    // falls back to 108.
    for (Case k : {Case{13, 20}, Case{20, 20}, Case{26, 30}, Case{44, 48}, Case{60, 72}, Case{72, 72}, Case{100, 108},
                   Case{300, 108}})
        EXPECT_EQ(ui.FontFor(k.pixels)->FontSize, k.atlasSize) << k.pixels << " px";
}

TEST(UiContextTest, FreedPixelsAreBuiltAgainTheSame) {
    UiContext ui(CITYCAB_ASSET_DIR);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ui.AtlasAlpha(pixels, width, height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_LE(width * height, 2048 * 1024) << "one byte a texel, a few sizes";
    // The pixels are copied because the pointer refers to the context's own memory, which must not
    // be read once it has been freed.
    std::vector<unsigned char> before(pixels, pixels + width * height);
    ui.FreeAtlasPixels();
    EXPECT_FALSE(ui.HasAtlasPixels());
    // Asking for the pixels again is what rebuilds them, and it sets the pointer anew for the
    // comparison below.
    ui.AtlasAlpha(pixels, width, height);
    ASSERT_TRUE(ui.HasAtlasPixels());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), pixels));
    EXPECT_NE(ui.FontFor(26)->FindGlyphNoFallback('A'), nullptr) << "the fonts are usable after the rebuild";
}

}  // namespace
