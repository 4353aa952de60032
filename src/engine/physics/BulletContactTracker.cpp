/*
 * Boils the contact manifolds of one Step down to a single state per body pair and reports how
 * that state differs from the Step before. Collect runs after each sub-step and only appends raw
 * sightings; FinishStep sorts and merges them, walks the old and new pair lists together, then
 * swaps the two. Both lists must stay sorted by pair key, since the binary search and the walk
 * depend on it. The velocities come from BulletBody, so PrepareSubStep has to run before the
 * sub-step that Collect looks at.
 */
#include "engine/physics/BulletContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletBody.h"

namespace engine {

namespace {

constexpr size_t kInitialPairs = 256;

// Gives the same key for either order of the ids: 7 and 3 both ways make 3 in the high half and 7
// in the low, which FirstOf and SecondOf take apart again.
uint64_t PairKey(BodyId a, BodyId b) { return (uint64_t(std::min(a, b)) << 32) | std::max(a, b); }
BodyId FirstOf(uint64_t key) { return BodyId(key >> 32); }
BodyId SecondOf(uint64_t key) { return BodyId(key & 0xffffffffu); }

// The pairs the game hears about; the broadphase filter already drops the rest, this guards
// against filters changed through Native().
bool Reported(const BulletBody& a, const BulletBody& b) {
    if (a.IsTrigger() && b.IsTrigger()) return false;
    // A trigger needs a partner that can move, so a static trigger lying in static scenery stays
    // silent.
    if (a.IsTrigger() || b.IsTrigger()) return !(a.IsStatic() && b.IsStatic());
    return true;
}

// Compares squared lengths, which order the same way as the lengths and need no square root.
bool Slower(const Vec3& a, const Vec3& b) { return a.Dot(a) < b.Dot(b); }

// Needs at least one contact point, which Collect ensures by skipping empty manifolds. Overlap
// counts as negative distance, so the minimum is the deepest point.
float ClosestDistance(const btPersistentManifold& manifold) {
    float closest = manifold.getContactPoint(0).getDistance();
    for (int i = 1; i < manifold.getNumContacts(); ++i) closest = std::min(closest, manifold.getContactPoint(i).getDistance());
    return closest;
}

}  // namespace

BulletContactTracker::BulletContactTracker() {
    sightings_.reserve(kInitialPairs);
    pairs_.reserve(kInitialPairs);
    nextPairs_.reserve(kInitialPairs);
}

void BulletContactTracker::Collect(const btDispatcher& dispatcher, int subStep) {
    // Bullet offers no const access to its manifolds; reading them changes nothing.
    auto& reader = const_cast<btDispatcher&>(dispatcher);
    for (int i = 0; i < reader.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *reader.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        const BulletBody* a = BulletBody::Of(manifold.getBody0());
        const BulletBody* b = BulletBody::Of(manifold.getBody1());
        if (!a || !b || a == b || !Reported(*a, *b)) continue;
        // With the smaller id first, the velocity below is always first minus second, matching the
        // order of ids in the key and in the event.
        if (b->Id() < a->Id()) std::swap(a, b);
        sightings_.push_back({PairKey(a->Id(), b->Id()), subStep, a->IsTrigger() || b->IsTrigger(),
                              ClosestDistance(manifold) <= kTouchDistance,
                              a->VelocityBeforeSubStep() - b->VelocityBeforeSubStep()});
    }
}

const BulletContactTracker::PairState* BulletContactTracker::Previous(uint64_t key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairState& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void BulletContactTracker::MergeSightings() {
    // MergePair needs the sightings of one pair side by side and in sub-step order.
    std::sort(sightings_.begin(), sightings_.end(), [](const Sighting& x, const Sighting& y) {
        return x.key != y.key ? x.key < y.key : x.subStep < y.subStep;
    });
    nextPairs_.clear();
    // MergePair moves next past all sightings of its pair, at least one, so the loop ends.
    for (size_t next = 0; next < sightings_.size();) nextPairs_.push_back(MergePair(next));
    sightings_.clear();
}

// Folds one pair's sightings into one state and picks the impact velocity. If the pair was near at
// speed 10 and touches at speed 4, the touch counts as braked and 10 is kept; touching at 12 would
// take 12.
BulletContactTracker::PairState BulletContactTracker::MergePair(size_t& next) const {
    const Sighting& first = sightings_[next];
    const PairState* before = Previous(first.key);
    PairState pair{first.key, first.trigger, false, {}};
    bool wasNear = before && !before->touching;  // about to touch since last Step
    if (wasNear) pair.meetingVelocity = before->meetingVelocity;
    for (; next < sightings_.size() && sightings_[next].key == pair.key; ++next) {
        const Sighting& s = sightings_[next];
        // One touching sub-step makes the pair touching for the whole Step, even if it parts again
        // in a later one.
        if (pair.touching) continue;  // the meeting speed is settled
        bool braked = s.touching && wasNear && Slower(s.relativeVelocity, pair.meetingVelocity);
        if (!braked) pair.meetingVelocity = s.relativeVelocity;
        wasNear = !s.touching;
        pair.touching = s.touching;
    }
    return pair;
}

void BulletContactTracker::Emit(std::vector<ContactEvent>& events, const PairState& pair, ContactKind triggerKind,
                                ContactKind collisionKind) {
    // The enter kinds are passed in together, so testing the trigger kind also covers collisions.
    bool enter = triggerKind == ContactKind::TriggerEnter;
    events.push_back({pair.trigger ? triggerKind : collisionKind, FirstOf(pair.key), SecondOf(pair.key),
                      enter ? pair.meetingVelocity : Vec3{}});
}

void BulletContactTracker::FinishStep(std::vector<ContactEvent>& events) {
    MergeSightings();
    // Walk last Step's pairs and this Step's side by side; both are sorted by key.
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        const PairState* before = i < pairs_.size() ? &pairs_[i] : nullptr;
        const PairState* now = j < nextPairs_.size() ? &nextPairs_[j] : nullptr;
        if (before && now && before->key < now->key) now = nullptr;       // gone since last Step
        else if (before && now && now->key < before->key) before = nullptr;  // new this Step
        // Pairs that are merely near count as not touching, so drifting from touching to near is
        // already an exit.
        bool wasTouching = before && before->touching;
        bool isTouching = now && now->touching;
        if (isTouching && !wasTouching) Emit(events, *now, ContactKind::TriggerEnter, ContactKind::CollisionEnter);
        if (isTouching && wasTouching && now->trigger) Emit(events, *now, ContactKind::TriggerStay, ContactKind::TriggerStay);
        // The exit is built from the old state because the pair may have no new one.
        if (wasTouching && !isTouching) Emit(events, *before, ContactKind::TriggerExit, ContactKind::CollisionExit);
        i += before ? 1 : 0;
        j += now ? 1 : 0;
    }
    // Swapping keeps the capacity of both vectors; the stale list is cleared by the next merge.
    pairs_.swap(nextPairs_);
}

}  // namespace engine
