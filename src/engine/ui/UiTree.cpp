#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool UnderAnotherCanvas(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}
}  // namespace

void UiTree::Collect(Scene& scene) {
    elements_.clear();
    canvases_.clear();
    scene.FindAllActive(canvases_);
    std::erase_if(canvases_, [](const Canvas* c) { return !c->Enabled() || UnderAnotherCanvas(*c->GetGameObject()); });
    // Insertion sort: stable (scene order among equals) without std::stable_sort's buffer.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    for (Canvas* canvas : canvases_) {
        UiRect rect = canvas->CanvasRect();
        Walk(*canvas->GetGameObject(), rect, rect, canvas->ScaleFactor());
    }
}

void UiTree::Walk(GameObject& object, const UiRect& parent, const UiRect& canvasRect, float scale) {
    if (!object.ActiveSelf()) return;
    UiRect rect = parent;
    UiRect childCanvas = canvasRect;
    const Canvas* canvas = object.GetComponent<Canvas>();
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (canvas) {
        // A canvas fills its own area and sets the scale below it.
        rect = childCanvas = canvas->CanvasRect();
        scale = canvas->ScaleFactor();
    } else if (rt) {
        rect = rt->RectIn(parent);
    }
    if (canvas || rt) {
        elements_.push_back({&object, {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale}, scale});
    } else {
        rect = canvasRect;  // like RectTransform: a plain object in between leaves the canvas as parent
    }
    for (const auto& child : object.Children()) Walk(*child, rect, childCanvas, scale);
}

}  // namespace engine
