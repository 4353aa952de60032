#pragma once
#include <string_view>

namespace game {

// Values shared across scenes without being saved. `isNext` is set by the next-level action just
// before the main menu loads again and is never cleared, so it lasts for the rest of the run.
class GameConstants {
public:
    static inline bool isNext = false;
    static constexpr std::string_view kIsFirstTimeReward = "IsfirsttimeReward";
};

}  // namespace game
