/*
 * Finds the nearest other car in a straight corridor ahead of a given position. Watch fills a list
 * of references once, and each Ahead call walks that list, letting Distance measure one car at a
 * time and keeping the smallest result. A negative distance means "not in the way" throughout,
 * from Distance up to the caller. Cars that appear after Watch are not seen until it runs again.
 */
#include "game/autoplay/TrafficWatch.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/VehicleManagerController.h"

namespace game {

using engine::Vec3;

namespace {
constexpr const char* kTrafficTag = "Traffic";
constexpr float kKmhPerMs = 3.6f;
}  // namespace

void TrafficWatch::Watch(const engine::Scene& scene) {
    others_.clear();
    for (const auto& root : scene.Roots()) Collect(*root);
    if (const VehicleManagerController* manager = VehicleManagerController::current.Get())
        for (size_t i = 1; i < manager->vehicles.size(); ++i)  // entry 0 is the player's template
            if (manager->vehicles[i]) others_.push_back(manager->vehicles[i]);
}

// The top-most tagged object stands for the whole car; its children are its parts.
void TrafficWatch::Collect(const engine::GameObject& object) {
    // Returning at the first tagged object keeps a car with tagged parts from being listed once
    // per part.
    if (object.CompareTag(kTrafficTag)) {
        others_.emplace_back(const_cast<engine::GameObject*>(&object));
        return;
    }
    for (const auto& child : object.Children()) Collect(*child);
}

float TrafficWatch::Ahead(const Vec3& position, const Vec3& forward, float speedKmh,
                          const engine::GameObject* ignore) const {
    // Flattened to the ground plane, so a nose pitched up or down a slope doesn't shorten the
    // distances measured along it.
    const Vec3 nose = Vec3{forward.x, 0, forward.z}.Normalized();
    const float speed = std::max(speedKmh, 0.0f) / kKmhPerMs;
    // At 72 km/h the speed is 20 m/s, giving 7 + 30 + 400 / 8 = 87 m; at a standstill or in
    // reverse it is 7 m.
    const float length = kBaseLength + speed * kSecondsAhead + speed * speed / (2 * kPlannedBraking);
    float nearest = -1;
    for (const auto& ref : others_) {
        const engine::GameObject* other = ref.Get();
        if (!other || other == ignore || !other->ActiveInHierarchy()) continue;
        const float distance = Distance(*other, position, nose, length);
        if (distance >= 0 && (nearest < 0 || distance < nearest)) nearest = distance;
    }
    return nearest;
}

float TrafficWatch::Distance(const engine::GameObject& other, const Vec3& position, const Vec3& nose,
                             float length) const {
    const Vec3 offset = other.GetTransform().Position() - position;
    if (std::fabs(offset.y) > kLevelBand) return -1;
    const float ahead = offset.Dot(nose);
    // The horizontal direction square to the nose; its sign is irrelevant because only the
    // absolute value is tested.
    const float side = offset.Dot(Vec3{nose.z, 0, -nose.x});
    if (ahead <= 0 || ahead > length || std::fabs(side) > kCorridorHalfWidth + kOtherHalfWidth) return -1;
    return ahead;
}

}  // namespace game
