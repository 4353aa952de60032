#pragma once
#include <type_traits>
#include <typeinfo>

namespace engine {

// dynamic_cast for the lookups made every frame (components and scene systems by type). A final
// class has no subclasses, so "is a T" means "is exactly a T": one type compare instead of the
// runtime's walk of the class hierarchy.
template <class T, class Base>
T* TypeCast(Base* object) {
    if constexpr (std::is_final_v<T>) {
        return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
    } else {
        return dynamic_cast<T*>(object);
    }
}

}  // namespace engine
