#pragma once
#include "engine/object/Component.h"

namespace game {

// The menu's face of the platform's exit dialog: the dialog (this object's child "Dialog") is shown
// while the platform has the dialog open, and its buttons answer it. Yes quits the game, no just
// closes the dialog.
class ExitDialogController : public engine::Component {
    CC_COMPONENT(ExitDialogController)
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Yes();
    void No();

    static void RegisterOperations();

private:
    void Mirror();
};

}  // namespace game
