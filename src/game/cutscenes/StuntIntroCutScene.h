#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

// The stunt scene's opening fly-over: once the objective dialog has been closed it enables the
// overhead camera's animation, and 4 s of real time later (a paused game does not hold it back) it brings the driving controls
// on, hides the minimap and countdown panels, which stunt levels do without, and switches its own
// object off, which also ends the overhead view.
class StuntIntroCutScene final : public engine::Component {
    CC_COMPONENT(StuntIntroCutScene)
public:
    static constexpr double kFlyOverSeconds = 4;  // real time

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override { StartRoutine(Intro()); }

    engine::Ref<engine::GameObject> topCamera;
    engine::Ref<engine::GameObject> controls;
    engine::Ref<engine::GameObject> map;
    engine::Ref<engine::GameObject> timeBar;

private:
    engine::Routine Intro();
    void Show(const engine::Ref<engine::GameObject>& object, bool shown, const char* field);
};

}  // namespace game
