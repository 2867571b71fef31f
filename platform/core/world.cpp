/*
 * Owns the game objects, keeps plain-pointer lists of their behaviours, and drives both through
 * each frame. step() updates the shared Time state, then wakes queued behaviours, runs fixed
 * steps, input, updates, routines, system advance and late updates, and only then frees what was
 * destroyed. Activation and destruction requests are queued rather than carried out on the spot,
 * because hooks may change the very lists being walked. Tag lookups use buckets that are sorted
 * into hierarchy order on demand, by comparing version numbers.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/assertion.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kz {

namespace {
World* gCurrent = nullptr;

// Fixed steps are consumed with a little slack so that float frame times that
// add up to a whole step do not lose it to rounding.
constexpr double kStepSlack = 1e-7;

// Lists a parent before its children. hierarchyChanged depends on this, since a child's active
// flag is computed from its parent's already settled one.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}

// Drops repeats but keeps each item's first place, so hooks run in request and
// hierarchy order (never in memory order); the set answers "is it going".
template <class T>
std::unordered_set<const T*> dropRepeats(std::vector<T*>& items) {
    std::unordered_set<const T*> seen;
    std::erase_if(items, [&](T* item) { return !seen.insert(item).second; });
    return seen;
}

// Marks a stretch in which the world calls hooks; stretches nest.
class HookScope {
public:
    // A counter rather than a flag, because scopes nest: destroyNow opens one inside step's, and
    // leaving the inner one must not end the outer stretch.
    explicit HookScope(int& depth) : depth_(depth) { ++depth_; }
    ~HookScope() { --depth_; }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

private:
    int& depth_;
};
}  // namespace

// The newest world becomes current and remembers the one it displaced, so nested worlds are
// expected to end in reverse order of creation.
World::World() : previous_(gCurrent) {
    gCurrent = this;
}

World::~World() {
    // Runs while this world is still current, so onDestroy hooks that ask for current() get the
    // world they belong to.
    clear(false);
    if (gCurrent == this) gCurrent = previous_;
}

World* World::current() {
    return gCurrent;
}

// The object starts as a root even when a parent is given; reparenting comes last, once objects_,
// roots_ and the tag bucket all know it.
GameObject& World::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    roots_.push_back(&object.transform());
    // A new last root comes last in hierarchy order: numbering and sorted buckets stay fresh.
    if (numberedAt_ == orderVersion_) object.hierarchyOrder_ = nextOrder_++;
    tags_[object.tag_].objects.push_back(&object);
    if (parent) {
        object.transform().setParent(parent, false);
    }
    return object;
}

void World::addRoot(GameObject& object) {
    roots_.push_back(&object.transform());
}
void World::removeRoot(GameObject& object) {
    // From the back: the root that goes is most often one just made.
    auto it = std::find(roots_.rbegin(), roots_.rend(), &object.transform());
    // A reverse iterator's base() points one element past it, hence the step first. For roots A,
    // B, C and a match on C, it.base() is end() while next(it).base() is C.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

// The hook mask is read once, here, to choose the update lists. A behaviour on an inactive object
// joins its lists but is queued only when hierarchyChanged finds the object active.
void World::registerBehaviour(Behaviour& b) {
    behaviours_.push_back(&b);
    if (b.hooks() & Behaviour::kHookFixedUpdate) fixedUpdaters_.push_back(&b);
    if (b.hooks() & Behaviour::kHookUpdate) updaters_.push_back(&b);
    if (b.hooks() & Behaviour::kHookLateUpdate) lateUpdaters_.push_back(&b);
    if (b.gameObject().activeInHierarchy()) queueEnable(b);
}

void World::queueEnable(Behaviour& b) {
    // pending_ keeps a behaviour from being queued twice. enabled_ is deliberately not tested,
    // because processPending calls awake() on disabled behaviours of active objects too.
    if (b.pending_ || !b.gameObject().activeInHierarchy()) return;
    b.pending_ = true;
    pending_.push_back(&b);
}

void World::disableBehaviour(Behaviour& b) {
    if (!b.enableCalled_) return;
    HookScope hooks(hookDepth_);
    // Cleared before the hook, so a nested call made from onDisable returns at once and each
    // onEnable is matched by one onDisable.
    b.enableCalled_ = false;
    b.onDisable();
}

// Recomputes the active flags below object. Behaviours that became active are only queued for
// processPending, while those that became inactive get their routines stopped and onDisable called
// right here.
void World::hierarchyChanged(GameObject& object) {
    HookScope hooks(hookDepth_);
    // Settle every flag of the subtree first: the hooks below may look at any of them.
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    std::vector<GameObject*> hidden;
    for (GameObject* go : subtree) {
        Transform* parent = go->transform().parent();
        bool active = go->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        // Only real changes count: a child that was switched off itself stays inactive when its
        // parent goes off or on, and gets no hook.
        if (active == go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = active;
        if (!active) hidden.push_back(go);
        for (const auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && active) queueEnable(*b);
    }
    for (GameObject* go : hidden) {
        // By index: onDisable may add components to the object.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (!b) continue;
            routines_.stopAll(*b);
            // An earlier hook may have switched the object back on; its behaviours then remain
            // enabled and onDisable is skipped.
            if (!go->activeInHierarchy_) disableBehaviour(*b);
        }
    }
}

// Works in three passes over the batch: for A and B the order is both awake(), both onEnable(),
// both start(). A start() can therefore rely on the earlier hooks of behaviours queued with it.
void World::processPending() {
    if (pending_.empty()) return;
    // Behaviours queued by these hooks wait for the next step.
    std::vector<Behaviour*> batch;
    batch.swap(pending_);
    // Cleared before any hook runs, so a hook can queue the same behaviour again for the next
    // batch.
    for (Behaviour* b : batch) b->pending_ = false;
    for (Behaviour* b : batch)
        if (!b->awoken_ && !b->destroying_ && b->gameObject().activeInHierarchy()) {
            b->awoken_ = true;
            b->awake();
        }
    for (Behaviour* b : batch)
        if (!b->enableCalled_ && b->awoken_ && !b->destroying_ && b->enabled_ &&
            b->gameObject().activeInHierarchy()) {
            b->enableCalled_ = true;
            b->onEnable();
        }
    for (Behaviour* b : batch)
        if (b->enableCalled_ && !b->started_) {
            // Set once and not reset on disable, so re-enabling calls onEnable again but not
            // start. A behaviour disabled before this pass keeps its start for a later batch.
            b->started_ = true;
            b->start();
        }
}

void World::runFixedSteps() {
    Time::State& t = Time::s;
    t.fixedAccumulator += t.deltaTime;
    while (t.fixedAccumulator + kStepSlack >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        // The size is read anew each time, as a hook may register behaviours. Those are passed
        // over until processPending has enabled and started them.
        for (size_t i = 0; i < fixedUpdaters_.size(); ++i)
            if (fixedUpdaters_[i]->enableCalled_ && fixedUpdaters_[i]->started_)
                fixedUpdaters_[i]->fixedUpdate();
        forEachSystem(&WorldSystem::fixedStep);
        t.inFixedStep = false;
    }
    // The slack can let a step start slightly early and leave a tiny negative remainder, which is
    // dropped here.
    if (t.fixedAccumulator < 0.0) t.fixedAccumulator = 0.0;
}

void World::forEachSystem(void (WorldSystem::*hook)()) {
    // A hook (a click handler, a trigger callback) may make or end a service:
    // new ones wait for the next phase, ended ones are skipped and swept after.
    ++systemsRunning_;
    for (size_t i = 0, n = systems_.size(); i < n; ++i)
        if (WorldSystem* system = systems_[i].second) (system->*hook)();
    // Only the outermost walk may reshape systems_; an enclosing walk still holds an index into
    // it.
    if (--systemsRunning_ == 0) {
        std::erase_if(systems_, [](const auto& entry) { return entry.second == nullptr; });
        for (auto& [order, system] : addedSystems_) insertSystem(*system, order);
        addedSystems_.clear();
    }
}

void World::step(float dt) {
    Time::State& t = Time::s;
    // A negative dt counts as 0 and a long stall is cut to maximumDeltaTime, which also limits the
    // fixed steps it can cause. At timeScale 0.5, a 0.02 frame adds 0.02 to unscaledTime but 0.01
    // to time.
    t.unscaledDeltaTime = std::clamp(dt, 0.0f, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    ++t.frameCount;

    {
        // Nothing is freed before processDestroyed, so the lists walked by index
        // below only ever grow while their hooks run.
        HookScope hooks(hookDepth_);
        processPending();
        runFixedSteps();
        forEachSystem(&WorldSystem::input);
        for (size_t i = 0; i < updaters_.size(); ++i)
            if (updaters_[i]->enableCalled_ && updaters_[i]->started_) updaters_[i]->update();
        routines_.resumeDue();
        forEachSystem(&WorldSystem::advance);
        for (size_t i = 0; i < lateUpdaters_.size(); ++i)
            if (lateUpdaters_[i]->enableCalled_ && lateUpdaters_[i]->started_) lateUpdaters_[i]->lateUpdate();
        processDestroyed();
    }
    // Every hook of the frame has run: scene loads may replace the world at once.
    forEachSystem(&WorldSystem::endFrame);
}

// Only queues the request: the object stays active and keeps getting its hooks until
// processDestroyed runs. The flag makes repeated requests harmless.
void World::destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyObjects_.push_back(&object);
}

void World::destroy(Component& component) {
    // An object needs its Transform for as long as it lives, since the hierarchy walks here reach
    // parents and children through it.
    if (dynamic_cast<Transform*>(&component)) {
        Log::error("world",
                   "cannot destroy the Transform of \"" + component.name() + "\"; destroy the object");
        return;
    }
    if (std::find(destroyComponents_.begin(), destroyComponents_.end(), &component) ==
        destroyComponents_.end())
        destroyComponents_.push_back(&component);
}

void World::processDestroyed() {
    // onDestroy may destroy more; those go in the same frame.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        // Emptying both queues first lets requests made by the hooks collect into a fresh round of
        // the loop.
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        destroyNow(std::move(objects), std::move(components));
    }
}

// Order matters: gather everything that goes, run the hooks while all of it is still alive, then
// clear the lists that point to it, and free it last.
void World::destroyNow(std::vector<GameObject*> objects, std::vector<Component*> components) {
    HookScope hooks(hookDepth_);
    std::vector<GameObject*> doomed;
    for (GameObject* go : objects) collectSubtree(*go, doomed);
    // Destroying a parent and its child in one frame collects the child twice; it must be handled
    // once.
    const auto doomedSet = dropRepeats(doomed);
    auto isDoomed = [&](const GameObject* go) { return doomedSet.contains(go); };
    for (GameObject* go : doomed) {
        // Marks descendants as well, so a hook calling destroy() on one of them queues nothing.
        go->destroyRequested_ = true;
        for (const auto& c : go->components_) components.push_back(c.get());
    }
    const auto leavingSet = dropRepeats(components);
    auto isLeaving = [&](const Component* c) { return leavingSet.contains(c); };

    // Requests queued earlier for what goes now must not outlive it.
    std::erase_if(destroyObjects_, isDoomed);
    std::erase_if(destroyComponents_, isLeaving);

    std::vector<Behaviour*> leaving;
    for (Component* c : components)
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->destroying_) {
            b->destroying_ = true;
            leaving.push_back(b);
        }
    // Every onDisable comes before the first onDestroy, so no onDestroy runs while another leaving
    // behaviour is still enabled.
    for (Behaviour* b : leaving) {
        routines_.stopAll(*b);
        disableBehaviour(*b);
    }
    for (Behaviour* b : leaving)
        if (b->awoken_) b->onDestroy();
    // The hooks above may have queued more requests for what goes now.
    std::erase_if(destroyObjects_, isDoomed);
    std::erase_if(destroyComponents_, isLeaving);
    // Objects the hooks put under what goes now would be left with a dead
    // parent: they go too, in this frame's next round.
    for (GameObject* go : doomed) {
        // A copy, because setParent changes the list being walked.
        std::vector<Transform*> children = go->transform().children();
        for (Transform* child : children)
            if (!isDoomed(&child->gameObject())) {
                child->setParent(nullptr, true);
                destroy(child->gameObject());
            }
    }

    auto gone = [&](Behaviour* b) { return isLeaving(b); };
    // These lists do not own their behaviours, so the pointers must be removed before the erasures
    // below free them.
    std::erase_if(behaviours_, gone);
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(pending_, gone);

    // Components destroyed on their own, from objects that stay.
    for (Component* c : components) {
        GameObject& owner = c->gameObject();
        if (isDoomed(&owner)) continue;
        std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
    }
    // Only the top of each doomed subtree is unlinked. Destroying B in A/B/C takes B out of A's
    // children, while the link between B and C goes with both of them.
    for (GameObject* go : doomed) {
        Transform& t = go->transform();
        if (Transform* parent = t.parent(); parent && !isDoomed(&parent->gameObject()))
            std::erase(parent->children_, &t);
        else if (!parent)
            removeRoot(*go);
    }
    // Must precede the next line: untag still reads tag_ from the doomed objects.
    untag(doomedSet);
    std::erase_if(objects_, [&](const auto& go) { return isDoomed(go.get()); });
}

void World::destroyImmediate(GameObject& object) {
    if (runningHooks()) {
        Assertion::fail("world",
                        "destroyImmediate(\"" + pathOf(object) +
                            "\") called from a hook; it is destroyed at the end of the frame instead");
        destroy(object);
        return;
    }
    destroyNow({&object}, {});
    // Also carries out unrelated requests queued before this call, not just those made by the
    // hooks above.
    processDestroyed();
}

void World::clear(bool keepKeptObjects) {
    // Requests for kept objects stay: destroyNow drops only those of what goes.
    std::vector<GameObject*> roots;
    // Gathered into a separate list because destroyNow edits roots_. Only roots are asked whether
    // they are kept, so a child always shares its root's fate.
    for (Transform* t : roots_)
        if (!keepKeptObjects || !t->gameObject().keptOnLoad()) roots.push_back(&t->gameObject());
    if (runningHooks()) {
        Assertion::fail("world",
                        "clear() called from a hook; everything goes at the end of the frame instead");
        for (GameObject* go : roots) destroy(*go);
        return;
    }
    destroyNow(std::move(roots), {});
    processDestroyed();
}

// "/A/B" and "A/B" are the same path. When several roots are named A, the search goes on until one
// of them has B; inactive objects are found too.
GameObject* World::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->gameObject().name != rootName) continue;
        if (slash == std::string_view::npos) return &root->gameObject();
        if (Transform* t = root->find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::string World::pathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Expects tag_ to hold the new tag already. The object is appended regardless of its place in the
// hierarchy, so the bucket is marked for sorting at its next lookup.
void World::retag(GameObject& object, std::string_view oldTag) {
    if (auto it = tags_.find(oldTag); it != tags_.end()) {
        std::erase(it->second.objects, &object);
        if (it->second.objects.empty()) tags_.erase(it);
    }
    TagBucket& bucket = tags_[object.tag_];
    bucket.objects.push_back(&object);
    bucket.sortedAt = 0;
}

void World::untag(const std::unordered_set<const GameObject*>& doomed) {
    // One pass per touched bucket: removal keeps the rest sorted.
    std::unordered_set<TagBucket*> touched;
    for (const GameObject* go : doomed)
        if (auto it = tags_.find(go->tag_); it != tags_.end()) touched.insert(&it->second);
    for (TagBucket* bucket : touched)
        std::erase_if(bucket->objects, [&](GameObject* go) { return doomed.contains(go); });
    std::erase_if(tags_, [](const auto& entry) { return entry.second.objects.empty(); });
}

// Numbers depth first: root A with child B, then root C, get 0, 1 and 2. nextOrder_ becomes 3,
// which createObject can give to a new last root without renumbering.
void World::numberObjects() const {
    size_t next = 0;
    auto number = [&](auto& self, GameObject& go) -> void {
        go.hierarchyOrder_ = next++;
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    for (Transform* root : roots_) number(number, root->gameObject());
    nextOrder_ = next;
    numberedAt_ = orderVersion_;
}

// Sorting waits until a lookup finds the bucket out of date, so many hierarchy changes cost one
// sort. The result refers to the live bucket, so don't hold it across creation, retagging or
// destruction.
const std::vector<GameObject*>& World::tagged(std::string_view tag) const {
    static const std::vector<GameObject*> kNone;
    auto it = tags_.find(tag);
    if (it == tags_.end()) return kNone;
    TagBucket& bucket = it->second;
    if (bucket.sortedAt != orderVersion_) {
        if (numberedAt_ != orderVersion_) numberObjects();
        std::sort(bucket.objects.begin(), bucket.objects.end(),
                  [](const GameObject* a, const GameObject* b) { return a->hierarchyOrder_ < b->hierarchyOrder_; });
        bucket.sortedAt = orderVersion_;
    }
    return bucket.objects;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (GameObject* go : tagged(tag))
        if (go->activeInHierarchy()) return go;
    return nullptr;
}

// Returns a separate list, so the caller can retag or destroy objects while going through it.
std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* go : tagged(tag))
        if (go->activeInHierarchy()) out.push_back(go);
    return out;
}

// Walks the roots instead of copying objects_, to give hierarchy order rather than creation order;
// inactive objects are included.
std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (Transform* root : roots_) collectSubtree(root->gameObject(), out);
    return out;
}

void World::addSystem(WorldSystem& system, int order) {
    if (systemsRunning_)
        addedSystems_.emplace_back(order, &system);
    else
        insertSystem(system, order);
}

void World::insertSystem(WorldSystem& system, int order) {
    // upper_bound places a system after those of equal order, so ties run in the order they were
    // added.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const auto& entry) { return o < entry.first; });
    systems_.insert(at, {order, &system});
}

void World::removeSystem(WorldSystem& system) {
    // A system added and removed during the same walk must not be inserted when that walk ends.
    std::erase_if(addedSystems_, [&](const auto& entry) { return entry.second == &system; });
    for (auto& entry : systems_)
        if (entry.second == &system) entry.second = nullptr;
    if (!systemsRunning_) std::erase_if(systems_, [](const auto& entry) { return entry.second == nullptr; });
}

// Ignores null, and queues the request with the object's own world, which need not be the current
// one.
void Destroy(GameObject* object) {
    if (object) object->world().destroy(*object);
}

void Destroy(Component* component) {
    if (component) component->gameObject().world().destroy(*component);
}

}  // namespace kz
