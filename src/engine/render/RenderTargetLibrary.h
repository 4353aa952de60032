#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/render/GlApi.h"

namespace engine {

// The named render targets cameras draw into (Camera::targetTexture) and UI images show by
// the same name as their sprite: the minimap's camera fills "MiniMap", the HUD shows it.
class RenderTargetLibrary {
public:
    // A map shown a few hundred pixels wide on the HUD needs no more.
    static constexpr int kDefaultSize = 256;

    struct Target {
        GLuint framebuffer = 0;
        GLuint colorTexture = 0;
        GLuint depthBuffer = 0;
        int width = 0;
        int height = 0;
        bool drawn = false;  // holds a picture (a new target holds whatever memory held)
    };

    // The target of that name, made on first use.
    static Target& Get(std::string_view name);
    // The colour texture of a target made so far, 0 when there is none.
    static GLuint TextureOf(std::string_view name);
    // Deletes every target (the GL context is about to go).
    static void Release();
    // Forgets every target without deleting it: its context is gone. Done by itself when a
    // new context is loaded; each target is made again on use.
    static void Forget();

private:
    static void ForgetIfContextChanged();
    static unsigned& Context();
    static std::map<std::string, Target, std::less<>>& Targets();
};

}  // namespace engine
