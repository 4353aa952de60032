#include "game/core/StarRating.h"

namespace game {

int StarRating::ForTimeLeft(float secondsLeft, float countdownSeconds) {
    if (!(countdownSeconds > 0)) return 1;  // no countdown (or not a number): nothing to measure
    return ForShare(secondsLeft / countdownSeconds, kThreeStarsTimeShare, kTwoStarsTimeShare);
}

// A course without coins has nothing to miss.
int StarRating::ForCoins(int collected, int total) {
    if (total <= 0) return kMaxStars;
    return ForShare(static_cast<float>(collected) / static_cast<float>(total), kThreeStarsCoinShare,
                    kTwoStarsCoinShare);
}

int StarRating::ForShare(float share, float threeStars, float twoStars) {
    if (share >= threeStars) return 3;
    if (share >= twoStars) return 2;
    return 1;
}

}  // namespace game
