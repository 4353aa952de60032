#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeCast.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, active flag, ordered children, a transform and the components
// it owns. Objects are created through their Scene; Destroy takes effect at the end of the frame.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Walks the subtree: components of objects that become active get Awake (first time) and
    // OnEnable, those of objects that become inactive get OnDisable and lose their routines.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    bool IsDestroyed() const { return destroyed_; }

    GameObject* Parent() const { return parent_; }
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    GameObject* FindChild(std::string_view name) const;
    // A path below this object: child names joined by '/', "#k" for the child at index k.
    GameObject* Find(std::string_view path) const;
    // "/Root/Child/Leaf": the absolute path used in logs and error messages.
    std::string Path() const;
    bool IsDescendantOf(const GameObject* ancestor) const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::make_shared<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::shared_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = TypeCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children_; }

    // Deferred: the object leaves the scene at the end of the current frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // A clone of `original` with every component and child; references that point inside the
    // original's subtree point inside the clone. The clone's lifecycle starts at once.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                                   GameObject* parent = nullptr);

private:
    friend class Scene;
    friend class SceneBuilder;
    friend class Component;

    void PropagateActivation(bool nowActive);
    void Activate(Component& c);
    void Deactivate(Component& c);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool lifecycleLive_ = true;  // false while a scene is being built: hooks wait for its start
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    uint64_t quietAt_[3] = {0, 0, 0};  // the scene's structure epoch when no hook was wanted below
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = TypeCast<T>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

// Reference assignment for reflected Ref<T> fields.
template <class T>
bool FieldVisitor::AssignRef(void* ref, GameObject* target) {
    auto& r = *static_cast<Ref<T>*>(ref);
    if (!target) {
        r.Reset();
        return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        r.Reset(target);
        return true;
    } else {
        T* c = target->GetComponent<T>();
        r.Reset(c);
        return c != nullptr;
    }
}

template <class T>
GameObject* FieldVisitor::RefTarget(const void* ref) {
    T* t = static_cast<const Ref<T>*>(ref)->Get();
    if constexpr (std::is_same_v<T, GameObject>) {
        return t;
    } else {
        return t ? t->GetGameObject() : nullptr;
    }
}

template <class T>
const char* FieldVisitor::TypeNameOf() {
    if constexpr (std::is_same_v<T, GameObject>) {
        return "GameObject";
    } else if constexpr (requires { T::kTypeName; }) {
        return T::kTypeName;
    } else {
        return "Component";
    }
}

}  // namespace engine
