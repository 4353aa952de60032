/*
 * Keeps one flag per offer: Request raises it, Next looks without clearing, and Take clears it.
 */
#include "game/hud/RewardedOffers.h"

#include "platform/ads/AdsUtility.h"

namespace game {

void RewardedOffers::Request(Offer offer) {
    platform::AdsUtility::ShowRewardedVideo();
    if (bool* flag = FlagOf(offer)) *flag = true;
}

RewardedOffers::Offer RewardedOffers::Next() const {
    // With fuel and double reward both waiting, this returns kFuel until Take(kFuel) succeeds, and
    // kDoubleReward after that.
    if (isFuelVideo) return Offer::kFuel;
    if (isTimeVideo) return Offer::kTime;
    if (isDoubleRewardVideo) return Offer::kDoubleReward;
    return Offer::kNone;
}

bool RewardedOffers::Take(Offer offer) {
    bool* flag = FlagOf(offer);
    if (!flag || !*flag) return false;
    *flag = false;
    return true;
}

bool* RewardedOffers::FlagOf(Offer offer) {
    switch (offer) {
        case Offer::kFuel: return &isFuelVideo;
        case Offer::kTime: return &isTimeVideo;
        case Offer::kDoubleReward: return &isDoubleRewardVideo;
        case Offer::kNone: break;
    }
    // For kNone, Request leaves nothing waiting and Take returns false.
    return nullptr;
}

}  // namespace game
