#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace kz {

class World;

// A scene object: name, tag, layer, active flag, one Transform and its
// components. Made by World::createObject, owned by the world.
class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    int layer = 0;  // [Limit: 0..31]

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    const std::string& tag() const { return tag_; }
    // Keeps the world's tag index in step; "Untagged" by default.
    void setTag(std::string tag);

    bool activeSelf() const { return activeSelf_; }
    // Its own flag and every parent's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Hiding stops the hooks and ends the routines of every component below at
    // once; showing wakes them at the start of the next step.
    void setActive(bool active);
    bool compareTag(std::string_view other) const { return tag_ == other; }
    // Survives scene loads (and is moved to the root when it has a parent).
    void keepOnLoad();
    bool keptOnLoad() const { return keepOnLoad_; }
    // Goes at the end of this frame with its children.
    bool destroyed() const { return destroyRequested_; }

    template <class T>
    T* addComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        attach(std::move(component), hooksOf<T>());
        return raw;
    }
    // Attaches a component made elsewhere (scene loading, copying).
    Component* attach(std::unique_ptr<Component> component, uint32_t hooks);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; hidden children are skipped unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Every component including the Transform, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);

    World* world_;
    Transform* transform_;
    std::string tag_ = "Untagged";
    size_t hierarchyOrder_ = 0;  // place in a depth-first walk; fresh while the world says so
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepOnLoad_ = false;
    bool destroyRequested_ = false;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* own : getComponents<T>()) out.push_back(own);
    for (Transform* child : transform_->children())
        for (T* found : child->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(found);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject().getComponent<T>()) return found;
    return nullptr;
}

}  // namespace kz
