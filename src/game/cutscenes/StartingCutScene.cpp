/*
 * Plays a scripted scene in stages, each begun by a public method that acts at once, starts a
 * routine for the timed part, or does both. Between stages control leaves the class: the driver's
 * PathMover carries him to the waypoints that call OnCall and OnCarReach, and the player's answer
 * starts Conversation. The camera visits stations 0 to 3 in that order, one per stage of the
 * story. GetIntoCar and SkipAfterDelay both end in HandOverToPlayer. The small helpers at the end
 * look up their references on each use and log an empty one instead of stopping the scene.
 */
#include "game/cutscenes/StartingCutScene.h"

#include <algorithm>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/time/Routine.h"
#include "platform/path/PathMover.h"
#include "platform/tween/TweenSystem.h"

namespace game {

// The names given here are also the ones passed to Show for its error lines, so a logged name
// leads straight to the field to fill in.
void StartingCutScene::Reflect(engine::FieldVisitor& v) {
    v("driverFigure", driverFigure);
    v("driverAnimation", driverAnimation);
    v("cellPhoneUi", cellPhoneUi);
    v("cellPhoneModel", cellPhoneModel);
    v("blurScreen", blurScreen);
    v("cutSceneCamera", cutSceneCamera);
    v("cameraStations", cameraStations);
    v("customerVoice", customerVoice);
    v("driverVoice", driverVoice);
    v("customerText", customerText);
    v("driverText", driverText);
    v("cutSceneCanvas", cutSceneCanvas);
    v("gameControls", gameControls);
    v("mapCamera", mapCamera);
    v("levelController", levelController);
}

void StartingCutScene::Start() {
    Show(mapCamera, false, "mapCamera");
    // This 3 s glide ends halfway through kOpeningWait (6 s), so the camera rests at station 0
    // before the walk begins.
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
    // Paused rather than ended, because Conversation later calls Resume on the same walk.
    if (platform::PathMover* mover = DriverMover()) mover->Pause(0);
    PlayDriverClip("Idle");
    Show(cutSceneCanvas, true, "cutSceneCanvas");
    Show(cellPhoneUi, true, "cellPhoneUi");
    Show(cellPhoneModel, true, "cellPhoneModel");  // its ring-tone player starts ringing
}

void StartingCutScene::OnCallPicked() { StartRoutine(Conversation()); }

// With voices of 4 s and 3 s the waits are 2.5, 5, 4 and 3 s: the driver walks on 11.5 s after the
// answer and the last glide starts at 14.5 s.
engine::Routine StartingCutScene::Conversation() {
    Show(cellPhoneUi, false, "cellPhoneUi");
    // The phone model stays visible until the driver walks on, so hiding it cannot silence the
    // ringing here; its AudioSource is stopped directly.
    if (engine::GameObject* phone = cellPhoneModel.Get())
        if (auto* ringing = phone->GetComponent<engine::AudioSource>()) ringing->Stop();
    PlayDriverClip("CellPhone");
    co_await engine::WaitForSeconds(kPhoneToLinesWait);

    // Voice and subtitle start together, and the voice's length sets the wait. Both voices share
    // one AudioSource, so the wait also lets the first line finish before the second replaces its
    // clip.
    double voice = PlayVoice(customerVoice);
    TypeText(customerText.Get(), kCustomerLine, "");
    co_await engine::WaitForSeconds(voice + kAfterVoiceWait);

    voice = PlayVoice(driverVoice);
    TypeText(driverText.Get(), kDriverLine, "");
    co_await engine::WaitForSeconds(voice + kAfterVoiceWait);

    if (platform::PathMover* mover = DriverMover()) mover->Resume();
    Show(cellPhoneModel, false, "cellPhoneModel");
    PlayDriverClip("Walk");
    co_await engine::WaitForSeconds(kWalkOnWait);

    CameraGlide(3, 2.5f);  // the driver walks on until his path reaches the car
}

void StartingCutScene::OnCarReach() {
    Show(blurScreen, true, "blurScreen");
    PlayDriverClip("EnteringCar");
    StartRoutine(GetIntoCar());
}

engine::Routine StartingCutScene::GetIntoCar() {
    co_await engine::WaitForSeconds(kEnteringCarWait);
    HandOverToPlayer();
}

void StartingCutScene::SkipCutScene() { StartRoutine(SkipAfterDelay()); }

// The scene plays on during this wait; if GetIntoCar finishes first, the deactivation in
// HandOverToPlayer cancels the skip.
engine::Routine StartingCutScene::SkipAfterDelay() {
    co_await engine::WaitForSeconds(kSkipWait);
    Show(blurScreen, true, "blurScreen");
    HandOverToPlayer();
}

void StartingCutScene::HandOverToPlayer() {
    Show(cutSceneCanvas, false, "cutSceneCanvas");
    Show(gameControls, true, "gameControls");
    Show(mapCamera, true, "mapCamera");
    // Cancels every routine of this component still waiting, whichever ending got here first.
    GetGameObject()->SetActive(false);
    // Comes last so that the countdown starts after the controls and minimap are switched on. It
    // still reads a member, so it relies on the object being only deactivated above, not
    // destroyed.
    if (LevelController* level = levelController.Get())
        level->TimeStart();
    else
        engine::DebugLog::Error("StartingCutScene on {}: no levelController set; the countdown does not start",
                                GetGameObject()->Path());
}

void StartingCutScene::TypeText(engine::Text* text, std::string_view endVal, std::string_view) {
    if (!text) {
        engine::DebugLog::Error("StartingCutScene on {}: no subtitle text set for \"{}\"", GetGameObject()->Path(),
                                endVal);
        return;
    }
    const int length = static_cast<int>(endVal.size());
    // The tween runs on after this call returns, so the lambda owns a copy of the line and checks
    // its Ref at each step. The lower clamp matters: a count of -1 cast to size_t would be huge
    // and show the whole line at once. Counts are bytes, which equal characters for these ASCII
    // lines; kCustomerLine runs from 0 to 48.
    auto typed = [target = engine::Ref<engine::Text>(text), line = std::string(endVal)](int count) {
        if (engine::Text* t = target.Get())
            t->SetText(std::string_view(line).substr(0, static_cast<size_t>(std::clamp(count, 0, int(line.size())))));
    };
    platform::TweenSystem::Of(*GetScene()).Integer(0, length, kTypingSeconds, std::move(typed))->SetSpeed(kTypingSpeed);
}

void StartingCutScene::CameraGlide(size_t station, float seconds) {
    engine::GameObject* camera = cutSceneCamera.Get();
    // An index past the end and an empty entry both give null here and share one error line;
    // station 3 needs four entries.
    engine::GameObject* target = station < cameraStations.size() ? cameraStations[station].Get() : nullptr;
    if (!camera || !target) {
        engine::DebugLog::Error("StartingCutScene on {}: {} for the glide to station {}", GetGameObject()->Path(),
                                camera ? "no cameraStations entry" : "no cutSceneCamera set", station);
        return;
    }
    platform::TweenSystem& tweens = platform::TweenSystem::Of(*GetScene());
    // The station's position and angles are read once, when the glide starts. Both tweens get the
    // same duration so that the camera stops moving and turning together.
    tweens.Move(*camera, target->GetTransform().Position(), seconds);
    tweens.Rotate(*camera, target->GetTransform().EulerAngles(), seconds);
}

void StartingCutScene::PlayDriverClip(std::string_view clip) {
    if (engine::Animation* animation = driverAnimation.Get()) {
        // Set on every call because the speed stays on the Animation: without the 1.0 the walk
        // after the phone call would also run at 1.4.
        animation->speed = clip == "CellPhone" ? kCellPhoneClipSpeed : 1.0f;
        animation->Play(clip);
    } else {
        engine::DebugLog::Error("StartingCutScene on {}: no driverAnimation set to play \"{}\"", GetGameObject()->Path(),
                                clip);
    }
}

double StartingCutScene::PlayVoice(const std::string& clip) {
    // Taken before the source is checked, so that the conversation keeps its pace, with subtitles
    // on screen, even when no voice can be played.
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

// May return null after logging the cause, so callers test the result and skip only the path step.
platform::PathMover* StartingCutScene::DriverMover() {
    engine::GameObject* driver = driverFigure.Get();
    platform::PathMover* mover = driver ? driver->GetComponent<platform::PathMover>() : nullptr;
    if (!mover)
        engine::DebugLog::Error("StartingCutScene on {}: {}", GetGameObject()->Path(),
                                driver ? "the driverFigure has no PathMover" : "no driverFigure set");
    return mover;
}

}  // namespace game
