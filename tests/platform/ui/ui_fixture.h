#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/app/input_system.h"
#include "platform/app/screen.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kz::test {

// A headless world on a 1280 x 720 screen, with helpers to build a canvas
// in code or load one from scene text, and to put fingers on it.
class UiTest : public ::testing::Test {
protected:
    // The sim world starts from reset globals: the default screen size among them.
    UiTest() : sim_(SimWorld::Options{}) {}
    explicit UiTest(SimWorld::Options options) : sim_(std::move(options)) {}

    World& world() { return sim_.world(); }
    SimWorld& sim() { return sim_; }
    InputSystem& input() { return world().service<InputSystem>(); }
    void step(int frames = 1) { sim_.step(frames); }

    // A root canvas at one pixel per unit: canvas units are screen pixels
    // from the middle of the screen.
    GameObject& canvas(std::string name = "Canvas", int sortingOrder = 0) {
        GameObject& go = world().createObject(std::move(name));
        go.addComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    // A rectangle of `size` whose middle is `center` in the parent's units
    // (from the parent's middle), with a raycast-target image when asked.
    GameObject& rect(GameObject& parent, std::string name, Vector2 center, Vector2 size, bool image = true) {
        GameObject& go = world().createObject(std::move(name), &parent.transform());
        auto* rt = go.addComponent<RectTransform>();
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        if (image) go.addComponent<Image>();
        return go;
    }

    // Loads scene text into the world; fails the test on errors.
    void load(std::string_view json) {
        SceneLoader loader(world(), "assets/templates");
        LoadedScene scene = loader.loadText(json, "fixture.json");
        for (const AssetError& e : scene.errors) ADD_FAILURE() << e.format();
    }
    // The errors of loading scene text, one formatted line each.
    std::vector<std::string> loadErrors(std::string_view json) {
        SceneLoader loader(world(), "assets/templates");
        std::vector<std::string> out;
        for (const AssetError& e : loader.loadText(json, "fixture.json").errors) out.push_back(e.format());
        return out;
    }

    template <class T>
    T* get(std::string_view path) {
        GameObject* go = world().find(path);
        EXPECT_TRUE(go) << "no object at " << path;
        return go ? go->getComponent<T>() : nullptr;
    }

    static Vector2 centerOf(const GameObject& go) {
        return RectTransform::placementOf(go).screenRect().center();
    }

    // One frame per touch change, so that every phase is seen.
    void press(int finger, Vector2 at) {
        input().touchDown(finger, at);
        step();
    }
    void moveTo(int finger, Vector2 at) {
        input().touchMove(finger, at);
        step();
    }
    void lift(int finger, Vector2 at) {
        input().touchUp(finger, at);
        step();
    }
    void tap(Vector2 at, int finger = 0) {
        press(finger, at);
        lift(finger, at);
    }

private:
    SimWorld sim_;
};

}  // namespace kz::test
