#include "game/GameComponents.h"

#include "game/gameplay/StartOrder.h"

namespace game {

void RegisterGameComponents() {
    RegisterCoreComponents();
    RegisterGameplayComponents();
    RegisterWorldComponents();
    RegisterCollectibleComponents();
    RegisterSceneryComponents();
    RegisterHudComponents();
    RegisterGameAudioComponents();
    RegisterMenuComponents();
    RegisterCutsceneComponents();
    RegisterAutoplayComponents();
    // Last, so every type listed in the start-order table has its place whoever registered it.
    StartOrder::ApplyToRegistered();
}

}  // namespace game
