#pragma once
#include <initializer_list>
#include <string_view>

#include "engine/object/Component.h"

namespace game {

// The menus' rule for scene references: an operation that lacks one does nothing and says so in
// one error line naming the component, its object, the operation and every missing field.
class MenuRefs {
public:
    struct Named {
        const char* field;
        bool present;
    };

    // True when every reference is present.
    static bool Check(const engine::Component& owner, std::string_view operation, std::initializer_list<Named> refs);
};

}  // namespace game

// MENU_REF(garage) names the field and tests it in one go.
#define MENU_REF(field) ::game::MenuRefs::Named{#field, static_cast<bool>(field)}
