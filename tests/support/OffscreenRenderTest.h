#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Window.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

namespace support {

struct Rgb {
    int r, g, b;
    int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// One captured frame; x from the left, y from the top, like a PNG.
class Picture {
public:
    Picture(std::vector<uint8_t> rgba, int width) : rgba_(std::move(rgba)), width_(width) {}
    Rgb At(int x, int y) const;
    int Count(int x0, int y0, int x1, int y1, bool (*test)(Rgb)) const;
    double MeanLuma(int x0, int y0, int x1, int y1) const;

private:
    std::vector<uint8_t> rgba_;
    int width_;
};

// A headless engine with a real GL context (SDL's offscreen driver on Mesa), once on desktop
// GL 3.3 core and once on GLES 3.0 (the test parameter), and the scene and UI renderers on it.
class OffscreenRenderTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    // Opens the context and loads the scene; call from SetUp after writing any assets.
    void OpenScene(const std::string& name, const std::string& json);
    void TearDown() override;
    // Draws the scene and the UI and reads the screen back.
    Picture Frame();

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::DrawListRenderer> uiRenderer_;

private:
    bool leakCheckPaused_ = false;
};

}  // namespace support
