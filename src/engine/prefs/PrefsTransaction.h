#pragma once
#include "engine/prefs/PrefsStore.h"

namespace engine {

// Values that belong together (coins and what they bought) are set inside one of these and
// reach the file in one commit when it ends, so a kill or a failed write never keeps half:
//   { PrefsTransaction saving(prefs); prefs.SetInt("MyCoins", left); prefs.SetInt("Taxi2Unlocked", 1); }
// Transactions nest; the outermost one commits. Reads inside see the new values at once.
class PrefsTransaction {
public:
    explicit PrefsTransaction(PrefsStore& store) : store_(store) { store_.BeginTransaction(); }
    ~PrefsTransaction() { store_.CommitTransaction(); }
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

private:
    PrefsStore& store_;
};

}  // namespace engine
