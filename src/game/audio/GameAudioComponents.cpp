/*
 * Registers the audio component types and binds their callable methods to text names.
 * RegisterGameComponents runs this before it applies the start-order table, so these types are
 * already registered by then.
 */
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "game/GameComponents.h"
#include "game/audio/CrashThump.h"
#include "game/audio/EngineSoundMuting.h"
#include "game/audio/HornButton.h"
#include "game/audio/SoundController.h"
#include "game/audio/VehicleHorn.h"

namespace game {

void RegisterGameAudioComponents() {
    using engine::MethodRegistry;
    engine::ComponentRegistry::Register<SoundController>();
    engine::ComponentRegistry::Register<EngineSoundMuting>();
    engine::ComponentRegistry::Register<CrashThump>();
    engine::ComponentRegistry::Register<VehicleHorn>();
    engine::ComponentRegistry::Register<HornButton>();
    // The strings do not follow the C++ names: after a method is renamed, the bound text stays as
    // written here, and callers by name depend on it.
    MethodRegistry::Bind<&VehicleHorn::Sound>("VehicleHorn", "Sound");
    MethodRegistry::Bind<&HornButton::Press>("HornButton", "Press");

    // Buttons may click, and scenario scripts may play any cue or track by hand.
    MethodRegistry::Bind<&SoundController::PlayNormalMusic>("SoundController", "PlayNormalMusic");
    MethodRegistry::Bind<&SoundController::PlayPoliceChaseMusic>("SoundController", "PlayPoliceChaseMusic");
    MethodRegistry::Bind<&SoundController::PlayCriminalChaseMusic>("SoundController", "PlayCriminalChaseMusic");
    MethodRegistry::Bind<&SoundController::PlayLevelComplete>("SoundController", "PlayLevelComplete");
    MethodRegistry::Bind<&SoundController::PlayLevelFail>("SoundController", "PlayLevelFail");
    // From here to PlayOhYeah the methods take no argument and only start a cue; the five above
    // take a bool that chooses between playing and stopping.
    MethodRegistry::Bind<&SoundController::PlayButtonClick>("SoundController", "PlayButtonClick");
    MethodRegistry::Bind<&SoundController::PlayCoinsSound>("SoundController", "PlayCoinsSound");
    MethodRegistry::Bind<&SoundController::PlayInHurry>("SoundController", "PlayInHurry");
    MethodRegistry::Bind<&SoundController::PlayCatchCar>("SoundController", "PlayCatchCar");
    MethodRegistry::Bind<&SoundController::PlayKeepQuiet>("SoundController", "PlayKeepQuiet");
    MethodRegistry::Bind<&SoundController::PlayGoGo>("SoundController", "PlayGoGo");
    MethodRegistry::Bind<&SoundController::PlayOhYeah>("SoundController", "PlayOhYeah");
    // EngineSoundMuting also subscribes these two to the sound hub, so a call by name sets the
    // same mute flags as a raised event.
    MethodRegistry::Bind<&EngineSoundMuting::TurnOffSounds>("EngineSoundMuting", "TurnOffSounds");
    MethodRegistry::Bind<&EngineSoundMuting::TurnOnSounds>("EngineSoundMuting", "TurnOnSounds");
}

}  // namespace game
