#pragma once
#include <cstdint>

namespace engine {

// The change counters that let a scene's transforms trust their cached world poses. Each scene
// owns its own, so a write in one scene (a menu preloading, a test fixture) never makes another
// scene's transforms walk their chains again.
struct TransformEpochs {
    uint64_t hierarchy = 1;  // bumped when any object changes parent
    uint64_t writes = 1;     // bumped by every local change and every reparenting
};

}  // namespace engine
