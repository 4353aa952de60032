/*
 * Opens an SDL window with a GL context and loads the GL entry points through SDL, giving back
 * either a complete window or null with an error text. Options are adapted to the device, then the
 * driver is chosen, SDL started, and window, context and entry points made in that order, each
 * needing the one before. The GL flavour and vsync choice are kept so that RecreateContext can ask
 * for the same again. The table behind Gl() is shared state, so RecreateContext and the destructor
 * mark it unloaded before deleting a context.
 */
#include "engine/app/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/GlApi.h"

namespace engine {

namespace {

void* LoadGlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// SDL reads these attributes when a window or context is created, so this must run before either.
// It asks for ES 3.0 or core 3.3.
void RequestContext(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

bool Window::HasDisplay() {
#ifdef __ANDROID__
    return true;   // the activity's surface is always there
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
#endif
}

namespace {
WindowOptions ForThisDevice(WindowOptions options) {
#ifdef __ANDROID__
    options.gles = true;   // a phone has OpenGL ES only, and no offscreen driver
    options.offscreen = false;
#endif
    return options;
}
}  // namespace

void Window::ChooseDriver(const WindowOptions& requested) {
    if (!ForThisDevice(requested).offscreen) return;
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Written only if it differs, so when this was called beforehand the call from Open leaves the
    // hint untouched.
    if (!driver || std::strcmp(driver, "offscreen") != 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

std::unique_ptr<Window> Window::Open(const WindowOptions& requested, std::string& error) {
    const WindowOptions options = ForThisDevice(requested);
    ChooseDriver(options);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Made only after SDL has started, as the destructor stops the same subsystems: from here each
    // early return cleans up whatever exists so far.
    std::unique_ptr<Window> w(new Window());
    w->gles_ = options.gles;
    w->offscreen_ = options.offscreen;
    RequestContext(options.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string(options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + SDL_GetError();
        return nullptr;
    }
    // An offscreen window does not wait for vsync, whatever was asked.
    w->vsync_ = options.vsync && !options.offscreen;
    SDL_GL_SetSwapInterval(w->vsync_ ? 1 : 0);
    Gl().gles = options.gles;
    if (!Gl().Load(&LoadGlProc)) {
        error = "OpenGL: the context lacks entry points the renderer needs";
        return nullptr;
    }
    return w;
}

bool Window::ContextLost() const {
    // The current context is per thread, so ask on the thread that draws. The last test makes the
    // context current again and takes a failure as its loss.
    return !context_ || SDL_GL_GetCurrentContext() != context_ || SDL_GL_MakeCurrent(window_, context_) != 0;
}

bool Window::RecreateContext(std::string& error) {
    Gl().loaded = false;
    if (context_) SDL_GL_DeleteContext(context_);
    RequestContext(gles_);
    // A failure leaves context_ null, so ContextLost stays true and a later call skips the
    // deletion and tries again.
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string(gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
    if (!Gl().Load(&LoadGlProc)) {
        error = "OpenGL: the new context lacks entry points the renderer needs";
        return false;
    }
    return true;
}

Window::~Window() {
    if (context_) {
        Gl().loaded = false;  // nothing may call into a context that is gone
        SDL_GL_DeleteContext(context_);
    }
    // The window goes after its context, and SDL's video after both.
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int Window::WindowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::WindowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

std::string Window::Describe() const {
    auto text = [](GLenum what) {
        // GetString may answer null, which std::string must not be built from.
        const GLubyte* s = Gl().GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace engine
