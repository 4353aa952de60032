#include "game/audio/EngineSoundMuting.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "game/core/SoundDelegate.h"
#include "platform/vehicle/CarController.h"

namespace game {

namespace {
using platform::CarController;
// Running first: it is the one heard while driving.
constexpr std::array<CarController::EngineSound, 4> kMuteOrder = {
    CarController::kEngineRunning, CarController::kEngineOff, CarController::kIdle, CarController::kEngineStart};
}  // namespace

void EngineSoundMuting::OnEnable() {
    SoundDelegate* sound = SoundDelegate::Instance();
    if (!sound) {
        engine::DebugLog::Error("EngineSoundMuting: no SoundDelegate hub in the scene; the engine of {} is never muted",
                                GetGameObject()->Path());
        return;
    }
    sound->StopEngineSounds.Subscribe<&EngineSoundMuting::TurnOffSounds>(this);
    sound->StartEngineSounds.Subscribe<&EngineSoundMuting::TurnOnSounds>(this);
}

void EngineSoundMuting::TurnOffSounds() { SetEngineMute(true); }
void EngineSoundMuting::TurnOnSounds() { SetEngineMute(false); }

void EngineSoundMuting::SetEngineMute(bool muted) {
    // The handler outlives a destroyed vehicle: its sources are gone, so there is nothing to do.
    const engine::GameObject* object = GetGameObject();
    if (!object || object->IsDestroyed()) return;
    CarController* vehicle = Vehicle();
    if (!vehicle) {
        engine::DebugLog::Error("EngineSoundMuting: no CarController on {} or above it; no engine sound to {}",
                                GetGameObject()->Path(), muted ? "mute" : "unmute");
        return;
    }
    CarController::EngineSounds sources{};
    vehicle->EngineSoundSources(sources);
    for (CarController::EngineSound slot : kMuteOrder)
        if (engine::AudioSource* source = sources[slot]) source->SetMute(muted);
}

// Looked up at every raise, so a controller added or removed later is seen.
CarController* EngineSoundMuting::Vehicle() const { return GetGameObject()->GetComponentInParent<CarController>(); }

}  // namespace game
