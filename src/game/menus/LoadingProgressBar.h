#pragma once
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The loading screen of the menu (this component's own object): while a scene loads in the
// background its bar fills with the load's progress. Should the load fail, the screen goes away
// again so that the player is not left in front of a bar that never fills.
class LoadingProgressBar : public engine::Component {
    CC_COMPONENT(LoadingProgressBar)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;

    // Follows this load from now on.
    void Track(std::shared_ptr<engine::SceneLoadOperation> operation);
    bool IsTracking() const { return operation_ != nullptr; }

    engine::Ref<engine::Image> fill;   // the bar's first child
    engine::Ref<engine::Text> label;   // optional: "Loading 40%"

private:
    void Show(float progress);

    std::shared_ptr<engine::SceneLoadOperation> operation_;
    int shownPercent_ = -1;
};

}  // namespace game
