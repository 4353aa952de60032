#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// How to open the game's window.
struct WindowOptions {
    std::string title = "CityCab";
    int width = 1280;
    int height = 720;
    bool gles = false;       // OpenGL ES 3.0 instead of desktop OpenGL 3.3 core
    bool offscreen = false;  // SDL's offscreen video driver: a real GL context with no display
    bool vsync = true;
};

// The SDL window with its GL context, current on the calling thread, and the GL entry points
// loaded (engine::Gl()). Everything desktop-specific about windows lives here; a phone build
// gets its surface from the same SDL calls.
class Window {
public:
    // Null, with one error line in `error`, when SDL or the context cannot be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    // Sets SDL's video driver for these options, which Open does too: call it first when
    // another thread is about to use SDL, as SDL's hints must not change under it.
    static void ChooseDriver(const WindowOptions& options);
    // Whether an X11 or Wayland display is there to open a visible window on.
    static bool HasDisplay();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    // Whether the GL context is gone (a phone may take it while the app is in the background).
    bool ContextLost() const;
    // A new GL context on the same window, the entry points loaded again (Gl().context moves
    // on, so every owner of GL objects makes them anew); the old one is deleted first if it
    // is still there. False, with one error line in `error`, when none can be had.
    bool RecreateContext(std::string& error);
    // Size in pixels of what GL draws into, and of the window in screen units (differ on
    // high-density displays).
    int DrawableWidth() const;
    int DrawableHeight() const;
    int WindowWidth() const;
    int WindowHeight() const;
    bool IsGles() const { return gles_; }
    bool IsOffscreen() const { return offscreen_; }
    // The context's renderer and version, e.g. "llvmpipe (LLVM 15), OpenGL ES 3.2 Mesa".
    std::string Describe() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool offscreen_ = false;
    bool vsync_ = true;
};

}  // namespace engine
