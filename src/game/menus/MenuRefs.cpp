/*
 * Tests an operation's references before it acts, gathering the absent ones into a single error
 * line.
 */
#include "game/menus/MenuRefs.h"

#include <string>

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"

namespace game {

bool MenuRefs::Check(const engine::Component& owner, std::string_view operation, std::initializer_list<Named> refs) {
    std::string missing;
    for (const Named& ref : refs) {
        // The loop runs on after a first miss: with garage and buttonSound unset, the line names
        // "garage, buttonSound". An empty list passes.
        if (ref.present) continue;
        if (!missing.empty()) missing += ", ";
        missing += ref.field;
    }
    if (missing.empty()) return true;
    const engine::GameObject* object = owner.GetGameObject();
    engine::DebugLog::Error("{} {}: {} needs {} (not set in the scene); nothing done", owner.TypeName(),
                            object ? object->Path() : std::string("(no object)"), operation, missing);
    return false;
}

}  // namespace game
