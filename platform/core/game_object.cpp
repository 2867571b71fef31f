/*
 * Sets up a game object around its Transform and owns its components; changes to the active flag,
 * tag and behaviours are stored first and then passed to the world, which can so read the new
 * state.
 */
#include "platform/core/game_object.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace kz {

GameObject::GameObject(World& world, std::string name) : name(std::move(name)), world_(&world) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform_ = transform.get();
    // Linked here rather than through attach, which makes the Transform the first entry in
    // components_.
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Later components may refer to earlier ones while they go; the Transform goes last.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    world_->hierarchyChanged(*this);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    world_->retag(*this, old);
}

void GameObject::keepOnLoad() {
    if (transform_->parent()) transform_->setParent(nullptr);
    keepOnLoad_ = true;
}

Component* GameObject::attach(std::unique_ptr<Component> component, uint32_t hooks) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // Hooks are stored for behaviours only; any other component keeps 0, whatever was passed.
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        raw->hooks_ = hooks;
        world_->registerBehaviour(*behaviour);
    }
    return raw;
}

}  // namespace kz
