/*
 * Clones an object tree in two passes. The first creates the objects and components and notes in a
 * CopyContext which copy belongs to which original; the second copies field values, so a reference
 * can be mapped wherever in the tree its target stands. The copy stays inactive until its fields,
 * pose and parent are set. A separate lookup by sibling index and type order finds the copy of a
 * given component.
 */
#include "platform/assets/instantiate.h"

#include "platform/assets/fields.h"
#include "platform/assets/template_marker.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace kz {

namespace {

// A component whose field values wait for the second pass. The pointers are borrowed from the two
// objects.
struct Pending {
    const Component* original;
    Component* copy;
    const TypeInfo* info;
};

// Recurses parent first. A child gets its active flag once its own subtree is built, while the top
// copy is left inactive for the caller to switch on.
GameObject& copyObject(const GameObject& original, Transform* parent, CopyContext& ctx,
                       std::vector<Pending>& fields) {
    World& world = original.world();
    GameObject& copy = world.createObject(original.name);
    copy.setTag(original.tag());
    copy.layer = original.layer;
    if (parent) copy.transform().setParent(parent, false);
    const Transform& from = original.transform();
    copy.transform().setLocalPosition(from.localPosition());
    copy.transform().setLocalRotation(from.localRotation());
    copy.transform().setLocalScale(from.localScale());
    ctx.map(original, copy);
    ctx.map(original.transform(), copy.transform());
    // Hidden while it is built, so nothing is queued half-made.
    copy.setActive(false);

    for (const auto& c : original.components()) {
        // The new object's own Transform already stands in for the original's, and a copied marker
        // would turn the copy into a template.
        if (dynamic_cast<const Transform*>(c.get()) || dynamic_cast<const TemplateMarker*>(c.get())) continue;
        const TypeInfo* info = TypeRegistry::of(*c);
        if (!info || !info->isComponent()) {
            Log::warning("instantiate", "\"" + World::pathOf(original) +
                                            "\" has a component of an unregistered type; "
                                            "it is not copied");
            continue;
        }
        std::unique_ptr<Component> made = info->create();
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()))
            static_cast<Behaviour*>(made.get())->setEnabled(b->enabled());
        Component* attached = copy.attach(std::move(made), info->hooks);
        ctx.map(*c, *attached);
        fields.push_back({c.get(), attached, info});
    }
    for (Transform* child : original.transform().children()) {
        GameObject& childCopy = copyObject(child->gameObject(), &copy.transform(), ctx, fields);
        childCopy.setActive(child->gameObject().activeSelf());
    }
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    const Transform& t = original->transform();
    return Instantiate(original, t.position(), t.rotation(), parent);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) return nullptr;
    CopyContext ctx;
    std::vector<Pending> fields;
    GameObject& copy = copyObject(*original, nullptr, ctx, fields);
    for (const Pending& p : fields) {
        void* dst = p.info->fromComponent(p.copy);
        void* src = p.info->fromComponent(const_cast<Component*>(p.original));
        detail::copyStruct(*p.info, dst, src, ctx);
    }
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    if (parent) copy.transform().setParent(parent, true);
    // The loader switches a template root off and keeps the wanted state in its marker, so
    // activeSelf() alone would leave the copy off.
    const auto* marker = original->getComponent<TemplateMarker>();
    copy.setActive(marker ? marker->instanceActive : original->activeSelf());
    return &copy;
}

namespace detail {
Component* counterpart(const Component& original, const GameObject& copyRoot,
                       const GameObject& originalRoot) {
    // Same object path below the root, same position among the components of that type.
    const GameObject& owner = original.gameObject();
    // Filled from the owner upwards and read backwards: for child 2's child 0 it holds 0, 2 and
    // the walk down takes 2, then 0. The owner must be originalRoot or below it, as the climb ends
    // only there.
    std::vector<int> route;
    for (const Transform* t = &owner.transform(); t != &originalRoot.transform(); t = t->parent())
        route.push_back(t->siblingIndex());
    const Transform* target = &copyRoot.transform();
    for (auto it = route.rbegin(); it != route.rend() && target; ++it) target = target->getChild(*it);
    if (!target) return nullptr;
    const TypeInfo* info = TypeRegistry::of(original);
    // For the second of two components of one type nth is 1: the first match in the copy lowers it
    // to 0 and the second is returned.
    int nth = 0;
    for (const auto& c : owner.components()) {
        if (c.get() == &original) break;
        if (TypeRegistry::of(*c) == info) ++nth;
    }
    for (const auto& c : target->gameObject().components())
        if (TypeRegistry::of(*c) == info && nth-- == 0) return c.get();
    return nullptr;
}
}  // namespace detail

}  // namespace kz
