/*
 * Implements a node of the scene tree: its active state, its place among parents and children,
 * path lookup and the components it owns. SetActive and SetParent compare ActiveInHierarchy before
 * and after their edit and walk the subtree only when the answer flipped. That walk calls
 * component hooks, which may edit the same tree, so the walk and Activate test the state again as
 * they go. Destruction is queued with the scene, and cloning is left to ObjectCloner.
 */
#include "engine/object/GameObject.h"

#include <charconv>

#include "engine/log/DebugLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this, scene.Transforms()) {}

GameObject::~GameObject() = default;

// Lookups by tag (the main camera) are kept until the structure changes.
void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    scene_->StructureChanged();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return !destroyed_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    scene_->StructureChanged();
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && lifecycleLive_) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The copied pointer keeps the component alive through its own hook, even if that hook
        // alters the list.
        std::shared_ptr<Component> c = components_[i];
        if (nowActive != ActiveInHierarchy()) return;  // a hook flipped us back: it has handled the rest
        nowActive ? Activate(*c) : Deactivate(*c);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        // A child switched off by its own flag was inactive before and stays so, and its whole
        // subtree is skipped with it.
        if (child->activeSelf_ && child->lifecycleLive_) child->PropagateActivation(nowActive);
    }
}

void GameObject::Activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the call, so a hook that toggles the object from inside Awake cannot make
        // Awake run twice.
        c.awoken_ = true;
        c.Awake();
        if (!ActiveInHierarchy() || c.destroyed_) return;
    }
    // A disabled component still gets Awake, but neither OnEnable nor a queued start.
    if (c.enabled_) {
        c.OnEnable();
        if (!c.started_) scene_->QueueStart(c);
    }
}

void GameObject::Deactivate(Component& c) {
    if (c.destroyed_) return;
    if (c.awoken_ && c.enabled_) c.OnDisable();
    c.StopAllRoutines();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this || destroyed_) return;
    // A cycle would make the walks over parent_ endless.
    if (parent && parent->IsDescendantOf(this)) {
        DebugLog::Error("SetParent: {} cannot become a child of its own descendant {}", Path(), parent->Path());
        return;
    }
    // Must be read while the old parent is still linked, since the pose derives from it.
    Pose world = transform_.WorldPose();
    bool wasActive = ActiveInHierarchy();
    // Holds the object between owners: leaving one list must not free it before the next one takes
    // it.
    std::shared_ptr<GameObject> self = scene_->DetachFromParent(*this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_->AdoptRoot(std::move(self));
    }
    transform_.HierarchyChanged();
    scene_->StructureChanged();
    // Worked out against the new parent. Scale is not compensated: an object of local scale 1
    // moved under a parent of world scale 2 ends with world scale 2.
    if (keepWorldPose) transform_.SetWorldPose(world);
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && lifecycleLive_) PropagateActivation(nowActive);
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

namespace {
// "#k" names the child at index k; anything else is a child's name.
const GameObject* StepInto(const GameObject& from, std::string_view segment) {
    // "#2" is the third child. "#2x" gives null instead of being tried as a name, while a lone "#"
    // is a name.
    if (segment.size() > 1 && segment[0] == '#') {
        size_t index = 0;
        auto [end, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
        if (ec != std::errc() || end != segment.data() + segment.size()) return nullptr;
        return from.GetChild(index);
    }
    if (segment == ".") return &from;
    if (segment == "..") return from.Parent();
    return from.FindChild(segment);
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (current && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "/A//B" walks like "A/B" from this object. An empty path
        // returns the object itself.
        if (segment.empty()) continue;
        current = StepInto(*current, segment);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = parent_ ? parent_->Path() : std::string();
    path += '/';
    path += name_;
    return path;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    if (!component || destroyed_) return nullptr;
    Component* c = component.get();
    // Throws unless a shared_ptr already owns this object. The link, sequence and order are set
    // before Activate, so Awake finds them in place.
    c->gameObject_ = shared_from_this();
    c->sequence_ = scene_->NextSequence();
    c->executionOrder_ = ComponentRegistry::ExecutionOrder(c->TypeName());
    components_.push_back(std::move(component));
    scene_->StructureChanged();
    if (lifecycleLive_ && ActiveInHierarchy()) Activate(*c);
    return c;
}

void GameObject::Destroy(GameObject* object) {
    // Only destroyed_ is tested here, so a repeated call before the object is marked destroyed
    // reaches the scene's queue again.
    if (object && !object->destroyed_) object->scene_->QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component && !component->destroyed_ && component->GetScene()) component->GetScene()->QueueDestroy(*component);
}

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original || original->destroyed_) {
        DebugLog::Error("Instantiate: the original object is missing or destroyed");
        return nullptr;
    }
    return ObjectCloner::Clone(*original, parent);
}

GameObject* GameObject::Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                                    GameObject* parent) {
    if (!original || original->destroyed_) {
        DebugLog::Error("Instantiate: the original object is missing or destroyed");
        return nullptr;
    }
    return ObjectCloner::Clone(*original, parent, Pose{position, rotation});
}

}  // namespace engine
