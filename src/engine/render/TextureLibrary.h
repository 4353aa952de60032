#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/PngReader.h"

namespace engine {

// Image textures by asset name: "ui/timer_panel" is <asset dir>/textures/ui/timer_panel.png,
// read and uploaded on first use, then kept. A name that fails (missing file, a broken PNG)
// logs one error line once and answers 0 from then on, so its surface keeps its flat colour.
// Rows go up bottom first like the render targets', so v = 0 is the image's bottom and both
// kinds of texture are sampled the same way. A texture is sampled bilinear, as the UI draws it
// near its own size, until a 3D surface first asks for it: then it gets its mipmaps and is
// sampled trilinear from then on. A menu's first frame so builds neither the mip chains nor
// the trilinear samplers, which cost a software renderer the most to compile.
class TextureLibrary {
public:
    // The texture for `name`, 0 when it cannot be had or when no GL context is loaded
    // (headless runs never touch GL or the files). The asset dir is the running engine's.
    static GLuint TextureOf(std::string_view name);
    // The same, from an explicit asset dir.
    static GLuint TextureOf(std::string_view name, const std::filesystem::path& assetDir);
    // The same texture for a 3D surface: mipmapped, sampled trilinear.
    static GLuint SurfaceTextureOf(std::string_view name);
    // The part of a texture in texture coordinates (v = 0 at the bottom) that is opaque for a
    // bilinear sample, when it is one of ours with an opaque interior (OpaqueInterior): drawn
    // at full alpha, that part hides what is under it and needs no blending.
    struct UvRect {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    static bool OpaqueArea(GLuint texture, UvRect& area);
    // Whether every pixel of the texture is opaque.
    static bool IsOpaque(GLuint texture);
    // Deletes every texture and forgets every name (the GL context is about to go).
    static void Release();
    // Uploads a decoded image, with its mipmaps unless told otherwise (model files bring their
    // own images, all for 3D surfaces).
    static GLuint Upload(const PngReader::Image& image, bool mipmaps = true);
    // Forgets every texture without deleting it: its context is gone. Done by itself when a
    // new context is loaded; each texture is read and uploaded again on use.
    static void Forget();

private:
    static void ForgetIfContextChanged();
    static unsigned& Context();
    static GLuint Load(std::string_view name, const std::filesystem::path& assetDir);
    static std::map<std::string, GLuint, std::less<>>& Textures();
    struct OpaqueEntry {
        GLuint texture;
        UvRect area;
    };
    static std::vector<OpaqueEntry>& OpaqueTextures();  // sorted by texture
    static std::vector<GLuint>& MipmappedTextures();  // sorted
    static void AddMipmaps();
};

}  // namespace engine
