#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/routine_scheduler.h"

namespace kz {

// An engine module that takes part in the frame (physics, input, navigation,
// animation, scene loading, the store's flush). Lower order runs first.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After every fixedUpdate of one fixed step: the physics step and its callbacks.
    virtual void fixedStep() {}
    // Before the updates: input state and UI pointer events.
    virtual void input() {}
    // After the routines: navigation agents and animators.
    virtual void advance() {}
    // After destroyed objects are gone: scene loads, then the store's flush.
    virtual void endFrame() {}
};

// Owns every game object and runs the frame:
//  1. awake and onEnable for objects shown or created since the last step, then start;
//  2. fixed steps of Time::fixedDeltaTime: every fixedUpdate, then systems' fixedStep;
//  3. systems' input;  4. every update;  5. routines whose wait is over;
//  6. systems' advance;  7. every lateUpdate;
//  8. destroyed objects go (onDisable, onDestroy, handles empty), then systems' endFrame.
// Hooks run in creation order, which for a scene is its file order.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world made last (and not yet destroyed); null when there is none.
    static World* current();

    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Takes effect at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Destroys the object and its children now, hooks included; for loaders, tools and
    // tests between steps. Called while hooks run it fails an assertion and destroys
    // at the end of the frame instead.
    void destroyImmediate(GameObject& object);
    // Destroys every object at once (a scene unload); kept objects stay when asked.
    // Called while hooks run it fails an assertion and destroys at the end of the frame.
    void clear(bool keepKeptObjects = false);

    // One frame of `dt` unscaled seconds [Limit: >= 0].
    void step(float dt);

    // An object by path of names from a root, "Canvas/Panel/Button"; the first match.
    GameObject* find(std::string_view path) const;
    // "Root/Child/Object" for the object: the form find() takes.
    static std::string pathOf(const GameObject& object);
    // The first shown object with the tag in hierarchy order; null when none.
    // Answered from a per-tag index: no walk of the world unless the order changed.
    GameObject* findWithTag(std::string_view tag) const;
    // Every shown object with the tag, in hierarchy order.
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    const std::vector<Transform*>& rootTransforms() const { return roots_; }
    // Bumped on every reparent or sibling move (an object made under a parent
    // included, a rename not), so a path of child names found before may lead
    // elsewhere once it has changed.
    uint64_t hierarchyVersion() const { return orderVersion_; }
    // Depth-first, in hierarchy order.
    std::vector<GameObject*> allObjects() const;
    size_t objectCount() const { return objects_.size(); }

    void addSystem(WorldSystem& system, int order);
    void removeSystem(WorldSystem& system);

    // The world's one T (physics, input, navigation, ...), made on first use
    // with T(World&) and kept until the world goes. T registers itself as a
    // system in its constructor if it takes part in the frame.
    template <class T>
    T& service();
    // The world's T if something already made it, else null.
    template <class T>
    T* findService() const;

    RoutineScheduler& routines() { return routines_; }

    // True while the world runs hooks: a step (up to the systems' endFrame), a destroy,
    // a hide or disable, a routine. What would free objects at once must wait then.
    bool runningHooks() const { return hookDepth_ > 0 || routines_.running(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    void addRoot(GameObject& object);
    void removeRoot(GameObject& object);
    void registerBehaviour(Behaviour& behaviour);
    void queueEnable(Behaviour& behaviour);
    void hierarchyChanged(GameObject& object);
    // A reparent or sibling move: the objects' hierarchy order must be renumbered.
    void orderChanged() { ++orderVersion_; }
    void retag(GameObject& object, std::string_view oldTag);
    void untag(const std::unordered_set<const GameObject*>& doomed);
    // The objects with the tag, shown or not, sorted in hierarchy order.
    const std::vector<GameObject*>& tagged(std::string_view tag) const;
    void numberObjects() const;
    void disableBehaviour(Behaviour& behaviour);
    void processPending();
    void runFixedSteps();
    void forEachSystem(void (WorldSystem::*hook)());
    void insertSystem(WorldSystem& system, int order);
    void processDestroyed();
    void destroyNow(std::vector<GameObject*> objects, std::vector<Component*> components);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> fixedUpdaters_;
    std::vector<Behaviour*> updaters_;
    std::vector<Behaviour*> lateUpdaters_;
    std::vector<Behaviour*> pending_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::pair<int, WorldSystem*>> systems_;
    std::vector<std::pair<int, WorldSystem*>> addedSystems_;  // while systems run
    int systemsRunning_ = 0;
    int hookDepth_ = 0;
    RoutineScheduler routines_;

    struct TagBucket {
        std::vector<GameObject*> objects;
        uint64_t sortedAt = 0;  // the orderVersion_ it was sorted at; 0 when unsorted
    };
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Sorted lazily by the queries, hence mutable.
    mutable std::unordered_map<std::string, TagBucket, TagHash, std::equal_to<>> tags_;
    uint64_t orderVersion_ = 1;
    mutable uint64_t numberedAt_ = 0;  // the orderVersion_ of every hierarchyOrder_
    mutable size_t nextOrder_ = 0;
    // Declared last: services go before the systems list and the objects' storage.
    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> services_;
    World* previous_;
};

template <class T>
T& World::service() {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>(*this);
    return static_cast<T&>(*slot);
}

template <class T>
T* World::findService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

// Destroys at the end of the frame; a null target is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    for (GameObject* go : allObjects())
        if (includeInactive || go->activeInHierarchy())
            if (T* c = go->getComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* go : allObjects())
        if (includeInactive || go->activeInHierarchy())
            for (T* c : go->getComponents<T>()) out.push_back(c);
    return out;
}

}  // namespace kz
