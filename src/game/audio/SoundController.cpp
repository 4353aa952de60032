#include "game/audio/SoundController.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "game/core/SoundDelegate.h"

namespace game {

void SoundController::Reflect(engine::FieldVisitor& v) {
    v("gamePlaySound_Normal", gamePlaySound_Normal);
    v("gamePlaySound_PoliceChase", gamePlaySound_PoliceChase);
    v("gamePlaySound_CriminalChase", gamePlaySound_CriminalChase);
    v("buttonClick", buttonClick);
    v("coinsound", coinsound);
    v("checkound", checkound);
    v("levelCompleteSound", levelCompleteSound);
    v("levelFailSound", levelFailSound);
    v("goGoGo", goGoGo);
    v("catchCar", catchCar);
    v("inHurry", inHurry);
    v("keepQuite", keepQuite);
    v("ohYea", ohYea);
}

void SoundController::Start() { SubscribeHandlers(); }

void SoundController::SubscribeHandlers() {
    SoundDelegate* sound = SoundDelegate::Instance();
    if (!sound) {
        engine::DebugLog::Error("SoundController: no SoundDelegate hub in the scene; no music or cue will play");
        return;
    }
    sound->GamePlayNormalSound.Subscribe<&SoundController::PlayGamePlayNormal>(this);
    sound->GamePlayPoliceChaseSound.Subscribe<&SoundController::PlayGamePlayPolice>(this);
    sound->GamePlayCriminalChaseSound.Subscribe<&SoundController::PlayGamePlayCriminal>(this);
    sound->LevelSuccessSound.Subscribe<&SoundController::PlayLevelComplete>(this);
    sound->LevelFailSound.Subscribe<&SoundController::PlayLevelFail>(this);
    sound->ButtonClickSound.Subscribe<&SoundController::PlayButtonClick>(this);
    sound->coincollectedsound.Subscribe<&SoundController::PlayCoinsSound>(this);
    sound->CheckPoitSound.Subscribe<&SoundController::PlayButtonClick>(this);
    sound->InHurrySound.Subscribe<&SoundController::PlayInHurry>(this);
    sound->CatchCarSound.Subscribe<&SoundController::PlayCatchCar>(this);
    sound->KeepQuiteSound.Subscribe<&SoundController::PlayKeepQuite>(this);
    sound->GoGoSound.Subscribe<&SoundController::PlayGoGo>(this);
    sound->OhYeaSound.Subscribe<&SoundController::PlayOhYee>(this);
}

void SoundController::PlayGamePlayNormal(bool flag) { PlayOrStop(gamePlaySound_Normal, "gamePlaySound_Normal", flag); }
void SoundController::PlayGamePlayPolice(bool flag) {
    PlayOrStop(gamePlaySound_PoliceChase, "gamePlaySound_PoliceChase", flag);
}
void SoundController::PlayGamePlayCriminal(bool flag) {
    PlayOrStop(gamePlaySound_CriminalChase, "gamePlaySound_CriminalChase", flag);
}
void SoundController::PlayLevelComplete(bool flag) { PlayOrStop(levelCompleteSound, "levelCompleteSound", flag); }
void SoundController::PlayLevelFail(bool flag) { PlayOrStop(levelFailSound, "levelFailSound", flag); }

void SoundController::PlayButtonClick() { Play(buttonClick, "buttonClick"); }
void SoundController::PlayCoinsSound() { Play(coinsound, "coinsound"); }
void SoundController::PlayInHurry() { Play(inHurry, "inHurry"); }
void SoundController::PlayCatchCar() { Play(catchCar, "catchCar"); }
void SoundController::PlayKeepQuite() { Play(keepQuite, "keepQuite"); }
void SoundController::PlayGoGo() { Play(goGoGo, "goGoGo"); }
void SoundController::PlayOhYee() { Play(ohYea, "ohYea"); }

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
