// Ref<T>: a weak handle to a scene object or component. It reads as empty once its target
// is destroyed; keep these, never raw pointers, across frames.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) control = target->Control();
        } else if (auto* object = dynamic_cast<Object*>(target)) {
            control = object->Control();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null when there is none or it has been destroyed.
    T* Get() const {
        if (!control || !control->object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(control->object);
        else
            return dynamic_cast<T*>(control->object);
    }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing an empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { control.reset(); }

private:
    std::shared_ptr<ObjectControl> control;
};

}  // namespace engine
