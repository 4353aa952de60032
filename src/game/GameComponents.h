#pragma once

namespace game {

// Registers every component of the game with its start order, and the operations buttons bind.
void RegisterGameComponents();

void RegisterCoreComponents();
void RegisterGameplayComponents();
void RegisterWorldComponents();
void RegisterCollectibleComponents();
void RegisterSceneryComponents();
void RegisterHudComponents();
void RegisterGameAudioComponents();
void RegisterMenuComponents();
void RegisterCutsceneComponents();
void RegisterAutoplayComponents();

}  // namespace game
