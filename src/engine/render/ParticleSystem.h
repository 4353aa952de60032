#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {

// Sparks, smoke, splashes, confetti and fireworks: particles simulated on the CPU in world
// space, drawn by the renderer as camera-facing glowing discs, all systems in one instanced
// draw. Emits `rate` a second while emitting, plus `burstCount` at once when enabled and then
// every `burstInterval` seconds (0: once). Particles leave along the object's up axis, opened
// by `spread` (0: a jet, 1: every direction), fall with `gravity`, slow with `drag`, and fade
// from the start colour and size to the end ones over their life. Storage is sized once for
// `maxParticles`, so a running system allocates nothing; the random stream is seeded, so a
// headless run is repeatable. With `unscaledTime` the particles run on real time, so they still
// fly under a dialog that holds the world still.
class ParticleSystem final : public Component {
    CC_COMPONENT(ParticleSystem)
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float life = 1;
    };

    void Reflect(FieldVisitor& v) override {
        v("emitting", emitting);
        v("rate", rate);
        v("burstCount", burstCount);
        v("burstInterval", burstInterval);
        v("lifetime", lifetime);
        v("speed", speed);
        v("spread", spread);
        v("gravity", gravity);
        v("drag", drag);
        v("startSize", startSize);
        v("endSize", endSize);
        v("startColor", startColor);
        v("endColor", endColor);
        v("startAlpha", startAlpha);
        v("maxParticles", maxParticles);
        v("unscaledTime", unscaledTime);
    }
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Sends out `count` particles now (bounded by the room left).
    void Emit(int count);
    void Clear() { particles_.clear(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // 0..1 through a particle's life: its size and colour there.
    float SizeAt(float t) const { return startSize + (endSize - startSize) * t; }
    Vec3 ColorAt(float t) const { return startColor + (endColor - startColor) * t; }

    bool emitting = true;
    float rate = 0;
    int burstCount = 0;
    float burstInterval = 0;
    float lifetime = 1.5f;
    float speed = 5;
    float spread = 0.3f;
    float gravity = 9.81f;
    float drag = 0.5f;
    float startSize = 0.3f;
    float endSize = 0.1f;
    Vec3 startColor = Vec3::One();
    Vec3 endColor = Vec3::One();
    float startAlpha = 1;
    int maxParticles = 256;
    bool unscaledTime = false;

private:
    float Random();  // 0..1
    Vec3 Direction();

    std::vector<Particle> particles_;
    float emitDebt_ = 0;
    float sinceBurst_ = 0;
    uint32_t seed_ = 12345;
};

}  // namespace engine
