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
    MethodRegistry::Bind<&SoundController::PlayNormalMusic>("SoundController", "PlayNormalMusic");
    MethodRegistry::Bind<&SoundController::PlayPoliceChaseMusic>("SoundController", "PlayPoliceChaseMusic");
    MethodRegistry::Bind<&SoundController::PlayCriminalChaseMusic>("SoundController", "PlayCriminalChaseMusic");
    MethodRegistry::Bind<&SoundController::PlayLevelComplete>("SoundController", "PlayLevelComplete");
    MethodRegistry::Bind<&SoundController::PlayLevelFail>("SoundController", "PlayLevelFail");
    MethodRegistry::Bind<&SoundController::PlayButtonClick>("SoundController", "PlayButtonClick");
    MethodRegistry::Bind<&SoundController::PlayCoinsSound>("SoundController", "PlayCoinsSound");
    MethodRegistry::Bind<&SoundController::PlayInHurry>("SoundController", "PlayInHurry");
    MethodRegistry::Bind<&SoundController::PlayCatchCar>("SoundController", "PlayCatchCar");
    MethodRegistry::Bind<&SoundController::PlayKeepQuiet>("SoundController", "PlayKeepQuiet");
    MethodRegistry::Bind<&SoundController::PlayGoGo>("SoundController", "PlayGoGo");
    MethodRegistry::Bind<&SoundController::PlayOhYeah>("SoundController", "PlayOhYeah");
    MethodRegistry::Bind<&EngineSoundMuting::TurnOffSounds>("EngineSoundMuting", "TurnOffSounds");
    MethodRegistry::Bind<&EngineSoundMuting::TurnOnSounds>("EngineSoundMuting", "TurnOnSounds");
}

}  // namespace game
