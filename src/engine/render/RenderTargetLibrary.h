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
    static constexpr int kDefaultSize = 512;

    struct Target {
        GLuint framebuffer = 0;
        GLuint colorTexture = 0;
        GLuint depthBuffer = 0;
        int width = 0;
        int height = 0;
    };

    // The target of that name, made on first use.
    static const Target& Get(std::string_view name);
    // The colour texture of a target made so far, 0 when there is none.
    static GLuint TextureOf(std::string_view name);
    // Deletes every target (the GL context is about to go).
    static void Release();

private:
    static std::map<std::string, Target, std::less<>>& Targets();
};

}  // namespace engine
