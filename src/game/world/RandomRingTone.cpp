/*
 * Picks one of two clips by a flag kept in the preferences, and plays it each time the object is
 * enabled.
 */
#include "game/world/RandomRingTone.h"

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/SavedProgress.h"

namespace game {

void RandomRingTone::OnEnable() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    // Both clips are required even for the first ring. Leaving here keeps the flag unset, so a
    // phone that cannot ring does not use up the first tone.
    if (!source || Ringtones.size() < 2) {
        engine::DebugLog::Error("RandomRingTone on {}: {}", GetGameObject()->Path(),
                                source ? "needs two Ringtones" : "no AudioSource to ring on");
        return;
    }
    engine::PrefsStore& prefs = engine::Prefs();
    const bool firstRingEver = prefs.GetInt(SavedProgress::kFirstTimeTone, 0) == 0;
    if (firstRingEver) prefs.SetInt(SavedProgress::kFirstTimeTone, 1);
    source->clip = Ringtones[firstRingEver ? 0 : 1];
    source->Play();
}

}  // namespace game
