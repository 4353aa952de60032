/*
 * Hands LevelModel's fields to an engine FieldVisitor one by one, each under its own name, so a
 * visitor can work on them without knowing the class.
 */
#include "game/core/LevelModel.h"

namespace game {

// A field added to the class stays invisible to visitors until it gets a line here.
void LevelModel::Reflect(engine::FieldVisitor& v) {
    v("stuntLevel", stuntLevel);
    v("hasCutScene", hasCutScene);
    v("isCustomer", isCustomer);
    v("isCriminal", isCriminal);
    v("parkingLevel", parkingLevel);
    v("isSpy", isSpy);
    v("isCop", isCop);
    v("customerCount", customerCount);
    v("levelText", levelText);
    v("cutSceneTime", cutSceneTime);
    v("hasStartCutScene", hasStartCutScene);
    v("hasEndCutScene", hasEndCutScene);
    v("startCutScene", startCutScene);
    v("endCutScene", endCutScene);
    v("startCutSceneTime", startCutSceneTime);
    v("endCutSceneTime", endCutSceneTime);
    v("customerAlreadyIn", customerAlreadyIn);
    v("customerId", customerId);
}

}  // namespace game
