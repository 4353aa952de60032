/*
 * Reads and writes the game's saved integers through engine::Prefs() and holds no state of its
 * own, so each call sees what the store has at that moment. Writers either fill absent keys from
 * one table or read a value, add with saturation and store it back. Level and current-taxi numbers
 * go through ReadClamped, which corrects the returned value but leaves the stored one alone.
 */
#include "game/core/SavedProgress.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"

namespace game {

namespace {

// The explicit size makes a surplus row a compile error, but one row too few still compiles and
// leaves a last entry with an empty key and value 0. Change 15 together with the rows.
constexpr std::array<SavedProgress::Entry, 15> kFirstRun = {{
    {SavedProgress::kCurrentTaxi, 1},
    {"Taxi1Unlocked", 1},
    {"Taxi2Unlocked", 0},
    {"Taxi3Unlocked", 0},
    {"Taxi4Unlocked", 0},
    {"Taxi1Strength", 5},
    {"Taxi2Strength", 7},
    {"Taxi3Strength", 10},
    {"Taxi4Strength", 12},
    {SavedProgress::kMyCoins, 100},
    {SavedProgress::kIsFirstTimeUser, 1},
    {SavedProgress::kCurrentLevel, 1},
    {SavedProgress::kCurrentLevelChallenge, 1},
    {SavedProgress::kLevelUnlocked, 1},
    {SavedProgress::kLevelUnlockedChallenge, 1},
}};

// TaxiKey(3, "Unlocked") gives "Taxi3Unlocked"; the spelling has to match the literals in
// kFirstRun, or the defaults are written under keys that no reader asks for.
std::string TaxiKey(int taxi, std::string_view suffix) {
    std::string key = "Taxi" + std::to_string(taxi);
    key += suffix;
    return key;
}

bool KnownMode(int mode) { return mode == SavedProgress::kCityMode || mode == SavedProgress::kChallengeMode; }

}  // namespace

std::string SavedProgress::TaxiUnlockedKey(int taxi) { return TaxiKey(taxi, "Unlocked"); }
std::string SavedProgress::TaxiStrengthKey(int taxi) { return TaxiKey(taxi, "Strength"); }

// Any mode but kChallengeMode gets the city key: level 3 gives "LevelStars_Challenge_3" in mode 1
// and "LevelStars_3" in mode 0.
std::string SavedProgress::LevelStarsKey(int mode, int level) {
    return (mode == kChallengeMode ? "LevelStars_Challenge_" : "LevelStars_") + std::to_string(level);
}

std::string SavedProgress::LevelBestTimeKey(int mode, int level) {
    return (mode == kChallengeMode ? "LevelBestTime_Challenge_" : "LevelBestTime_") + std::to_string(level);
}

std::span<const SavedProgress::Entry> SavedProgress::FirstRunDefaults() { return kFirstRun; }

void SavedProgress::WriteFirstRunDefaults() {
    engine::PrefsStore& prefs = engine::Prefs();
    engine::PrefsTransaction defaults(prefs);
    for (const Entry& entry : kFirstRun)
        if (!prefs.HasInt(entry.key)) prefs.SetInt(entry.key, entry.value);
}

// An overflow needs both operands to have the same sign, so the sign of delta alone picks the
// limit: 2147483600 + 100 gives 2147483647.
int SavedProgress::SaturatingAdd(int value, int delta) {
    int sum = 0;
    if (!__builtin_add_overflow(value, delta, &sum)) return sum;
    return delta > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int SavedProgress::Coins(int whenAbsent) {
    const int stored = engine::Prefs().GetInt(kMyCoins, whenAbsent);
    if (stored >= 0) return stored;
    engine::DebugLog::Error("SavedProgress: \"{}\" is {}, below 0; using 0", kMyCoins, stored);
    return 0;
}

// Spending more than there is does not fail: 30 coins and a delta of -50 store 0. A caller that
// must refuse a purchase has to compare the price with Coins first.
int SavedProgress::AddCoins(int delta, int whenAbsent) {
    const int coins = std::max(0, SaturatingAdd(Coins(whenAbsent), delta));
    engine::Prefs().SetInt(kMyCoins, coins);
    return coins;
}

int SavedProgress::AddToCounter(std::string_view key, int delta) {
    engine::PrefsStore& prefs = engine::Prefs();
    const int value = SaturatingAdd(prefs.GetInt(key), delta);
    prefs.SetInt(key, value);
    return value;
}

int SavedProgress::Mode() { return engine::Prefs().GetInt(kModeSelection); }

int SavedProgress::LevelCount(int mode) {
    if (mode == kCityMode) return kCityLevelCount;
    if (mode == kChallengeMode) return kChallengeLevelCount;
    return 0;
}

int SavedProgress::CurrentLevel(int mode) {
    // Has to come before ReadClamped: LevelCount is 0 for an unknown mode, and std::clamp with the
    // range 1..0 is undefined behaviour.
    if (!KnownMode(mode)) {
        engine::DebugLog::Error("SavedProgress: mode {} has no current level", mode);
        return 0;
    }
    return ReadClamped(mode == kCityMode ? kCurrentLevel : kCurrentLevelChallenge, 1, 1, LevelCount(mode));
}

int SavedProgress::LevelUnlocked(int mode) {
    if (!KnownMode(mode)) {
        engine::DebugLog::Error("SavedProgress: mode {} has no unlocked level", mode);
        return 0;
    }
    return ReadClamped(mode == kCityMode ? kLevelUnlocked : kLevelUnlockedChallenge, 1, 1, LevelCount(mode));
}

int SavedProgress::CurrentTaxi() { return ReadClamped(kCurrentTaxi, 1, 1, kVehicleCount); }

int SavedProgress::TaxiStrength(int taxi) { return engine::Prefs().GetInt(TaxiStrengthKey(taxi), kDefaultStrength); }

bool SavedProgress::IsTaxiUnlocked(int taxi) { return engine::Prefs().GetInt(TaxiUnlockedKey(taxi)) != 0; }

// A stored city level of 12 comes back as 10. The store keeps the 12, so the error line is
// repeated on each read until something writes the key.
int SavedProgress::ReadClamped(std::string_view key, int defaultValue, int low, int high) {
    const int stored = engine::Prefs().GetInt(key, defaultValue);
    const int clamped = std::clamp(stored, low, high);
    if (clamped != stored)
        engine::DebugLog::Error("SavedProgress: \"{}\" is {}, outside {}..{}; using {}", key, stored, low, high, clamped);
    return clamped;
}

}  // namespace game
