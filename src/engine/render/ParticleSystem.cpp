#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() { particles_.reserve(static_cast<size_t>(std::max(maxParticles, 1))); }

void ParticleSystem::OnEnable() {
    sinceBurst_ = 0;
    if (burstCount > 0) Emit(burstCount);
}

float ParticleSystem::Random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

// Up the object's Y axis, tilted by up to `spread` of a half turn in a random direction.
Vec3 ParticleSystem::Direction() {
    // Even over the cap: the cosine of the tilt is uniform between 1 and that of the widest tilt.
    const float cosWidest = std::cos(std::clamp(spread, 0.0f, 1.0f) * std::numbers::pi_v<float>);
    const float c = 1 - Random() * (1 - cosWidest), s = std::sqrt(std::max(0.0f, 1 - c * c));
    const float turn = 2 * std::numbers::pi_v<float> * Random();
    const Vec3 local{s * std::cos(turn), c, s * std::sin(turn)};
    return GetTransform().Rotation() * local;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;   // most frames of a steady stream: nothing due yet
    const Vec3 origin = GetTransform().Position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle& p = particles_.emplace_back();
        p.position = origin;
        p.velocity = Direction() * (speed * (0.6f + 0.4f * Random()));
        p.life = lifetime * (0.7f + 0.3f * Random());
    }
}

void ParticleSystem::Update() {
    const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (dt <= 0) return;
    const float slow = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= slow;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting) return;
    emitDebt_ += rate * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    sinceBurst_ += dt;
    if (burstCount > 0 && burstInterval > 0 && sinceBurst_ >= burstInterval) {
        sinceBurst_ -= burstInterval;
        Emit(burstCount);
    }
}

}  // namespace engine
