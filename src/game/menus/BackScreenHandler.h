#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

// The back buttons that lead from a level selection and from the garage to the screen before
// them. The platform's back key does the same on a level selection screen: when it is released
// while `levelSelection` is shown, the player goes back to the mode selection. (On release, so
// that the main menu, should it come up under a held key, does not take it as a request to quit.)
class BackScreenHandler : public engine::Component {
    CC_COMPONENT(BackScreenHandler)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

    void LevelBackButtonPressed();
    void VehicleBackButtonPressed();

    static void RegisterOperations();

    engine::Ref<engine::GameObject> levelSelection;
    engine::Ref<engine::GameObject> vehicleSelection;
    engine::Ref<engine::GameObject> menuScreen;
    engine::Ref<engine::GameObject> modeScreen;
    engine::Ref<engine::AudioSource> buttonSound;
};

}  // namespace game
