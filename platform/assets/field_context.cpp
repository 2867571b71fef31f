/*
 * Carries the state that loading, copying and dumping fields share. During a load, the current
 * file, object and field path are stamped on each error, warning and deferred reference, so codecs
 * need only supply the message. References are queued as targets and applied later, once there is
 * an object to give them; copies are redirected through a map from originals to their copies.
 */
#include "platform/assets/field_context.h"

#include "platform/assets/type_info.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace kz {

std::string AssetError::format() const {
    std::string out = file;
    if (!objectId.empty()) out += ": object \"" + objectId + "\"";
    if (!field.empty()) out += ", field \"" + field + "\"";
    out += ": " + message;
    return out;
}

std::string LoadContext::fieldPath() const {
    std::string out;
    // Pieces are joined with nothing between them, so each brings its own dot: "Door" and ".speed"
    // give "Door.speed".
    for (const auto& s : path_) out += s;
    return out;
}

void LoadContext::error(std::string message) {
    errors_.push_back({file_, objectId_, fieldPath(), std::move(message)});
}

void LoadContext::fieldError(std::string_view field, std::string message) {
    FieldScope scope(*this, "." + std::string(field));
    error(std::move(message));
}

void LoadContext::fieldWarning(std::string_view field, std::string message) {
    FieldScope scope(*this, "." + std::string(field));
    warnings_.push_back({file_, objectId_, fieldPath(), std::move(message)});
}

void LoadContext::deferRef(std::string target, std::string expected, Assign assign) {
    // The object and path are saved now because the scopes open at this point will have closed
    // when the reference is applied.
    refs_.push_back({std::move(target), std::move(expected), std::move(assign), objectId_, fieldPath(), {}});
}

void LoadContext::deferCheckedRef(std::string target, Check check) {
    refs_.push_back({std::move(target), {}, {}, objectId_, fieldPath(), std::move(check)});
}

std::string LoadContext::PendingRef::apply(GameObject& object, Component* component) const {
    // A checked reference has no assign, so check must be tried first.
    if (check) return check(object, component);
    return assign(object, component) ? std::string() : "is not a " + expected;
}

void CopyContext::map(const Object& original, Object& copy) {
    map_[&original] = &copy;
}

Object* CopyContext::remap(Object* original) const {
    auto it = map_.find(original);
    // A target outside the copied set, or null, comes back unchanged.
    return it == map_.end() ? original : it->second;
}

std::string DumpContext::refName(const Object* target) {
    if (auto* go = dynamic_cast<const GameObject*>(target)) return World::pathOf(*go);
    if (auto* c = dynamic_cast<const Component*>(target)) {
        // A component whose type is not registered is written with "?" after the colon.
        const TypeInfo* info = TypeRegistry::of(*c);
        return World::pathOf(c->gameObject()) + ":" + (info ? info->name : std::string("?"));
    }
    return {};
}

}  // namespace kz
