#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

// The settings of one level, on the root of its level object. The level object's children are,
// by position: 0 the start point, 1 the pick-up container, 2 the drop-off container, 3 the start
// point of a chase vehicle (chase levels only).
class LevelModel : public engine::Component {
    CC_COMPONENT(LevelModel)
public:
    void Reflect(engine::FieldVisitor& v) override;

    bool stuntLevel = false;
    bool hasCutScene = false;
    bool isCustomer = false;
    bool isCriminal = false;
    bool parkingLevel = false;
    bool isSpy = false;
    bool isCop = false;
    int customerCount = 1;
    std::string levelText;
    float cutSceneTime = 0;
    bool hasStartCutScene = false;
    bool hasEndCutScene = false;
    engine::Ref<engine::GameObject> startCutScene;
    engine::Ref<engine::GameObject> endCutScene;
    float startCutSceneTime = 0;
    float endCutSceneTime = 0;
    bool customerAlreadyIn = false;
    int customerId = 0;
};

}  // namespace game
