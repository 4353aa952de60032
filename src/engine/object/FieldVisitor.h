#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Component;

// Type-erased access to one Ref<T> field, so visitors handle object and component references alike.
struct RefBinding {
    void* ref;
    // Points the reference at `target` (or at its component of the field's type); false if the
    // target has no such component.
    bool (*assign)(void* ref, GameObject* target);
    GameObject* (*target)(const void* ref);
    const char* typeName;  // "GameObject" or the component type, for error messages
};

// Type-erased access to a std::vector field: each element is visited like a field of its own.
struct ListBinding {
    void* list;
    size_t (*size)(const void* list);
    void (*resize)(void* list, size_t n);
    void (*visitElement)(void* list, size_t index, class FieldVisitor& visitor, const char* name);
};

// Each component lists its editable fields once, in Reflect(FieldVisitor&); that single list
// serves scene loading, cloning and the error messages that name a bad field.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, Vec2& value) = 0;
    virtual void Field(const char* name, Vec3& value) = 0;
    virtual void Field(const char* name, Quat& value) = 0;  // euler degrees in files
    virtual void Field(const char* name, const RefBinding& ref) = 0;
    virtual void Field(const char* name, const ListBinding& list) = 0;

    template <class T>
    void operator()(const char* name, T& value) {
        if constexpr (std::is_enum_v<T>) {
            static_assert(sizeof(T) == sizeof(int), "reflected enums are int-sized");
            Field(name, reinterpret_cast<int&>(value));
        } else {
            Field(name, value);
        }
    }

    template <class T>
    void operator()(const char* name, Ref<T>& ref) {
        Field(name, RefBinding{&ref, &AssignRef<T>, &RefTarget<T>, TypeNameOf<T>()});
    }

    template <class T>
    void operator()(const char* name, std::vector<T>& list) {
        Field(name, ListBinding{&list, [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); },
                                [](void* l, size_t n) { static_cast<std::vector<T>*>(l)->resize(n); },
                                [](void* l, size_t i, FieldVisitor& v, const char* n) {
                                    v(n, (*static_cast<std::vector<T>*>(l))[i]);
                                }});
    }

private:
    template <class T> static bool AssignRef(void* ref, GameObject* target);
    template <class T> static GameObject* RefTarget(const void* ref);
    template <class T> static const char* TypeNameOf();
};

}  // namespace engine
