#pragma once

namespace game {

// The rewarded-video offers waiting for a video to complete. Each waits from its request on,
// whether or not a video was ready: the ad service loads one and the offer is granted by
// whichever video completes next.
class RewardedOffers {
public:
    enum class Offer { kNone, kFuel, kTime, kDoubleReward };

    void Request(Offer offer);
    // The first offer waiting, in the order fuel, time, double reward.
    Offer Next() const;
    // Clears `offer`; false when it was not waiting.
    bool Take(Offer offer);

    bool isFuelVideo = false;
    bool isTimeVideo = false;
    bool isDoubleRewardVideo = false;

private:
    bool* FlagOf(Offer offer);
};

}  // namespace game
