#pragma once
#include <memory>

namespace engine {

// A weak handle to a scene object or component. It reads as absent once its target has been
// destroyed, even while something else still keeps the target's memory alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        raw_ = target;
        life_ = target ? std::weak_ptr<const void>(target->weak_from_this()) : std::weak_ptr<const void>();
    }

    T* Get() const {
        if (!raw_ || life_.expired() || raw_->IsDestroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* raw_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
