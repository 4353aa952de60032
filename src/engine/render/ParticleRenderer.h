#pragma once
#include <vector>

#include "engine/math/Pose.h"
#include "engine/render/GlApi.h"
#include "engine/render/Mat4.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class ParticleSystem;

// Draws every particle of the given systems in one instanced call: a quad per particle facing
// the camera, its centre, size and colour from a per-instance buffer refilled each frame,
// blended additively without writing depth. Release() drops the GL objects (context loss);
// the next Draw makes them again.
class ParticleRenderer {
public:
    static constexpr int kMaxParticles = 4096;

    ParticleRenderer() = default;
    ~ParticleRenderer() { Release(); }
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Returns the number of draw calls made (0 or 1).
    int Draw(const std::vector<ParticleSystem*>& systems, const Mat4& viewProjection, const Pose& eye);
    void Release();
    // The context is gone: forget the GL names without deleting them.
    void Forget() {
        program_.Forget();
        vertexArray_ = quadBuffer_ = indexBuffer_ = instanceBuffer_ = 0;
        ready_ = false;
    }

private:
    bool Prepare();

    ShaderProgram program_;
    GLuint vertexArray_ = 0, quadBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
    GLint viewProjection_ = -1, right_ = -1, up_ = -1;
    std::vector<float> instances_;  // 8 floats a particle: centre, size, colour and alpha
    bool ready_ = false;
};

}  // namespace engine
