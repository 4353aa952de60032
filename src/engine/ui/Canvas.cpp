/*
 * Turns the device's screen size into the scale and area that UI layout works with, using 1280x720
 * when no engine is running.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/app/Engine.h"

namespace engine {

namespace {
Vec2 ScreenSize() {
    Engine* engine = Engine::Current();
    if (!engine) return {1280, 720};
    return {static_cast<float>(engine->Device().screenWidth), static_cast<float>(engine->Device().screenHeight)};
}
}  // namespace

float Canvas::ScaleFactor() const {
    if (!scaleWithScreen || referenceWidth <= 0 || referenceHeight <= 0) return 1;
    Vec2 screen = ScreenSize();
    // A 2400x1080 screen against 1280x720 gives min(1.875, 1.5) = 1.5, so CanvasRect is 1600x720.
    float scale = std::min(screen.x / referenceWidth, screen.y / referenceHeight);
    // A screen of zero size falls back to 1, which keeps CanvasRect from dividing by zero.
    return scale > 0 ? scale : 1;
}

UiRect Canvas::ScreenArea() {
    Vec2 screen = ScreenSize();
    return {0, 0, screen.x, screen.y};
}

UiRect Canvas::CanvasRect() const {
    Vec2 screen = ScreenSize();
    float scale = ScaleFactor();
    return {0, 0, screen.x / scale, screen.y / scale};
}

}  // namespace engine
