#include "game/cutscenes/StartingCutScene.h"

#include <algorithm>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/time/Routine.h"
#include "platform/path/PathMover.h"
#include "platform/tween/TweenSystem.h"

namespace game {

void StartingCutScene::Reflect(engine::FieldVisitor& v) {
    v("Driver", Driver);
    v("DriverAnimator", DriverAnimator);
    v("CellPhoneUI", CellPhoneUI);
    v("CellPhoneModel", CellPhoneModel);
    v("BlurScreen", BlurScreen);
    v("CameraCutScene", CameraCutScene);
    v("CameraPositions", CameraPositions);
    v("FemaleVoice", FemaleVoice);
    v("DriverVoice", DriverVoice);
    v("FemaleText", FemaleText);
    v("DriverText", DriverText);
    v("CutsceneCanvas", CutsceneCanvas);
    v("GameControls", GameControls);
    v("MapCamera", MapCamera);
    v("LevelControllerHandler", LevelControllerHandler);
}

void StartingCutScene::Start() {
    Show(MapCamera, false, "MapCamera");
    CameraGlide(0, 3);
    StartRoutine(WalkAfterOpeningShot());
}

engine::Routine StartingCutScene::WalkAfterOpeningShot() {
    co_await engine::WaitForSeconds(kOpeningWait);
    PlayDriverClip("Walk");
    CameraGlide(1, 2.5f);
    if (platform::PathMover* mover = DriverMover()) mover->StartMove();
}

void StartingCutScene::OnCall() {
    CameraGlide(2, 2.5f);
    if (platform::PathMover* mover = DriverMover()) mover->Pause(0);
    PlayDriverClip("Idle");
    Show(CutsceneCanvas, true, "CutsceneCanvas");
    Show(CellPhoneUI, true, "CellPhoneUI");
    Show(CellPhoneModel, true, "CellPhoneModel");  // its ring-tone player starts ringing
}

void StartingCutScene::OnCallPicked() { StartRoutine(Conversation()); }

engine::Routine StartingCutScene::Conversation() {
    Show(CellPhoneUI, false, "CellPhoneUI");
    if (engine::GameObject* phone = CellPhoneModel.Get())
        if (auto* ringing = phone->GetComponent<engine::AudioSource>()) ringing->Stop();
    PlayDriverClip("CellPhone");
    co_await engine::WaitForSeconds(kPhoneToLinesWait);

    double voice = PlayVoice(FemaleVoice);
    TypeText(FemaleText.Get(), kCustomerLine, "");
    co_await engine::WaitForSeconds(voice + kAfterVoiceWait);

    voice = PlayVoice(DriverVoice);
    TypeText(DriverText.Get(), kDriverLine, "");
    co_await engine::WaitForSeconds(voice + kAfterVoiceWait);

    if (platform::PathMover* mover = DriverMover()) mover->Resume();
    Show(CellPhoneModel, false, "CellPhoneModel");
    PlayDriverClip("Walk");
    co_await engine::WaitForSeconds(kWalkOnWait);

    CameraGlide(3, 2.5f);  // the driver walks on until his path reaches the car
}

void StartingCutScene::OnCarReach() {
    Show(BlurScreen, true, "BlurScreen");
    PlayDriverClip("EnteringCar");
    StartRoutine(GetIntoCar());
}

engine::Routine StartingCutScene::GetIntoCar() {
    co_await engine::WaitForSeconds(kEnteringCarWait);
    HandOverToPlayer();
}

void StartingCutScene::SkipCutScene() { StartRoutine(SkipAfterDelay()); }

engine::Routine StartingCutScene::SkipAfterDelay() {
    co_await engine::WaitForSeconds(kSkipWait);
    Show(BlurScreen, true, "BlurScreen");
    HandOverToPlayer();
}

void StartingCutScene::HandOverToPlayer() {
    Show(CutsceneCanvas, false, "CutsceneCanvas");
    Show(GameControls, true, "GameControls");
    Show(MapCamera, true, "MapCamera");
    // Cancels every routine of this component still waiting, whichever ending got here first.
    GetGameObject()->SetActive(false);
    if (LevelController* level = LevelControllerHandler.Get())
        level->TimeStart();
    else
        engine::DebugLog::Error("StartingCutScene on {}: no LevelControllerHandler set; the countdown does not start",
                                GetGameObject()->Path());
}

void StartingCutScene::TypeText(engine::Text* text, std::string_view endVal, std::string_view) {
    if (!text) {
        engine::DebugLog::Error("StartingCutScene on {}: no subtitle text set for \"{}\"", GetGameObject()->Path(),
                                endVal);
        return;
    }
    const int length = static_cast<int>(endVal.size());
    auto typed = [target = engine::Ref<engine::Text>(text), line = std::string(endVal)](int count) {
        if (engine::Text* t = target.Get())
            t->SetText(std::string_view(line).substr(0, static_cast<size_t>(std::clamp(count, 0, int(line.size())))));
    };
    platform::TweenSystem::Of(*GetScene()).Integer(0, length, kTypingSeconds, std::move(typed))->SetSpeed(kTypingSpeed);
}

void StartingCutScene::CameraGlide(size_t station, float seconds) {
    engine::GameObject* camera = CameraCutScene.Get();
    engine::GameObject* target = station < CameraPositions.size() ? CameraPositions[station].Get() : nullptr;
    if (!camera || !target) {
        engine::DebugLog::Error("StartingCutScene on {}: {} for the glide to station {}", GetGameObject()->Path(),
                                camera ? "no CameraPositions entry" : "no CameraCutScene set", station);
        return;
    }
    platform::TweenSystem& tweens = platform::TweenSystem::Of(*GetScene());
    tweens.Move(*camera, target->GetTransform().Position(), seconds);
    tweens.Rotate(*camera, target->GetTransform().EulerAngles(), seconds);
}

void StartingCutScene::PlayDriverClip(std::string_view clip) {
    if (engine::Animation* animation = DriverAnimator.Get())
        animation->Play(clip);
    else
        engine::DebugLog::Error("StartingCutScene on {}: no DriverAnimator set to play \"{}\"", GetGameObject()->Path(),
                                clip);
}

double StartingCutScene::PlayVoice(const std::string& clip) {
    const double length = engine::AudioClipLibrary::Length(clip);
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) {
        engine::DebugLog::Error("StartingCutScene on {}: no AudioSource for the voice \"{}\"", GetGameObject()->Path(),
                                clip);
        return length;
    }
    source->clip = clip;
    source->clipLength = 0;  // the clip's own length
    source->loop = false;
    source->Play();
    return length;
}

void StartingCutScene::Show(const engine::Ref<engine::GameObject>& object, bool shown, const char* field) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
    else
        engine::DebugLog::Error("StartingCutScene on {}: no {} set", GetGameObject()->Path(), field);
}

platform::PathMover* StartingCutScene::DriverMover() {
    engine::GameObject* driver = Driver.Get();
    platform::PathMover* mover = driver ? driver->GetComponent<platform::PathMover>() : nullptr;
    if (!mover)
        engine::DebugLog::Error("StartingCutScene on {}: {}", GetGameObject()->Path(),
                                driver ? "the Driver has no PathMover" : "no Driver set");
    return mover;
}

}  // namespace game
