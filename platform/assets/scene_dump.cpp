/*
 * Turns live objects into a tree of values. The world dump is a flat list in which each entry
 * carries the path that tells its place, and component fields are read through the registered type
 * info.
 */
#include "platform/assets/scene_dump.h"

#include "platform/assets/fields.h"
#include "platform/core/world.h"

namespace kz {

namespace {
Value vec(const Vector3& v) {
    // Reads three floats from &v.x on, so x, y and z must lie next to each other in Vector3.
    return detail::dumpFloats(&v.x, 3);
}
}  // namespace

Value dumpObject(const GameObject& object) {
    // Members are appended in a fixed order, so two dumps can be compared line by line.
    Value::Members o;
    o.emplace_back("path", World::pathOf(object));
    o.emplace_back("active", object.activeSelf());
    o.emplace_back("activeInHierarchy", object.activeInHierarchy());
    o.emplace_back("tag", object.tag());
    o.emplace_back("layer", object.layer);
    const Transform& t = object.transform();
    o.emplace_back("transform", Value(Value::Members{{"position", vec(t.localPosition())},
                                                     {"rotation", vec(t.localEulerAngles())},
                                                     {"scale", vec(t.localScale())},
                                                     {"worldPosition", vec(t.position())}}));
    Value::Array components;
    DumpContext ctx;
    for (const auto& c : object.components()) {
        // Already written above under "transform".
        if (dynamic_cast<const Transform*>(c.get())) continue;
        Value::Members entry;
        const TypeInfo* info = TypeRegistry::of(*c);
        // An unregistered component still shows up, as "?" without fields, so the dump does not
        // hide that it is there.
        entry.emplace_back("type", info ? info->name : std::string("?"));
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry.emplace_back("enabled", b->enabled());
        if (info) entry.emplace_back("fields", detail::dumpStruct(*info, info->fromComponent(c.get()), ctx));
        components.emplace_back(std::move(entry));
    }
    o.emplace_back("components", std::move(components));
    return Value(std::move(o));
}

Value dumpWorld(const World& world) {
    Value::Array objects;
    for (const GameObject* go : world.allObjects()) objects.push_back(dumpObject(*go));
    return Value(Value::Members{{"objects", std::move(objects)}});
}

}  // namespace kz
