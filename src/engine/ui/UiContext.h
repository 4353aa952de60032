#pragma once
#include <array>
#include <filesystem>

struct ImDrawData;
struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

// Our Dear ImGui context: its draw lists are where the UI is drawn, and its font atlas holds
// DejaVu Sans at a few pixel sizes so that both small labels and big titles stay sharp. Only
// the draw lists are used, never ImGui's windows or widgets. Works without GL too: the atlas
// is built on the CPU, and a renderer uploads it when there is one.
class UiContext {
public:
    static constexpr std::array<float, 7> kFontSizes = {13, 18, 26, 36, 52, 76, 110};

    explicit UiContext(const std::filesystem::path& assetDir);
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    // The TrueType font: assets/fonts/DejaVuSans.ttf, else the system's (fonts-dejavu-core);
    // empty when neither is there.
    static std::filesystem::path FindFont(const std::filesystem::path& assetDir);

    void BeginFrame(int width, int height, float deltaSeconds);
    ImDrawList& Background();  // the scene's UI
    ImDrawList& Foreground();  // overlays above it
    // The frame's draw data, valid until the next BeginFrame.
    ImDrawData* EndFrame();

    // The atlas font nearest to `pixels` from above (or the largest).
    ImFont* FontFor(float pixels) const;
    bool HasTrueTypeFont() const { return trueType_; }
    // The atlas as RGBA pixels, for the renderer to upload; the renderer stores its texture here.
    void AtlasPixels(unsigned char*& pixels, int& width, int& height) const;
    void SetAtlasTexture(void* textureId);

private:
    ImGuiContext* context_ = nullptr;
    std::array<ImFont*, kFontSizes.size()> fonts_{};
    bool trueType_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
