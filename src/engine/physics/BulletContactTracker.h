#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

class btDispatcher;

namespace engine {

// Turns Bullet's contact manifolds into enter / stay / exit events. Every internal sub-step
// adds what the manifolds say right now; FinishStep() merges the sub-steps of one Step, compares
// the result with the previous Step and appends the changes. All state lives in sorted vectors
// that are reused, so a steady Step allocates nothing once they have grown.
class BulletContactTracker {
public:
    BulletContactTracker();

    void Collect(const btDispatcher& dispatcher, int subStep);
    // Appends events in ascending pair order; Stay and Exit carry no velocity (the world fills it).
    void FinishStep(std::vector<ContactEvent>& events);

    // A contact point this far apart or closer counts as touching. Bullet keeps points a little
    // apart in its manifolds to catch contacts early; those are only "about to touch".
    static constexpr float kTouchDistance = 0.005f;

private:
    // One pair as one manifold saw it in one sub-step.
    struct Sighting {
        uint64_t key;  // smaller id in the high half
        int subStep;
        bool trigger;
        bool touching;
        Vec3 relativeVelocity;  // before that sub-step
    };
    // One pair that Bullet had contact points for during the last Step.
    struct PairState {
        uint64_t key;
        bool trigger;
        bool touching;
        // Before the sub-step in which they touched, unless they were faster before the one just
        // ahead of it, when they were only about to touch: Bullet's solver already brakes such a
        // pair, so the speed at the touching sub-step can be far below the real impact speed.
        // Only that brake slows them between the two, so the faster reading is the impact.
        Vec3 meetingVelocity;
    };

    void MergeSightings();
    PairState MergePair(size_t& next) const;
    const PairState* Previous(uint64_t key) const;
    static void Emit(std::vector<ContactEvent>& events, const PairState& pair, ContactKind triggerKind,
                     ContactKind collisionKind);

    std::vector<Sighting> sightings_;
    std::vector<PairState> pairs_;      // last Step, sorted by key
    std::vector<PairState> nextPairs_;  // this Step, sorted by key
};

}  // namespace engine
