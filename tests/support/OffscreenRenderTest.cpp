#include "support/OffscreenRenderTest.h"

#include "engine/render/FrameCapture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace support {

namespace {
// Mesa keeps allocations of its own until the process ends and unloads its driver before the
// leak check, which then cannot name them. What the driver allocates while the context is up
// is left out of the check; everything of ours still counts.
void PauseLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}
void ResumeLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}
}  // namespace

Rgb Picture::At(int x, int y) const {
    const uint8_t* p = rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2]};
}

int Picture::Count(int x0, int y0, int x1, int y1, bool (*test)(Rgb)) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(At(x, y));
    return n;
}

double Picture::MeanLuma(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += At(x, y).Luma();
    return sum / ((x1 - x0) * (y1 - y0));
}

void OffscreenRenderTest::OpenScene(const std::string& name, const std::string& json) {
    engine::DeviceInfo device = DefaultDevice();
    device.screenWidth = kWidth;
    device.screenHeight = kHeight;
    StartEngine(device);
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.gles = GetParam();
    options.offscreen = true;
    std::string error;
    PauseLeakCheck();
    leakCheckPaused_ = true;
    window_ = engine::Window::Open(options, error);
    ASSERT_TRUE(window_) << error;
    renderer_ = std::make_unique<engine::SceneRenderer>();
    uiRenderer_ = std::make_unique<engine::DrawListRenderer>();
    ASSERT_TRUE(renderer_->Initialize());
    ui_ = std::make_unique<engine::UiSystem>(assetDir_);
    ASSERT_TRUE(uiRenderer_->Initialize(ui_->Context()));
    LoadScene(name, json);
    RunFrames(2);
}

void OffscreenRenderTest::TearDown() {
    // GL objects (and the textures the renderer holds) first, then their context.
    uiRenderer_.reset();
    renderer_.reset();
    ui_.reset();
    window_.reset();
    if (leakCheckPaused_) ResumeLeakCheck();
    EngineTest::TearDown();
}

Picture OffscreenRenderTest::Frame() {
    renderer_->Render(Current(), kWidth, kHeight, 0);
    uiRenderer_->Render(ui_->Draw(&Current(), kWidth, kHeight, 1.0f / 60), kWidth, kHeight);
    return Picture(engine::FrameCapture::ReadScreen(kWidth, kHeight), kWidth);
}

}  // namespace support
