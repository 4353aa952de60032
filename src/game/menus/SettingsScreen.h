#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

// The settings screen: a button per setting, named after it ("MusicVolume", "Steering"...), whose
// label says the current value. A tap calls Step with the setting's name: the next value is
// saved and applied at once, and the label follows.
class SettingsScreen : public engine::Component {
    CC_COMPONENT(SettingsScreen)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void Step(std::string setting);

    static void RegisterOperations();

    engine::Ref<engine::AudioSource> buttonSound;

private:
    void ShowValues();
};

}  // namespace game
