#include "game/core/LevelModel.h"

namespace game {

void LevelModel::Reflect(engine::FieldVisitor& v) {
    v("stuntLevel", stuntLevel);
    v("hasCutScene", hasCutScene);
    v("isCustomer", isCustomer);
    v("isCriminal", isCriminal);
    v("parkingLevel", parkingLevel);
    v("isSpy", isSpy);
    v("isCop", isCop);
    v("numOfCustomer", numOfCustomer);
    v("levelText", levelText);
    v("cutSceneTime", cutSceneTime);
    v("HasStartCutScene", HasStartCutScene);
    v("HasEndCutscene", HasEndCutscene);
    v("StartCutScene", StartCutScene);
    v("EndCutScene", EndCutScene);
    v("StartCutSceneTime", StartCutSceneTime);
    v("EndCutSceneTime", EndCutSceneTime);
    v("CustomerAlreadyIn", CustomerAlreadyIn);
    v("CustomerId", CustomerId);
}

}  // namespace game
