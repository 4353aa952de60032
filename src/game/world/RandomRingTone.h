#pragma once
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace game {

// Rings a phone when its object is enabled: the very first ring of the game's life uses tone 0,
// every later one tone 1, across runs ("FirstTimeTone" in the saved progress). The tone plays on
// the AudioSource of the same object, which should not play on awake itself.
class RandomRingTone final : public engine::Component {
    CC_COMPONENT(RandomRingTone)
public:
    void Reflect(engine::FieldVisitor& v) override { v("Ringtones", Ringtones); }
    void OnEnable() override;

    std::vector<std::string> Ringtones;  // clip names; at least two
};

}  // namespace game
