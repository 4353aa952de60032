#pragma once

namespace game {

// The best a player has done on each level: its stars and its fastest win, kept in the settings
// store ("LevelStars_N", "LevelBestTime_N" and their "_Challenge_" forms). A run only ever
// improves them: more stars replace fewer, a faster win a slower one, never the reverse.
class LevelRecords {
public:
    struct Record {
        int stars = 0;         // 0 until the level is won
        int bestTenths = 0;    // the fastest win in tenths of a second; 0 until won
        bool HasTime() const { return bestTenths > 0; }
    };

    static Record Of(int mode, int level);
    // Keeps the better of the stored record and this win; returns the record now stored. The
    // caller holds the transaction of the level's end, so the record commits with the coins and
    // the unlock.
    static Record Keep(int mode, int level, int stars, float seconds);
    // Seconds in tenths, at least one tenth: a stored 0 would read as "never won".
    static int ToTenths(float seconds);
};

}  // namespace game
