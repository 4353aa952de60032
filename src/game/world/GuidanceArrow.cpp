/*
 * Points the arrow at a marker each LateUpdate, with Target keeping the last marker found to avoid
 * a scene search per frame.
 */
#include "game/world/GuidanceArrow.h"

#include "engine/math/Quat.h"
#include "engine/scene/Scene.h"
#include "game/world/DestinationMarker.h"

namespace game {

void GuidanceArrow::LateUpdate() {
    const DestinationMarker* marker = Target();
    if (!marker) return;
    engine::Vec3 way = marker->GetTransform().Position() - GetTransform().Position();
    // Dropping the height difference keeps the arrow level; a near-zero remainder has no direction
    // to normalize.
    way.y = 0;
    if (way.Length() < 0.01f) return;  // right above it: any heading will do
    GetTransform().SetRotation(engine::Quat::LookRotation(way.Normalized()));
}

DestinationMarker* GuidanceArrow::Target() {
    if (DestinationMarker* kept = target_.Get(); kept && kept->IsActiveAndEnabled()) return kept;
    const uint64_t epoch = GetScene()->StructureEpoch();
    if (epoch == searchedAt_) return nullptr;
    markers_.clear();
    GetScene()->FindAllActive(markers_);
    const engine::Vec3 here = GetTransform().Position();
    DestinationMarker* nearest = nullptr;
    float best = 0;
    for (DestinationMarker* m : markers_) {
        const float d = (m->GetTransform().Position() - here).Length();
        // The first marker is taken whatever best holds, and a tie keeps the earlier one.
        if (!nearest || d < best) nearest = m, best = d;
    }
    target_.Reset(nearest);
    // Only a fruitless search records its epoch; a hit resets it.
    searchedAt_ = nearest ? 0 : epoch;
    return nearest;
}

}  // namespace game
