/*
 * Loads PNG textures by name into GL and remembers them, along with two side tables kept sorted by
 * texture number: which textures have an opaque area and which already have mipmaps. A lookup goes
 * through the name table first, then Load reads and flips the image and Upload creates the texture
 * without mipmaps; SurfaceTextureOf adds those later, once. The tables are function-local statics
 * tied to one GL context, so lookups by name compare context numbers before trusting them.
 */
#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <cstring>

#include "engine/app/Engine.h"
#include "engine/render/OpaqueInterior.h"
#include "engine/render/PngReader.h"
#include "engine/scene/AssetPath.h"

namespace engine {

// The transparent std::less<> lets find take a string_view without building a std::string for each
// lookup.
std::map<std::string, GLuint, std::less<>>& TextureLibrary::Textures() {
    static std::map<std::string, GLuint, std::less<>> textures;
    return textures;
}

unsigned& TextureLibrary::Context() {
    static unsigned context = 0;
    return context;
}

// Texture numbers mean nothing outside the context that made them, and a new context may hand out
// the same numbers again. So the tables are emptied without any GL delete, and the new context
// number is stored for the next comparison.
void TextureLibrary::ForgetIfContextChanged() {
    if (Context() == Gl().context) return;
    Forget();
    Context() = Gl().context;
}

void TextureLibrary::Forget() {
    Textures().clear();
    OpaqueTextures().clear();
    MipmappedTextures().clear();
}

std::vector<TextureLibrary::OpaqueEntry>& TextureLibrary::OpaqueTextures() {
    static std::vector<OpaqueEntry> opaque;
    return opaque;
}

std::vector<GLuint>& TextureLibrary::MipmappedTextures() {
    static std::vector<GLuint> mipmapped;
    return mipmapped;
}

// Binary search, which relies on the list staying sorted by texture. On false, `area` is left as
// the caller had it.
bool TextureLibrary::OpaqueArea(GLuint texture, UvRect& area) {
    const auto& opaque = OpaqueTextures();
    auto it = std::lower_bound(opaque.begin(), opaque.end(), texture, [](const OpaqueEntry& e, GLuint t) { return e.texture < t; });
    if (!texture || it == opaque.end() || it->texture != texture) return false;
    area = it->area;
    return true;
}

// Exact float comparison works here: an interior reaching every edge gives 0 / w = 0 and w / w = 1
// without rounding.
bool TextureLibrary::IsOpaque(GLuint texture) {
    UvRect area;
    return OpaqueArea(texture, area) && area.u0 == 0 && area.v0 == 0 && area.u1 == 1 && area.v1 == 1;
}

GLuint TextureLibrary::TextureOf(std::string_view name) {
    if (!Gl().loaded || name.empty()) return 0;
    ForgetIfContextChanged();
    auto& textures = Textures();
    // Looked up here before the engine is needed, so a name already loaded is answered even when
    // no engine is running. A miss without an engine returns 0 and is not stored, so the name can
    // still load later.
    if (auto it = textures.find(name); it != textures.end()) return it->second;
    Engine* engine = Engine::Current();
    return engine ? TextureOf(name, engine->Options().assetDir) : 0;
}

GLuint TextureLibrary::TextureOf(std::string_view name, const std::filesystem::path& assetDir) {
    if (!Gl().loaded || name.empty()) return 0;
    ForgetIfContextChanged();
    auto& textures = Textures();
    if (auto it = textures.find(name); it != textures.end()) return it->second;
    GLuint texture = Load(name, assetDir);
    // A failed load is stored too, as 0; that keeps a missing file from being read again on each
    // request.
    textures.emplace(std::string(name), texture);
    return texture;
}

GLuint TextureLibrary::SurfaceTextureOf(std::string_view name) {
    const GLuint texture = TextureOf(name);
    auto& mipmapped = MipmappedTextures();
    // Searched only after TextureOf, which may empty this list when the context has changed. The
    // position found is also where the insert below keeps the list sorted.
    const auto at = std::lower_bound(mipmapped.begin(), mipmapped.end(), texture);
    if (!texture || (at != mipmapped.end() && *at == texture)) return texture;
    auto& gl = Gl();
    gl.BindTexture(GL_TEXTURE_2D, texture);
    AddMipmaps();
    mipmapped.insert(at, texture);
    return texture;
}

GLuint TextureLibrary::Load(std::string_view name, const std::filesystem::path& assetDir) {
    PngReader::Image image;
    const std::filesystem::path file = AssetPath::Named(assetDir, "textures", name, ".png");
    // An empty path means the name was refused, and no read is attempted.
    if (file.empty() || !PngReader::Read(file, image)) return 0;
    return Upload(image, false);
}

// Trilinear on the bound texture: distant roads and facades fade into their averages instead
// of shimmering.
void TextureLibrary::AddMipmaps() {
    auto& gl = Gl();
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

GLuint TextureLibrary::Upload(const PngReader::Image& image, bool mipmaps) {
    // GL's first row is v = 0, the bottom of a face: flip so the picture stands upright.
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(image.rgba.size());
    // In an image 4 rows high, row 0 of the copy takes source row 3 and row 3 takes source row 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&flipped[y * rowBytes], &image.rgba[(image.height - 1 - y) * rowBytes], rowBytes);
    auto& gl = Gl();
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Repeating, so the scrolling surfaces and tiled roads wrap.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Has to follow both the pixel upload, from which the mipmaps are built, and the plain
    // GL_LINEAR filter set above, which would otherwise replace the trilinear one.
    if (mipmaps) {
        AddMipmaps();
        auto& mipmapped = MipmappedTextures();
        mipmapped.insert(std::upper_bound(mipmapped.begin(), mipmapped.end(), texture), texture);
    }
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (const PixelRect interior = OpaqueInterior::Find(image); !interior.Empty()) {
        // Image rows go down, texture rows up.
        const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
        // The y bounds swap as they flip: in an image 100 high, an interior from y0 = 10 to y1 =
        // 60 becomes v0 = 0.4 and v1 = 0.9.
        const OpaqueEntry entry{texture, {interior.x0 / w, (image.height - interior.y1) / h, interior.x1 / w,
                                          (image.height - interior.y0) / h}};
        auto& list = OpaqueTextures();
        list.insert(std::upper_bound(list.begin(), list.end(), texture,
                                     [](GLuint t, const OpaqueEntry& e) { return t < e.texture; }),
                    entry);
    }
    return texture;
}

void TextureLibrary::Release() {
    auto& gl = Gl();
    // Comes before the deletes: numbers left from an earlier context could name unrelated textures
    // in the current one.
    ForgetIfContextChanged();
    for (auto& [name, texture] : Textures())
        if (texture && gl.loaded) gl.DeleteTextures(1, &texture);
    Textures().clear();
    OpaqueTextures().clear();
    MipmappedTextures().clear();
}

}  // namespace engine
