#include "engine/ui/UiContext.h"

#include <imgui.h>

#include "engine/log/DebugLog.h"

namespace engine {

namespace {
// ImGui's lookup tables run up to a font's highest code point: with U+FFFD among its glyphs they
// would cost some 390 KB a font instead of 50. The replacement glyph is kept under a control code
// that no text carries, as the font's fallback, so it still draws for every character beyond it.
void LowerReplacementGlyph(ImFont& font) {
    constexpr unsigned kReplacement = 0xFFFD, kStandIn = 0x0001;
    for (ImFontGlyph& glyph : font.Glyphs)
        if (glyph.Codepoint == kReplacement) {
            glyph.Codepoint = kStandIn;
            font.FallbackChar = static_cast<ImWchar>(kStandIn);
            font.BuildLookupTable();
            return;
        }
}
}  // namespace

std::filesystem::path UiContext::FindFont(const std::filesystem::path& assetDir) {
    const std::filesystem::path candidates[] = {
        assetDir / "fonts" / "DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    std::error_code ec;
    for (const auto& path : candidates)
        if (std::filesystem::is_regular_file(path, ec)) return path;
    return {};
}

UiContext::UiContext(const std::filesystem::path& assetDir) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    fontFile_ = FindFont(assetDir);
    BuildAtlas();
    if (!trueType_) DebugLog::Error("UI: no DejaVuSans.ttf (install fonts-dejavu-core); using the built-in bitmap font");
    if (previous) ImGui::SetCurrentContext(previous);
}

void UiContext::BuildAtlas() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    trueType_ = false;
    if (!fontFile_.empty()) {
        for (size_t i = 0; i < kFontSizes.size(); ++i) {
            ImFontConfig config;
            // Small sizes gain from sub-pixel placement; big ones are sharp without it.
            config.OversampleH = kFontSizes[i] <= 30 ? 2 : 1;
            config.OversampleV = 1;
            fonts_[i] = atlas.AddFontFromFileTTF(fontFile_.string().c_str(), kFontSizes[i], &config, kGlyphRanges);
        }
        trueType_ = fonts_[0] != nullptr;
    }
    if (!trueType_) {
        atlas.Clear();
        fonts_.fill(atlas.AddFontDefault());
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);  // builds the glyphs and their pixels
    for (ImFont* font : atlas.Fonts) LowerReplacementGlyph(*font);
    // The font files' bytes are only needed to build: a rebuild reads them again.
    atlas.ClearInputData();
}

UiContext::~UiContext() {
    if (context_) ImGui::DestroyContext(context_);
}

void UiContext::BeginFrame(int width, int height, float deltaSeconds) {
    ImGui::SetCurrentContext(context_);
    if (inFrame_) ImGui::EndFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1));
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    ImGui::NewFrame();
    inFrame_ = true;
}

ImDrawList& UiContext::Background() {
    ImGui::SetCurrentContext(context_);
    return *ImGui::GetBackgroundDrawList();
}

ImDrawList& UiContext::Foreground() {
    ImGui::SetCurrentContext(context_);
    return *ImGui::GetForegroundDrawList();
}

ImDrawData* UiContext::EndFrame() {
    ImGui::SetCurrentContext(context_);
    if (!inFrame_) return nullptr;
    ImGui::Render();
    inFrame_ = false;
    return ImGui::GetDrawData();
}

ImFont* UiContext::FontFor(float pixels) const {
    for (size_t i = 0; i < kFontSizes.size(); ++i)
        if (kFontSizes[i] >= pixels * 0.9f) return fonts_[i];
    return fonts_.back();
}

void UiContext::AtlasAlpha(unsigned char*& pixels, int& width, int& height) {
    ImGui::SetCurrentContext(context_);
    if (!HasAtlasPixels()) BuildAtlas();
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
}

bool UiContext::HasAtlasPixels() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().Fonts->TexPixelsAlpha8 != nullptr;
}

void UiContext::FreeAtlasPixels() {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().Fonts->ClearTexData();
}

void UiContext::SetAtlasTexture(void* textureId) {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().Fonts->SetTexID(textureId);
}

}  // namespace engine
