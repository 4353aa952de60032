#pragma once
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// The first city level's hints for a new player, shown once: when play starts (the driving
// controls appear) the panel shows each hint in turn for a few seconds of game time, so a
// paused game holds the hint on screen. Remembered in the store from the first hint on.
class FirstTimeGuide : public engine::Component {
    CC_COMPONENT(FirstTimeGuide)
public:
    static constexpr std::string_view kSeenKey = "FirstTimeGuideSeen";
    static constexpr double kHintSeconds = 3.5;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    // The hints in order; the steering one follows the steering setting.
    static std::string_view Hint(int index);
    static constexpr int kHintCount = 4;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::GameObject> controls;  // play has started once these show

private:
    static bool IsFirstCityLevel();
    engine::Routine Guide();
};

}  // namespace game
