#pragma once
#include <array>
#include <cstddef>

#include "engine/object/Component.h"

namespace engine {

// Marks a dialog as modal: while it is shown, buttons outside it take no taps, no presses and
// are never held. Of several shown at once, the last one shown is the one on top, and only its
// buttons act. Every input source passes the same test (see InputGate for keys and pads).
class ModalDialog final : public Component {
    CC_COMPONENT(ModalDialog)
public:
    static constexpr size_t kMaxOpen = 8;

    void Reflect(FieldVisitor&) override {}
    void OnEnable() override;
    void OnDisable() override;

    // Whether a modal dialog other than one holding `object` is on top.
    static bool Blocks(const GameObject& object);
    static bool AnyOpen() { return openCount_ > 0; }
    static void Reset() { openCount_ = 0; }

private:
    static inline std::array<const ModalDialog*, kMaxOpen> open_{};
    static inline size_t openCount_ = 0;
};

}  // namespace engine
