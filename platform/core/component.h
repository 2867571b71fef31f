#pragma once

#include <cstdint>
#include <string>

#include "platform/core/object.h"

namespace kz {

class GameObject;
class Transform;

// Anything attached to a game object. Components are created through
// GameObject::addComponent (or a scene load) and destroyed with their object.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool compareTag(std::string_view tag) const;
    // The hooks its class overrides (Behaviour::Hook bits); 0 for a component
    // that is not a behaviour, so callers find the handlers without a cast.
    uint32_t hooks() const { return hooks_; }

protected:
    Component() = default;
    // False while a component is being built, before it joins its object.
    bool attached() const { return gameObject_ != nullptr; }

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    uint32_t hooks_ = 0;
};

}  // namespace kz
