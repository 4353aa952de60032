#include "game/audio/SoundController.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "game/core/SoundDelegate.h"

namespace game {

void SoundController::Reflect(engine::FieldVisitor& v) {
    v("normalMusic", normalMusic);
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
}

void SoundController::PlayNormalMusic(bool flag) { PlayOrStop(normalMusic, "normalMusic", flag); }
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
