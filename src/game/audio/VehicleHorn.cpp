/*
 * Publishes the enabled horn in current and plays its source on request.
 */
#include "game/audio/VehicleHorn.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"

namespace game {

void VehicleHorn::OnEnable() { current.Reset(this); }

void VehicleHorn::OnDisable() {
    // A horn enabled later has already replaced this one and must stay.
    if (current.Get() == this) current = {};
}

void VehicleHorn::Update() {
    if (engine::Input::GetKeyDown("H")) Sound();
}

void VehicleHorn::Sound() {
    if (engine::AudioSource* source = horn.Get()) source->Play();
}

}  // namespace game
