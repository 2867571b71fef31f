// UI costs: a raycast and a frame of finger routing against the number of
// widgets on the canvas. Run: build/release/bench/kz_bench_ui
#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/input_system.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// A menu-like canvas: a grid of buttons with labels, n widgets in all.
kz::GameObject& buildGrid(kz::World& world, int n) {
    kz::GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<kz::Canvas>();
    const int columns = 32;
    for (int i = 0; i < n; i += 2) {
        kz::GameObject& button = world.createObject("Button " + std::to_string(i), &canvas.transform());
        auto* rt = button.addComponent<kz::RectTransform>();
        rt->anchoredPosition = {-620.0f + 40.0f * static_cast<float>(i / 2 % columns),
                                -340.0f + 40.0f * static_cast<float>(i / 2 / columns)};
        rt->sizeDelta = {36, 36};
        button.addComponent<kz::Image>();
        button.addComponent<kz::Button>();
        kz::GameObject& label = world.createObject("Label", &button.transform());
        label.addComponent<kz::RectTransform>()->sizeDelta = {36, 36};
        label.addComponent<kz::Text>()->raycastTarget = false;
    }
    world.step(1.0f / 60.0f);
    return canvas;
}

void BM_Raycast(benchmark::State& state) {
    kz::Time::reset();
    kz::World world;
    buildGrid(world, static_cast<int>(state.range(0)));
    const kz::EventSystem& events = world.service<kz::EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast({640.0f, 360.0f}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Raycast)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

// Two fingers dragging for a whole frame: input step, routing and the widgets' updates.
void BM_FrameWithTwoFingersDragging(benchmark::State& state) {
    kz::Time::reset();
    kz::World world;
    buildGrid(world, static_cast<int>(state.range(0)));
    kz::InputSystem& in = world.service<kz::InputSystem>();
    in.touchDown(0, {100, 100});
    in.touchDown(1, {900, 500});
    world.step(1.0f / 60.0f);
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 200.0f ? 0.0f : x + 1.0f;
        in.touchMove(0, {100.0f + x, 100.0f});
        in.touchMove(1, {900.0f - x, 500.0f});
        world.step(1.0f / 60.0f);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithTwoFingersDragging)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

}  // namespace
