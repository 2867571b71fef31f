#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/core/object.h"

namespace kz {

// A weak, generation-checked handle to a game object or component. It reads
// empty once its target is destroyed, so it is safe to keep across frames
// (a raw pointer never is). T may also be an interface that components
// implement (Ref<IPlayerInput>); the target is then reached by a cast.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? handleOf(target) : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or null when the handle is empty or the target is gone.
    T* get() const {
        Object* target = Object::resolve(handle_);
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(target);
        else
            return dynamic_cast<T*>(target);
    }
    T* operator->() const {
        T* target = get();
        assert(target && "dereferencing an empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    // The same target (or both empty), like comparing the objects themselves.
    // Compared as Objects: a base of T or U may sit at an offset inside the target.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Object::resolve(handle_) == Object::resolve(other.handle());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    // The target as a derived (or sibling) type, empty when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

private:
    static Handle handleOf(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(target)->handle();
        } else {
            const auto* object = dynamic_cast<const Object*>(target);
            assert(object && "a Ref to an interface needs a target that is an Object");
            return object ? object->handle() : Handle{};
        }
    }

    Handle handle_;
};

}  // namespace kz
