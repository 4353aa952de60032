#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The driver's look down the road: the traffic cars (objects tagged "Traffic") and the chase
// vehicles of the scene, and which of them stands in a corridor ahead of the car, 3 m wide and
// longer the faster the car goes.
class TrafficWatch {
public:
    static constexpr float kCorridorHalfWidth = 1.5f;  // metres
    static constexpr float kOtherHalfWidth = 1.0f;     // metres of a car beside its centre
    static constexpr float kBaseLength = 7;            // metres ahead even at a standstill
    static constexpr float kSecondsAhead = 1.5f;
    static constexpr float kPlannedBraking = 4;        // m/s²
    static constexpr float kLevelBand = 3;             // metres up or down: a bridge is not the road

    // Collects the scene's traffic once; the chase vehicles come from the vehicle manager.
    void Watch(const engine::Scene& scene);
    // The distance to the nearest thing in the corridor, or a negative number when it is clear.
    // `ignore` (the vehicle being rammed) does not count.
    float Ahead(const engine::Vec3& position, const engine::Vec3& forward, float speedKmh,
                const engine::GameObject* ignore = nullptr) const;
    size_t Count() const { return others_.size(); }

private:
    void Collect(const engine::GameObject& object);
    float Distance(const engine::GameObject& other, const engine::Vec3& position, const engine::Vec3& nose,
                   float length) const;

    std::vector<engine::Ref<engine::GameObject>> others_;
};

}  // namespace game
