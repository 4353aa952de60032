/*
 * Checks the player's saved progress, which is kept as integers under fixed preference keys: what
 * a first run writes, what absent keys read as and how bad values are handled. The tests store a
 * raw number, read it through SavedProgress and compare both the result and the errors logged.
 * Where a test has to show that values were really saved, it starts the engine a second time and
 * reads them from there. Captured log lines are cleared before a count that must cover one read
 * alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/SavedProgress.h"
#include "support/EngineTest.h"

namespace {

using game::SavedProgress;
using engine::DebugLog;
using engine::LogLevel;

class SavedProgressTest : public support::EngineTest {};

TEST_F(SavedProgressTest, FirstRunWritesExactlyTheListInOrder) {
    const std::vector<SavedProgress::Entry> expected = {
        {"CurrentTaxi", 1},   {"Taxi1Unlocked", 1},  {"Taxi2Unlocked", 0},          {"Taxi3Unlocked", 0},
        {"Taxi4Unlocked", 0}, {"Taxi1Strength", 5},  {"Taxi2Strength", 7},          {"Taxi3Strength", 10},
        {"Taxi4Strength", 12}, {"MyCoins", 100},     {"IsFirstTimeUser", 1},        {"CurrentLevel", 1},
        {"CurrentLevel_Challenge", 1}, {"LevelUnlocked", 1}, {"LevelUnlocked_Challenge", 1},
    };
    // Copied into a vector so that the comparison covers order and length as well as content; an
    // extra entry fails it too.
    auto list = SavedProgress::FirstRunDefaults();
    EXPECT_EQ(std::vector<SavedProgress::Entry>(list.begin(), list.end()), expected);

    SavedProgress::WriteFirstRunDefaults();
    StartEngine();  // a second run reads what the first one wrote

    for (const auto& entry : expected) {
        EXPECT_TRUE(engine::Prefs().HasKey(entry.key)) << entry.key;
        // Two kinds of zero must not be confused: with -1 as the fallback, a 0 can come only from
        // a stored value such as Taxi2Unlocked.
        EXPECT_EQ(engine::Prefs().GetInt(entry.key, -1), entry.value) << entry.key;
    }
    // These keys stay absent after a first run. Readers supply a default for them, as the strength
    // of 5 and the locked state of vehicles 5 and 6 show below.
    for (std::string_view untouched : {"Taxi5Unlocked", "Taxi6Unlocked", "Taxi5Strength", "Taxi6Strength",
                                       "ModeSelection", "RateCount", "RateNever", "IsfirsttimeReward",
                                       "MY_REWARD_KEY", "FirstTimeTone", "ConsentAccepted"})
        EXPECT_FALSE(engine::Prefs().HasKey(untouched)) << untouched;

    EXPECT_TRUE(SavedProgress::IsTaxiUnlocked(1));
    for (int taxi : {5, 6}) {
        EXPECT_EQ(SavedProgress::TaxiStrength(taxi), 5) << taxi;
        EXPECT_FALSE(SavedProgress::IsTaxiUnlocked(taxi)) << taxi;
    }
    EXPECT_EQ(SavedProgress::TaxiStrength(4), 12);
}

TEST_F(SavedProgressTest, FirstRunDefaultsFillOnlyAbsentKeysInOneCommit) {
    engine::PrefsStore& prefs = engine::Prefs();
    prefs.SetInt("MyCoins", 4321);
    prefs.SetInt("LevelUnlocked", 5);
    prefs.SetInt("Taxi2Unlocked", 1);
    prefs.SetString("IsFirstTimeUser", "odd");   // a key holding no integer still reads as a first run
    // The hook is a lambda without captures, so the counter has to be static to be reachable from
    // it. The separate reset makes it start at 0 when the test is repeated in one process.
    static int commits = 0;
    commits = 0;
    engine::PrefsDatabase::SetCommitHook([](int) { ++commits; });
    SavedProgress::WriteFirstRunDefaults();
    // Takes the hook off before the engine starts again, so that nothing later is counted.
    engine::PrefsDatabase::SetCommitHook(nullptr);
    EXPECT_EQ(commits, 1);
    StartEngine();
    EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), 4321);
    EXPECT_EQ(engine::Prefs().GetInt("LevelUnlocked"), 5);
    EXPECT_EQ(engine::Prefs().GetInt("Taxi2Unlocked"), 1);
    EXPECT_EQ(engine::Prefs().GetInt("Taxi3Strength"), 10);
    // The text stored under this key was replaced by 1. The coins, the level and the second
    // vehicle, which held integers, kept their values.
    EXPECT_EQ(engine::Prefs().GetInt("IsFirstTimeUser"), 1);
}

// The same stored number and change go through both adders, which differ below zero. With -50
// stored and 30 added, coins count from 0 and give 30, while the counter gives -20. With 10 and
// -40 the coins stop at 0 and the counter goes on to -30. At the ends of the int range both stay
// within it instead of wrapping.
TEST_F(SavedProgressTest, CoinsAndCountersSaturateAndNegativeCoinsReadAsZero) {
    struct Case {
        int stored;
        int delta;
        int coins;
        int counter;
    };
    const Case cases[] = {
        {INT_MAX - 10, 100, INT_MAX, INT_MAX},   // a win or a video near the limit
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-50, 30, 30, -20},                      // negative coins count as none
        {10, -40, 0, -30},
        {INT_MIN, -1, 0, INT_MIN},
    };
    for (const Case& c : cases) {
        engine::Prefs().SetInt("MyCoins", c.stored);
        engine::Prefs().SetInt("RateCount", c.stored);
        EXPECT_EQ(SavedProgress::AddCoins(c.delta), c.coins) << c.stored << " + " << c.delta;
        EXPECT_EQ(engine::Prefs().GetInt("MyCoins"), c.coins) << c.stored << " + " << c.delta;
        EXPECT_EQ(SavedProgress::AddToCounter("RateCount", c.delta), c.counter) << c.stored << " + " << c.delta;
    }
    engine::Prefs().SetInt("MyCoins", -7);
    // The loop above also stored negative coins, so the log is cleared to count the message of
    // this one read.
    DebugLog::ClearCaptured();
    EXPECT_EQ(SavedProgress::Coins(), 0);
    EXPECT_EQ(DebugLog::Count("\"MyCoins\" is -7, below 0", LogLevel::Error), 1u);
}

TEST_F(SavedProgressTest, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(SavedProgress::Mode(), 0);
    EXPECT_EQ(SavedProgress::CurrentLevel(SavedProgress::kCityMode), 1);
    EXPECT_EQ(SavedProgress::CurrentLevel(SavedProgress::kChallengeMode), 1);
    EXPECT_EQ(SavedProgress::LevelUnlocked(SavedProgress::kCityMode), 1);
    EXPECT_EQ(SavedProgress::LevelUnlocked(SavedProgress::kChallengeMode), 1);
    EXPECT_EQ(SavedProgress::CurrentTaxi(), 1);
    // Even vehicle 1 reads as locked here, because it is the first-run list that unlocks it and
    // this test does not write that list.
    for (int taxi = 1; taxi <= SavedProgress::kVehicleCount; ++taxi) {
        EXPECT_EQ(SavedProgress::TaxiStrength(taxi), 5) << taxi;
        EXPECT_FALSE(SavedProgress::IsTaxiUnlocked(taxi)) << taxi;
    }
    // An absent key is a normal state and not an error, unlike a value out of range.
    EXPECT_EQ(DebugLog::Count("SavedProgress", LogLevel::Error), 0u);
}

TEST_F(SavedProgressTest, OutOfRangeValuesAreClampedWithOneErrorNamingKeyAndValue) {
    using Reader = std::function<int()>;
    const Reader taxi = [] { return SavedProgress::CurrentTaxi(); };
    const Reader city = [] { return SavedProgress::CurrentLevel(SavedProgress::kCityMode); };
    const Reader challenge = [] { return SavedProgress::CurrentLevel(SavedProgress::kChallengeMode); };
    const Reader cityUnlocked = [] { return SavedProgress::LevelUnlocked(SavedProgress::kCityMode); };
    struct Case {
        const char* key;
        int stored;
        Reader read;
        int expected;
    };
    // Each limit is tried from outside and, for most, exactly on it: vehicles run from 1 to 6,
    // city levels from 1 to 10 and challenge levels from 1 to 5. A stored 9 for the vehicle reads
    // as 6, and a stored 6 stays 6 without a message.
    const Case cases[] = {
        {"CurrentTaxi", 9, taxi, 6},
        {"CurrentTaxi", 0, taxi, 1},
        {"CurrentTaxi", -2, taxi, 1},
        {"CurrentTaxi", 6, taxi, 6},
        {"CurrentLevel", 0, city, 1},
        {"CurrentLevel", 11, city, 10},
        {"CurrentLevel", 10, city, 10},
        {"CurrentLevel_Challenge", 6, challenge, 5},
        {"CurrentLevel_Challenge", 5, challenge, 5},
        {"LevelUnlocked", 12, cityUnlocked, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        DebugLog::ClearCaptured();
        engine::Prefs().SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
        // A value is out of range exactly when clamping changed it, so the case needs no separate
        // flag.
        const bool outOfRange = c.stored != c.expected;
        const std::string named = fmt::format("\"{}\" is {}", c.key, c.stored);
        EXPECT_EQ(DebugLog::Count(named, LogLevel::Error), outOfRange ? 1u : 0u);
        // The count by text proves that key and value are named; the total proves that no second
        // message came with it.
        EXPECT_EQ(DebugLog::Captured().size(), outOfRange ? 1u : 0u);
    }
}

TEST_F(SavedProgressTest, AnUnknownModeHasNoLevelAndSaysSo) {
    engine::Prefs().SetInt("ModeSelection", 2);
    EXPECT_EQ(SavedProgress::Mode(), 2);
    // Mode hands back the stored 2 unchanged, and it is the level lookup that rejects it. Levels
    // start at 1, so 0 cannot be mistaken for one.
    EXPECT_EQ(SavedProgress::CurrentLevel(SavedProgress::Mode()), 0);
    EXPECT_EQ(DebugLog::Count("mode 2", LogLevel::Error), 1u);
}

TEST_F(SavedProgressTest, VehicleKeysCarryTheNumberWithoutLeadingZeros) {
    EXPECT_EQ(SavedProgress::TaxiUnlockedKey(3), "Taxi3Unlocked");
    EXPECT_EQ(SavedProgress::TaxiStrengthKey(6), "Taxi6Strength");
}

}  // namespace
