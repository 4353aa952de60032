#pragma once

namespace app {

// Registers the component types and bindable operations of every layer: engine, platform, game.
// Safe to call more than once.
void RegisterAllComponents();

}  // namespace app
