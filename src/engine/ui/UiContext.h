#pragma once
#include <array>
#include <filesystem>

struct ImDrawData;
struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

// Our Dear ImGui context: its draw lists are where the UI is drawn, and its font atlas holds
// DejaVu Sans at the few pixel sizes the UI's texts come near (20 to 72 at 1280x720, half as
// much again on a phone's screen), each drawn from the nearest size above. Only the draw lists
// are used, never ImGui's windows or widgets. Works without GL too: the atlas is built on the
// CPU, alpha only; a renderer uploads it and frees the pixels, and a renderer that lost its
// context builds it again from the font file.
class UiContext {
public:
    static constexpr std::array<float, 5> kFontSizes = {20, 30, 48, 72, 108};
    // Latin-1 and the punctuation texts use; any other character draws as U+FFFD.
    static constexpr unsigned short kGlyphRanges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x20AC, 0x20AC, 0xFFFD, 0xFFFD, 0};

    explicit UiContext(const std::filesystem::path& assetDir);
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    // The TrueType font: assets/fonts/DejaVuSans.ttf, else the system's (fonts-dejavu-core);
    // empty when neither is there.
    static std::filesystem::path FindFont(const std::filesystem::path& assetDir);
    const std::filesystem::path& FontFile() const { return fontFile_; }

    void BeginFrame(int width, int height, float deltaSeconds);
    ImDrawList& Background();  // the scene's UI
    ImDrawList& Foreground();  // overlays above it
    // The frame's draw data, valid until the next BeginFrame.
    ImDrawData* EndFrame();

    // The atlas font nearest to `pixels` from above (or the largest).
    ImFont* FontFor(float pixels) const;
    bool HasTrueTypeFont() const { return trueType_; }
    // The atlas as one byte of coverage per pixel, for the renderer to upload (built again
    // when its pixels were freed); the renderer stores its texture here, then frees the pixels.
    void AtlasAlpha(unsigned char*& pixels, int& width, int& height);
    void SetAtlasTexture(void* textureId);
    void FreeAtlasPixels();
    bool HasAtlasPixels() const;

private:
    void BuildAtlas();

    ImGuiContext* context_ = nullptr;
    std::filesystem::path fontFile_;
    std::array<ImFont*, kFontSizes.size()> fonts_{};
    bool trueType_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
