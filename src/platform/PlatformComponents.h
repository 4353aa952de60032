#pragma once

namespace platform {

// Registers the platform layer's component types and bindable operations.
void RegisterPlatformComponents();

void RegisterAdsComponents();
void RegisterVehicleComponents();
void RegisterMinimapComponents();
void RegisterPathComponents();
void RegisterTweenComponents();
void RegisterRewardsComponents();

}  // namespace platform
