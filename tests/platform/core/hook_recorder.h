#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace kz::test {

// One ordered list of "label.hook" lines shared by every recorder of a test,
// so the order across objects and systems can be checked in one place.
class HookLog {
public:
    void add(const std::string& label, const char* hook) {
        if (!ignored_.contains(hook)) lines_.push_back(label + "." + hook);
    }
    // Leaves hooks a test does not look at out of the log.
    void ignore(std::initializer_list<const char*> hooks) { ignored_.insert(hooks.begin(), hooks.end()); }
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines so far, leaving the log empty for the next frame's checks.
    std::vector<std::string> take() { return std::exchange(lines_, {}); }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines_) n += l == line;
        return n;
    }

private:
    std::vector<std::string> lines_;
    std::set<std::string, std::less<>> ignored_;
};

// A behaviour that writes each hook call to a HookLog and can run an action
// after any hook: `rec.on["update"] = [&] { ... };`.
class HookRecorder : public Behaviour {
public:
    HookLog* log = nullptr;
    std::string label;
    std::map<std::string, std::function<void()>> on;

    void awake() override { hook("awake"); }
    void onEnable() override { hook("onEnable"); }
    void start() override { hook("start"); }
    void fixedUpdate() override { hook("fixedUpdate"); }
    void update() override { hook("update"); }
    void lateUpdate() override { hook("lateUpdate"); }
    void onDisable() override { hook("onDisable"); }
    void onDestroy() override { hook("onDestroy"); }

    // A routine entry point for tests that only need "it ran".
    Routine mark(std::string what) {
        co_await nextFrame();
        hook(what.c_str());
    }

private:
    void hook(const char* name) {
        if (log) log->add(label, name);
        if (auto it = on.find(name); it != on.end() && it->second) it->second();
    }
};

// A frame-loop module that writes its phases to the same log.
class SystemRecorder : public WorldSystem {
public:
    SystemRecorder(HookLog& log, std::string label) : log_(log), label_(std::move(label)) {}
    void fixedStep() override { log_.add(label_, "fixedStep"); }
    void input() override { log_.add(label_, "input"); }
    void advance() override { log_.add(label_, "advance"); }
    void endFrame() override { log_.add(label_, "endFrame"); }

private:
    HookLog& log_;
    std::string label_;
};

// Time and Random are global: every test starts from a fresh clock and a fixed
// seed, with log lines captured instead of printed.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        resetGlobals();
        Random::InitState(12345);
    }
    // Actions may capture the test's locals; none may run while the world is torn down.
    ~WorldTest() override {
        for (HookRecorder* rec : world.findObjectsOfType<HookRecorder>(true)) rec->on.clear();
    }

    // A new object carrying a recorder that logs as `label`.
    HookRecorder& recorded(const std::string& label, Transform* parent = nullptr) {
        return recordOn(world.createObject(label, parent), label);
    }
    HookRecorder& recordOn(GameObject& object, const std::string& label) {
        auto* rec = object.addComponent<HookRecorder>();
        rec->log = &log;
        rec->label = label;
        return *rec;
    }
    void steps(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.step(dt);
    }

    static constexpr float kFrame = 1.0f / 60.0f;

    LogCapture captured;
    HookLog log;
    World world;
};

}  // namespace kz::test
