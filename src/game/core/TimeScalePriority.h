#pragma once

namespace game {

// Who wins the time scale when several ask at once: a dialog holds the world above a failing
// slow motion, which plays above a jump's.
struct TimeScalePriority {
    static constexpr int kJumpSlowMotion = 1;
    static constexpr int kFailSlowMotion = 2;
    static constexpr int kDialog = 3;
};

}  // namespace game
