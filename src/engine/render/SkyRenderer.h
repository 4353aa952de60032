#pragma once
#include "engine/math/Pose.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// Paints the sky behind a perspective view: the horizon colour rising to a deeper blue, the
// sun's disc and glow towards the light. Drawn after the opaque surfaces, at the far plane, so
// only the pixels they left open are shaded. Release() drops the GL
// objects (context loss); the next Draw makes them again.
class SkyRenderer {
public:
    SkyRenderer() = default;
    ~SkyRenderer() { Release(); }
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    // Returns the number of draw calls made (0 or 1).
    int Draw(const Pose& eye, float fieldOfView, float aspect, const Vec3& horizon, const Vec3& toSun, const Vec3& sunColor);
    void Release();
    // The context is gone: forget the GL names without deleting them.
    void Forget() {
        program_.Forget();
        vertexArray_ = 0;
        ready_ = false;
    }

private:
    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLint forward_ = -1, right_ = -1, up_ = -1, horizon_ = -1, toSun_ = -1, sunColor_ = -1;
    bool ready_ = false;
};

}  // namespace engine
