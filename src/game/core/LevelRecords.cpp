/*
 * Reads and improves the stored bests of a level, with stars and time judged separately: a slow
 * win with more stars raises the stars and leaves the time alone. Keep starts from the
 * range-checked values of Of and writes a key only when its value improves.
 */
#include "game/core/LevelRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/SavedProgress.h"
#include "game/core/StarRating.h"

namespace game {

LevelRecords::Record LevelRecords::Of(int mode, int level) {
    const engine::PrefsStore& prefs = engine::Prefs();
    Record record;
    record.stars = std::clamp(prefs.GetInt(SavedProgress::LevelStarsKey(mode, level), 0), 0, StarRating::kMaxStars);
    record.bestTenths = std::max(prefs.GetInt(SavedProgress::LevelBestTimeKey(mode, level), 0), 0);
    return record;
}

LevelRecords::Record LevelRecords::Keep(int mode, int level, int stars, float seconds) {
    engine::PrefsStore& prefs = engine::Prefs();
    Record record = Of(mode, level);
    // A win counts for at least one star, since 0 stands for a level not yet won.
    const int earned = std::clamp(stars, 1, StarRating::kMaxStars);
    if (earned > record.stars) {
        record.stars = earned;
        prefs.SetInt(SavedProgress::LevelStarsKey(mode, level), earned);
    }
    const int tenths = ToTenths(seconds);
    if (!record.HasTime() || tenths < record.bestTenths) {
        record.bestTenths = tenths;
        prefs.SetInt(SavedProgress::LevelBestTimeKey(mode, level), tenths);
    }
    return record;
}

int LevelRecords::ToTenths(float seconds) {
    // Written as a negation so that NaN lands here too, along with zero and negative times.
    if (!(seconds > 0)) return 1;
    // 83.27 seconds become 833 tenths.
    const double tenths = std::round(static_cast<double>(seconds) * 10);
    return static_cast<int>(std::clamp(tenths, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace game
