#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/scene_manager.h"
#include "platform/assets/value.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/store/store_system.h"

namespace kz {

// A headless game: world, scene manager and store, stepped with a fixed frame
// time and a seeded random stream. Tests and `kuzdra sim` drive it.
//   SimWorld w = SimWorld::load("tests/fixtures/honeycomb.json", 7);
//   w.store().setInt("sl", 2);  w.step();  w.call("Honeycomb", "SotyGame.waypPlus");
class SimWorld {
public:
    struct Options {
        std::filesystem::path assetsRoot = "assets";
        uint64_t seed = 0;
        float dt = 1.0f / 60.0f;
        std::unique_ptr<Store> store;  // in memory when null
        std::string scene;             // loaded at once when set (see loadScene)
    };
    explicit SimWorld(Options options);
    ~SimWorld();
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    // A world with one scene or fixture file loaded (check ok() for errors).
    static SimWorld load(const std::filesystem::path& sceneFile, uint64_t seed = 0);

    // A build index, a scene name from the build list, or a path to a .json file.
    bool loadScene(std::string_view scene);
    bool ok() const { return errors_.empty(); }
    const std::string& errors() const { return errors_; }

    void step(int frames = 1);
    // One frame of `seconds` instead of the fixed frame time (the window's real frame time).
    void stepBy(float seconds);
    // Runs before every frame with its length, however it was stepped: a recording notes it there.
    std::function<void(float seconds)> beforeFrame;
    // Runs after every frame, however it was stepped: the window draws there.
    std::function<void()> afterFrame;
    // Steps whole frames until `seconds` more of simulated time have passed,
    // or until the game is asked to quit.
    void advance(double seconds);
    // The same, stopping early once `done` holds; it is asked before the first
    // frame and after each. False when the time ran out (or the game is
    // quitting) with `done` false.
    bool advanceUntil(double seconds, const std::function<bool()>& done);
    // Simulated (unscaled) seconds stepped so far.
    double time() const { return simTime_; }
    int64_t frames() const { return frames_; }
    float dt() const { return dt_; }

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    Store& store() { return *store_; }

    GameObject* find(std::string_view path) const { return world_.find(path); }
    bool active(std::string_view path) const;
    // Calls "Type.operation" on the object's component; false with `error` set when it cannot.
    bool call(std::string_view path, std::string_view operation, const Value& arg, std::string& error);
    bool call(std::string_view path, std::string_view operation, const Value& arg = {});
    // Calls a static "Type.operation" (KZ_STATIC_OPS); false with `error` set when it cannot.
    bool callStatic(std::string_view operation, const Value& arg, std::string& error);
    // Sets a component field as a scene file would write it; references are
    // "#Path" or "#Path:Type" of objects in the world. False with `error` set
    // (naming the field) when the object, type or field is unknown or the value does not fit.
    bool setField(std::string_view path, std::string_view typeAndField, const Value& value,
                  std::string& error);
    // A component field as dumped (references as object paths); null Value with `error` when absent.
    Value field(std::string_view path, std::string_view typeAndField, std::string& error) const;

    // Every object and the store, for --dump.
    Value dump() const;

private:
    World world_;
    std::unique_ptr<Store> store_;
    SceneManager scenes_;
    StoreSystem storeSystem_;
    float dt_;
    double simTime_ = 0.0;
    int64_t frames_ = 0;
    std::string errors_;
};

}  // namespace kz
