/*
 * Answers transform, name and tag queries from the owning game object, so gameObject_ must be set
 * first.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"

namespace kz {

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
bool Component::compareTag(std::string_view tag) const {
    return gameObject_->compareTag(tag);
}

}  // namespace kz
