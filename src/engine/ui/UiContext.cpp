#include "engine/ui/UiContext.h"

#include <imgui.h>

#include "engine/log/DebugLog.h"

namespace engine {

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
    std::filesystem::path font = FindFont(assetDir);
    if (!font.empty()) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        for (size_t i = 0; i < kFontSizes.size(); ++i)
            fonts_[i] = io.Fonts->AddFontFromFileTTF(font.string().c_str(), kFontSizes[i], &config);
        trueType_ = fonts_[0] != nullptr;
    }
    if (!trueType_) {
        DebugLog::Error("UI: no DejaVuSans.ttf (install fonts-dejavu-core); using the built-in bitmap font");
        io.Fonts->Clear();
        fonts_.fill(io.Fonts->AddFontDefault());
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // builds the atlas
    if (previous) ImGui::SetCurrentContext(previous);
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

void UiContext::AtlasPixels(unsigned char*& pixels, int& width, int& height) const {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
}

void UiContext::SetAtlasTexture(void* textureId) {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().Fonts->SetTexID(textureId);
}

}  // namespace engine
