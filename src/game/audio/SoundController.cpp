/*
 * Turns sound hub events into play and stop calls on audio sources, with the current level
 * deciding which music opens play. Start subscribes the handlers; LevelIsSet then stores the level
 * and its number, and PlayNormalMusic(true) uses them through LevelTrack and PlayLevelOpeningCue.
 * The level must be set before that music event, or normalMusic plays with no opening voice. Cues
 * and jingles end in PlayOrStop, which logs an unset source by field name and returns.
 */
#include "game/audio/SoundController.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "game/core/LevelDelegates.h"
#include "game/core/LevelModel.h"
#include "game/core/SavedProgress.h"
#include "game/core/SoundDelegate.h"

namespace game {

void SoundController::Reflect(engine::FieldVisitor& v) {
    v("normalMusic", normalMusic);
    v("cityMusicAlternate", cityMusicAlternate);
    v("stuntMusic", stuntMusic);
    v("policeSiren", policeSiren);
    v("policeChaseMusic", policeChaseMusic);
    v("criminalChaseMusic", criminalChaseMusic);
    v("buttonClick", buttonClick);
    v("coinSound", coinSound);
    v("checkound", checkound);
    v("levelCompleteSound", levelCompleteSound);
    v("levelFailSound", levelFailSound);
    v("goGoGo", goGoGo);
    v("catchCar", catchCar);
    v("inHurry", inHurry);
    v("keepQuiet", keepQuiet);
    v("ohYeah", ohYeah);
}

void SoundController::Start() { SubscribeHandlers(); }

void SoundController::SubscribeHandlers() {
    SoundDelegate* sound = SoundDelegate::Instance();
    // Without the sound hub this returns before the level events are subscribed, so level_ stays
    // empty as well.
    if (!sound) {
        engine::DebugLog::Error("SoundController: no SoundDelegate hub in the scene; no music or cue will play");
        return;
    }
    sound->GamePlayNormalSound.Subscribe<&SoundController::PlayNormalMusic>(this);
    sound->GamePlayPoliceChaseSound.Subscribe<&SoundController::PlayPoliceChaseMusic>(this);
    sound->GamePlayCriminalChaseSound.Subscribe<&SoundController::PlayCriminalChaseMusic>(this);
    sound->LevelSuccessSound.Subscribe<&SoundController::PlayLevelComplete>(this);
    sound->LevelFailSound.Subscribe<&SoundController::PlayLevelFail>(this);
    sound->ButtonClickSound.Subscribe<&SoundController::PlayButtonClick>(this);
    sound->CoinCollectedSound.Subscribe<&SoundController::PlayCoinsSound>(this);
    sound->CheckpointSound.Subscribe<&SoundController::PlayButtonClick>(this);
    sound->InHurrySound.Subscribe<&SoundController::PlayInHurry>(this);
    sound->CatchCarSound.Subscribe<&SoundController::PlayCatchCar>(this);
    sound->KeepQuietSound.Subscribe<&SoundController::PlayKeepQuiet>(this);
    sound->GoGoSound.Subscribe<&SoundController::PlayGoGo>(this);
    sound->OhYeahSound.Subscribe<&SoundController::PlayOhYeah>(this);
    if (LevelDelegates* level = LevelDelegates::Instance()) {  // the gameplay scenes have levels
        level->LevelIsSet.Subscribe<&SoundController::OnLevelSet>(this);
        level->CustomerInTaxi.Subscribe<&SoundController::OnCustomerIn>(this);
        level->ReachedDestination.Subscribe<&SoundController::OnReachedDestination>(this);
    }
}

// A null object, or one without a LevelModel, empties level_, which sends LevelTrack back to
// normalMusic and silences the cues that depend on the level. The number is read once here, so
// later changes to saved progress do not swap the city track until a level is set again.
void SoundController::OnLevelSet(engine::GameObject* levelObject) {
    level_.Reset(levelObject ? levelObject->GetComponent<LevelModel>() : nullptr);
    levelNumber_ = SavedProgress::CurrentLevel(SavedProgress::Mode());
}

// The first matching case wins, so a police level in challenge mode still gets the chase track,
// not the stunt one. For a level with none of these flags, outside challenge mode, number 4 gives
// 4 % 2 == 0 and cityMusicAlternate, while number 3 falls to normalMusic.
engine::AudioSource* SoundController::LevelTrack() const {
    const LevelModel* level = level_.Get();
    engine::AudioSource* track = nullptr;
    if (level && level->isCop)
        track = policeChaseMusic.Get();
    else if (level && (level->isCriminal || level->isSpy))
        track = criminalChaseMusic.Get();
    else if (level && (level->stuntLevel || SavedProgress::Mode() == SavedProgress::kChallengeMode))
        track = stuntMusic.Get();
    else if (level && levelNumber_ % 2 == 0)
        track = cityMusicAlternate.Get();
    // Also covers a level whose own track is unset; the result is null only when normalMusic is
    // unset too.
    return track ? track : normalMusic.Get();
}

// The chase levels open with the voice that sends the driver after the car, or away from it.
void SoundController::PlayLevelOpeningCue() {
    const LevelModel* level = level_.Get();
    if (!level) return;
    if (level->isCriminal) {
        PlayCatchCar();
    } else if (level->isCop) {
        PlayGoGo();
        // Unlike the voice cues, an unset siren is skipped without an error.
        // PlayNormalMusic(false) stops it.
        if (engine::AudioSource* siren = policeSiren.Get()) siren->Play();
    } else if (level->isSpy) {
        PlayKeepQuiet();
    }
}

void SoundController::OnCustomerIn() {
    if (const LevelModel* level = level_.Get(); level && level->isCustomer) PlayInHurry();
}

void SoundController::OnReachedDestination() {
    // With no level set the drop-off stays silent, whereas the hub's OhYeahSound plays the cue
    // regardless.
    if (level_) PlayOhYeah();
}

void SoundController::PlayNormalMusic(bool flag) {
    if (!flag) {
        // Stops all four without asking LevelTrack, so a level change since the music began cannot
        // leave the old city or stunt track playing. The chase tracks are stopped by their own
        // methods.
        for (const auto* track : {&normalMusic, &cityMusicAlternate, &stuntMusic, &policeSiren})
            if (engine::AudioSource* source = track->Get()) source->Stop();
        if (!normalMusic) PlayOrStop(normalMusic, "normalMusic", false);  // says what is missing
        return;
    }
    engine::AudioSource* track = LevelTrack();
    // Reached only when no track can be found; PlayOrStop logs the error, and the opening cue is
    // skipped.
    if (!track) return PlayOrStop(normalMusic, "normalMusic", true);
    track->Play();
    PlayLevelOpeningCue();
}
void SoundController::PlayPoliceChaseMusic(bool flag) {
    PlayOrStop(policeChaseMusic, "policeChaseMusic", flag);
}
void SoundController::PlayCriminalChaseMusic(bool flag) {
    PlayOrStop(criminalChaseMusic, "criminalChaseMusic", flag);
}
void SoundController::PlayLevelComplete(bool flag) { PlayOrStop(levelCompleteSound, "levelCompleteSound", flag); }
void SoundController::PlayLevelFail(bool flag) { PlayOrStop(levelFailSound, "levelFailSound", flag); }

void SoundController::PlayButtonClick() { Play(buttonClick, "buttonClick"); }
void SoundController::PlayCoinsSound() { Play(coinSound, "coinSound"); }
void SoundController::PlayInHurry() { Play(inHurry, "inHurry"); }
void SoundController::PlayCatchCar() { Play(catchCar, "catchCar"); }
void SoundController::PlayKeepQuiet() { Play(keepQuiet, "keepQuiet"); }
void SoundController::PlayGoGo() { Play(goGoGo, "goGoGo"); }
void SoundController::PlayOhYeah() { Play(ohYeah, "ohYeah"); }

void SoundController::PlayOrStop(const engine::Ref<engine::AudioSource>& source, const char* field, bool flag) {
    engine::AudioSource* audio = source.Get();
    if (!audio) {
        engine::DebugLog::Error("SoundController: no {} source set on {}; nothing to {}", field,
                                GetGameObject()->Path(), flag ? "play" : "stop");
        return;
    }
    if (flag)
        audio->Play();
    else
        audio->Stop();
}

void SoundController::Play(const engine::Ref<engine::AudioSource>& source, const char* field) {
    PlayOrStop(source, field, true);
}

}  // namespace game
