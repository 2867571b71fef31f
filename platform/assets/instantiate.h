#pragma once

#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"

namespace kz {

class Transform;

// Copies an object with its children, components and scene-set fields.
// References that point inside the original point at the copies; others are
// kept. A template root's copy is active as the template was written. The
// copy wakes at the start of the next step. Null for a null original.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The same, returning the copy's counterpart of the given component.
template <class T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

namespace detail {
Component* counterpart(const Component& original, const GameObject& copyRoot, const GameObject& originalRoot);
}

template <class T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!component) return nullptr;
    const GameObject& original = component->gameObject();
    GameObject* copy = Instantiate(&original, position, rotation, parent);
    return copy ? static_cast<T*>(detail::counterpart(*component, *copy, original)) : nullptr;
}

}  // namespace kz
