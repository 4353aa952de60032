#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

// Confetti over the view when a level is won: the complete dialog's opening switches the
// confetti object on (its particle systems burst as they are enabled). A level already lost
// shows none, whichever order the dialog's listeners run in.
class WinConfetti : public engine::Component {
    CC_COMPONENT(WinConfetti)
public:
    void Reflect(engine::FieldVisitor& v) override { v("confetti", confetti); }
    void Start() override;

    void Celebrate();

    engine::Ref<engine::GameObject> confetti;
};

}  // namespace game
