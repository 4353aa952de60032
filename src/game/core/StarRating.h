#pragma once

namespace game {

// The stars a won level earns, one to three. A city level counts the share of its countdown left
// at the win; a stunt course has no countdown, so it counts the share of its coins taken. A level
// won only after a rewarded continue earns one star: the countdown it shows is a new one.
class StarRating {
public:
    static constexpr int kMaxStars = 3;
    static constexpr float kThreeStarsTimeShare = 1.0f / 3;  // a third of the countdown left
    static constexpr float kTwoStarsTimeShare = 1.0f / 6;    // a sixth
    static constexpr float kThreeStarsCoinShare = 0.8f;      // four coins in five
    static constexpr float kTwoStarsCoinShare = 0.4f;        // two in five

    static int ForTimeLeft(float secondsLeft, float countdownSeconds);
    static int ForCoins(int collected, int total);

private:
    static int ForShare(float share, float threeStars, float twoStars);
};

}  // namespace game
