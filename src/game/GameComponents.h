#pragma once

namespace game {

// Registers every component of the game with its start order, and the operations buttons bind.
void RegisterGameComponents();

void RegisterCoreComponents();
void RegisterGameplayComponents();

}  // namespace game
