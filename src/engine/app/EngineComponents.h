#pragma once

namespace engine {

// Registers every engine component type under the name scene files use. Each module keeps its
// own list; this calls them all.
void RegisterEngineComponents();

void RegisterPhysicsComponents();
void RegisterAudioComponents();
void RegisterAnimComponents();
void RegisterRenderComponents();
void RegisterUiComponents();

}  // namespace engine
