#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

// The player's horn: the H key, or the HUD's horn button through `current` (the enabled
// player's vehicle), so the HUD prefab needs no path to a vehicle spawned at run time.
class VehicleHorn final : public engine::Component {
    CC_COMPONENT(VehicleHorn)
public:
    void Reflect(engine::FieldVisitor& v) override { v("horn", horn); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Sounds the horn from the start; a held key does not retrigger it.
    void Sound();

    static inline engine::Ref<VehicleHorn> current;
    engine::Ref<engine::AudioSource> horn;
};

}  // namespace game
