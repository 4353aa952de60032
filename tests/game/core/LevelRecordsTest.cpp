#include "game/core/LevelRecords.h"

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/SavedProgress.h"
#include "support/EngineTest.h"

namespace {

using game::LevelRecords;
using game::SavedProgress;

class LevelRecordsTest : public support::EngineTest {};

// Stars and the best time are kept apart: a slower run with more stars raises the stars and
// keeps the faster time, and the reverse.
TEST_F(LevelRecordsTest, OnlyABetterRunReplacesEachPartOfTheRecord) {
    struct Run {
        int stars;
        float seconds;
        int storedStars, storedTenths;
    };
    const Run runs[] = {
        {2, 30.04f, 2, 300},  // the first win sets both
        {1, 25.0f, 2, 250},   // faster, fewer stars
        {3, 40.0f, 3, 250},   // more stars, slower
        {1, 60.0f, 3, 250},   // worse in both: nothing changes
        {3, 24.96f, 3, 250},  // the same tenth is no better
    };
    for (const Run& run : runs) {
        const LevelRecords::Record kept = LevelRecords::Keep(SavedProgress::kCityMode, 4, run.stars, run.seconds);
        EXPECT_EQ(kept.stars, run.storedStars) << run.seconds;
        EXPECT_EQ(kept.bestTenths, run.storedTenths) << run.seconds;
        EXPECT_EQ(engine::Prefs().GetInt("LevelStars_4"), run.storedStars);
        EXPECT_EQ(engine::Prefs().GetInt("LevelBestTime_4"), run.storedTenths);
    }
    EXPECT_FALSE(engine::Prefs().HasInt("LevelStars_Challenge_4")) << "each mode keeps its own";
}

TEST_F(LevelRecordsTest, EachModeHasItsOwnKeysAndStrayValuesReadSafely) {
    LevelRecords::Keep(SavedProgress::kChallengeMode, 2, 3, 41.2f);
    EXPECT_EQ(engine::Prefs().GetInt("LevelStars_Challenge_2"), 3);
    EXPECT_EQ(engine::Prefs().GetInt("LevelBestTime_Challenge_2"), 412);
    EXPECT_EQ(LevelRecords::Of(SavedProgress::kCityMode, 2).stars, 0) << "not won in the city";

    engine::Prefs().SetInt("LevelStars_5", 9);
    engine::Prefs().SetInt("LevelBestTime_5", -7);
    const LevelRecords::Record stray = LevelRecords::Of(SavedProgress::kCityMode, 5);
    EXPECT_EQ(stray.stars, 3);
    EXPECT_FALSE(stray.HasTime());
}

}  // namespace
