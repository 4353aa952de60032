#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "game/GameComponents.h"
#include "game/audio/EngineSoundMuting.h"
#include "game/audio/SoundController.h"

namespace game {

void RegisterGameAudioComponents() {
    using engine::MethodRegistry;
    engine::ComponentRegistry::Register<SoundController>();
    engine::ComponentRegistry::Register<EngineSoundMuting>();

    // Buttons may click, and scenario scripts may play any cue or track by hand.
    MethodRegistry::Bind<&SoundController::PlayGamePlayNormal>("SoundController", "PlayGamePlayNormal");
    MethodRegistry::Bind<&SoundController::PlayGamePlayPolice>("SoundController", "PlayGamePlayPolice");
    MethodRegistry::Bind<&SoundController::PlayGamePlayCriminal>("SoundController", "PlayGamePlayCriminal");
    MethodRegistry::Bind<&SoundController::PlayLevelComplete>("SoundController", "PlayLevelComplete");
    MethodRegistry::Bind<&SoundController::PlayLevelFail>("SoundController", "PlayLevelFail");
    MethodRegistry::Bind<&SoundController::PlayButtonClick>("SoundController", "PlayButtonClick");
    MethodRegistry::Bind<&SoundController::PlayCoinsSound>("SoundController", "PlayCoinsSound");
    MethodRegistry::Bind<&SoundController::PlayInHurry>("SoundController", "PlayInHurry");
    MethodRegistry::Bind<&SoundController::PlayCatchCar>("SoundController", "PlayCatchCar");
    MethodRegistry::Bind<&SoundController::PlayKeepQuite>("SoundController", "PlayKeepQuite");
    MethodRegistry::Bind<&SoundController::PlayGoGo>("SoundController", "PlayGoGo");
    MethodRegistry::Bind<&SoundController::PlayOhYee>("SoundController", "PlayOhYee");
    MethodRegistry::Bind<&EngineSoundMuting::TurnOffSounds>("EngineSoundMuting", "TurnOffSounds");
    MethodRegistry::Bind<&EngineSoundMuting::TurnOnSounds>("EngineSoundMuting", "TurnOnSounds");
}

}  // namespace game
