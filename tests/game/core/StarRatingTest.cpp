#include "game/core/StarRating.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::StarRating;

TEST(StarRatingTest, ACityLevelIsRatedByTheShareOfItsCountdownLeft) {
    struct Case {
        float left, countdown;
        int stars;
    };
    const Case cases[] = {
        {40, 40, 3},   {20, 60, 3},   {19.9f, 60, 2},  // a third left is three stars
        {10, 60, 2},   {9.9f, 60, 1},                   // a sixth is two
        {0, 60, 1},    {-3, 60, 1},                     // a win on the last frame still earns one
        {5, 0, 1},     {5, NAN, 1},                     // no countdown to measure
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarRating::ForTimeLeft(c.left, c.countdown), c.stars) << c.left << " of " << c.countdown;
}

TEST(StarRatingTest, AStuntCourseIsRatedByTheShareOfItsCoinsTaken) {
    struct Case {
        int collected, total, stars;
    };
    const Case cases[] = {
        {20, 20, 3}, {16, 20, 3}, {15, 20, 2}, {8, 20, 2}, {7, 20, 1}, {0, 20, 1},
        {0, 0, 3},  // a course without coins has nothing to miss
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarRating::ForCoins(c.collected, c.total), c.stars) << c.collected << " of " << c.total;
}

}  // namespace
