#pragma once
#include <span>
#include <string>
#include <string_view>

namespace game {

// Everything the game remembers between runs: integer entries of the settings store, by key.
// Every key lives here once; the readers that feed an index clamp hand-edited or stale values
// into range (with one error line) so that no script indexes a list out of bounds.
class SavedProgress {
public:
    static constexpr std::string_view kIsFirstTimeUser = "IsFirstTimeUser";
    static constexpr std::string_view kModeSelection = "ModeSelection";
    static constexpr std::string_view kCurrentLevel = "CurrentLevel";
    static constexpr std::string_view kCurrentLevelChallenge = "CurrentLevel_Challenge";
    static constexpr std::string_view kLevelUnlocked = "LevelUnlocked";
    static constexpr std::string_view kLevelUnlockedChallenge = "LevelUnlocked_Challenge";
    static constexpr std::string_view kMyCoins = "MyCoins";
    static constexpr std::string_view kCurrentTaxi = "CurrentTaxi";
    static constexpr std::string_view kRateCount = "RateCount";
    static constexpr std::string_view kRateNever = "RateNever";
    static constexpr std::string_view kIsFirstTimeReward = "IsfirsttimeReward";
    static constexpr std::string_view kMyRewardKey = "MY_REWARD_KEY";
    static constexpr std::string_view kFirstTimeTone = "FirstTimeTone";
    static constexpr std::string_view kConsentAccepted = "ConsentAccepted";

    static constexpr int kCityMode = 0;
    static constexpr int kChallengeMode = 1;
    static constexpr int kCityLevelCount = 10;
    static constexpr int kChallengeLevelCount = 5;
    static constexpr int kVehicleCount = 6;
    static constexpr int kDefaultStrength = 5;

    // "Taxi" + number + "Unlocked" / "Strength", the number without leading zeros.
    static std::string TaxiUnlockedKey(int taxi);
    static std::string TaxiStrengthKey(int taxi);
    // "LevelStars_N" / "LevelStars_Challenge_N" (1 to 3 stars, absent until won) and
    // "LevelBestTime_N" / "LevelBestTime_Challenge_N" (the fastest win in tenths of a second).
    static std::string LevelStarsKey(int mode, int level);
    static std::string LevelBestTimeKey(int mode, int level);

    struct Entry {
        std::string_view key;
        int value;
        bool operator==(const Entry&) const = default;
    };
    // The first-run list, in the order it is written.
    static std::span<const Entry> FirstRunDefaults();
    // Called by the main menu on the very first run ("IsFirstTimeUser" still 0). Writes, in one
    // commit, only the defaults whose key is absent: progress already saved is never replaced.
    static void WriteFirstRunDefaults();

    // "MyCoins", never below 0 (a negative stored value is logged and read as 0).
    static int Coins(int whenAbsent = 0);
    // Adds to the coins, saturating at 0 and at the int limit; returns the new total.
    static int AddCoins(int delta, int whenAbsent = 0);
    // Adds to a counter (rate prompts, rewards), saturating at the int limits; returns it.
    static int AddToCounter(std::string_view key, int delta);

    // "ModeSelection" as stored (0 when absent); other values simply match no mode.
    static int Mode();
    // "CurrentLevel" (mode 0) or "CurrentLevel_Challenge" (mode 1), default 1, clamped to the
    // mode's levels; 0 with an error line for any other mode.
    static int CurrentLevel(int mode);
    // "LevelUnlocked" / "LevelUnlocked_Challenge", default 1, clamped the same way.
    static int LevelUnlocked(int mode);
    // "CurrentTaxi", default 1, clamped to 1..6.
    static int CurrentTaxi();
    static int TaxiStrength(int taxi);
    static bool IsTaxiUnlocked(int taxi);

    static int LevelCount(int mode);  // 0 for an unknown mode

private:
    static int ReadClamped(std::string_view key, int defaultValue, int low, int high);
    static int SaturatingAdd(int value, int delta);
};

}  // namespace game
