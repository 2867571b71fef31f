/*
 * Loads small JSON scenes whose widgets call operations on other objects, fires the widget events
 * and checks which calls arrived, in which order and with which argument. CallProbe is the usual
 * receiver: its operations append a line to a list that the tests compare. Scene bindings and
 * listeners added at run time share one event but are kept apart, as the removal and order tests
 * show. The table at the end feeds faulty bindings to the loader and expects a single precise
 * error and an empty world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/assets/instantiate.h"
#include "platform/ui/button.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_fixture.h"

// What the scene's calls reach.
class CallProbe : public kz::Behaviour {
public:
    // One entry per call in the order of arrival. It grows until a test clears it, so later checks
    // count the earlier calls too.
    std::vector<std::string> calls;

    void ping() { calls.push_back("ping"); }
    // std::to_string writes six decimals, so 0.5 is logged as "number 0.500000".
    void number(float v) { calls.push_back("number " + std::to_string(v)); }
    void count(int v) { calls.push_back("count " + std::to_string(v)); }
    void flag(bool v) { calls.push_back(v ? "flag on" : "flag off"); }
    void named(std::string v) { calls.push_back("named " + v); }
    void aim(kz::Vector2 v) { calls.push_back("aim " + std::to_string(v.x) + " " + std::to_string(v.y)); }
};
// The probe has no fields for scenes to set, only operations. Their order in the list below is the
// order in which the error for an unknown operation names them.
KZ_FIELDS(CallProbe)
KZ_OPS(CallProbe, ping, number, count, flag, named, aim)

// A type outside the engine's namespace, named "Trevik.Horn" by scenes and scripts.
namespace Trevik {
class Horn : public kz::Behaviour {
public:
    int blows = 0;
    // Adds up instead of overwriting, so one total shows whether calls from several routes all
    // arrived.
    void blow(int times) { blows += times; }
};
KZ_FIELDS(Horn, blows)
KZ_OPS(Horn, blow)
}  // namespace Trevik

namespace kz {
namespace {

// A probe, a button and a slider whose events the test fills in.
std::string scene(const std::string& onClick, const std::string& onSlide = "[]") {
    // Both arguments are pasted in as raw JSON, so a valid scene needs a list, with "[]" for no
    // calls. A target such as "#probe" refers to the id, not the name. The slider sits 200 below
    // the button so that a tap on the button's centre does not meet it.
    return R"({"objects": [
      {"id": "probe", "name": "Probe", "components": [{"type": "CallProbe"}]},
      {"id": "ui", "name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"id": "button", "name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "fields": {"onClick": )" +
           onClick + R"(}}]},
        {"id": "slider", "name": "Slider", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [0, -200]}}, {"type": "Image"},
          {"type": "Slider", "fields": {"onValueChanged": )" +
           onSlide + R"(}}]}]}]})";
}

class WidgetEvents : public test::UiTest {
protected:
    // Looks the probe up anew on each use, so it needs a loaded scene whose Probe still exists.
    std::vector<std::string>& calls() { return get<CallProbe>("Probe")->calls; }
};

TEST_F(WidgetEvents, RemoveAllListenersKeepsTheScenesBindings) {
    load(scene(R"([{"target": "#probe", "operation": "ping"}])"));
    Button* button = get<Button>("UI/Button");
    int runtime = 0;
    button->onClick.AddListener([&] { ++runtime; });
    button->onClick.AddListener(get<CallProbe>("Probe"), &CallProbe::ping);
    step();
    button->onClick.Invoke();
    EXPECT_EQ(runtime, 1);
    // One ping comes from the scene's binding and one from the listener added above.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ping", "ping"}));

    button->onClick.RemoveAllListeners();
    button->onClick.Invoke();
    EXPECT_EQ(runtime, 1);
    // Two pings from the first Invoke and one from the second: only the scene's binding is left.
    EXPECT_EQ(calls().size(), 3u);
    // The two counts cover separate lists: GetPersistentEventCount the scene's bindings,
    // listenerCount those added at run time.
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

TEST_F(WidgetEvents, SceneCallsRunFirstThenRunTimeListenersInOrder) {
    load(scene(R"([{"target": "#probe", "operation": "named", "value": "scene"}])"));
    Button* button = get<Button>("UI/Button");
    CallProbe* probe = get<CallProbe>("Probe");
    button->onClick.AddListener([&] { probe->calls.push_back("lambda"); });
    button->onClick.AddListener(probe, &CallProbe::ping);
    button->onClick.Invoke();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"named scene", "lambda", "ping"}));
    // The listener is found again by its object and method together, which leaves the lambda and
    // the scene's call in place.
    button->onClick.RemoveListener(probe, &CallProbe::ping);
    // Cleared so that the second Invoke is compared on its own.
    probe->calls.clear();
    button->onClick.Invoke();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"named scene", "lambda"}));
}

TEST_F(WidgetEvents, ACallWithoutValuePassesTheEventsOwn) {
    // The three calls cover the ways to get an argument: number has no value and takes the
    // slider's float, count keeps its fixed 7 whatever the slider says, and ping takes nothing. A
    // target may name just the object, leaving the operation to pick the component, or name the
    // component as well.
    load(scene("[]", R"([{"target": "#probe", "operation": "number"},
                         {"target": "#probe/CallProbe", "operation": "count", "value": 7},
                         {"target": "#probe", "operation": "ping"}])"));
    step();
    get<Slider>("UI/Slider")->setValue(0.5f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"number 0.500000", "count 7", "ping"}));
}

TEST_F(WidgetEvents, AVector2CallTakesItsOwnPointOrTheEventsOwn) {
    // A button's event passes no argument, so the point has to come from the call's own value.
    load(scene(R"([{"target": "#probe", "operation": "aim", "value": [0.5, -2]}])"));
    get<Button>("UI/Button")->onClick.Invoke();
    EXPECT_EQ(calls(), (std::vector<std::string>{"aim 0.500000 -2.000000"}));
}

TEST_F(WidgetEvents, AStickDrivesTheInputRecordThroughItsBindings) {
    // With floating off the stick stays centred on its own rect. LookInput has no value and gets
    // the stick's vector, while MoveInput is given a fixed one that ignores where the finger is.
    load(R"({"objects": [
      {"id": "player", "name": "Player", "components": [{"type": "PlayerInput"}]},
      {"id": "ui", "name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"id": "stick", "name": "Stick", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": "Image"},
          {"type": "FloatingJoystick", "fields": {"floating": false, "onValueChanged": [
            {"target": "#player", "operation": "LookInput"},
            {"target": "#player/PlayerInput", "operation": "MoveInput", "value": [0.25, -1]}]}}]}]}]})");
    step();
    const Vector2 center = centerOf(*world().find("UI/Stick"));
    press(0, center + Vector2(50, 0));
    PlayerInput* record = get<PlayerInput>("Player");
    // The stick is 200 wide, so 50 pixels right of its centre is half of its 100-pixel reach.
    EXPECT_NEAR(record->look.x, 0.5f, 1e-4f);
    EXPECT_NEAR(record->look.y, 0.0f, 1e-4f);
    // Exact, because the scene's value is passed on and no pixel position enters into it.
    EXPECT_EQ(record->move, Vector2(0.25f, -1.0f));
    lift(0, center + Vector2(50, 0));
    EXPECT_EQ(record->look, Vector2(0, 0)) << "the stick sends (0, 0) on release";
}

TEST_F(WidgetEvents, CallsAndScriptsReachANamespacedTypeByItsFullName) {
    load(R"({"objects": [
      {"id": "car", "name": "Car", "components": [{"type": "Trevik.Horn"}]},
      {"id": "ui", "name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"id": "button", "name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "#car/Trevik.Horn", "operation": "blow", "value": 2}]}}]}]}]})");
    get<Button>("UI/Button")->onClick.Invoke();
    std::string error;
    EXPECT_TRUE(sim().call("Car", "Trevik.Horn.blow", Value(3), error)) << error;
    // The short name is enough while a single type is called Horn; the full name above works
    // regardless of that.
    EXPECT_TRUE(sim().call("Car", "Horn.blow", Value(4), error)) << error << " (the only Horn)";
    // 2 from the button, 3 by the full name and 4 by the short one.
    EXPECT_EQ(get<Trevik::Horn>("Car")->blows, 9);
    EXPECT_EQ(sim().field("Car", "Trevik.Horn.blows", error).toJson(), "9") << error;
    // The dump names the target by object and component, "Car:Trevik.Horn", not by the id the
    // scene was written with.
    EXPECT_EQ(sim().field("UI/Button", "Button.onClick", error).toJson(),
              R"([{"target":"Car:Trevik.Horn","operation":"blow","value":2}])");
}

TEST_F(WidgetEvents, TapOnAButtonRunsItsBinding) {
    load(scene(R"([{"target": "#probe", "operation": "ping"}])"));
    step();
    tap(centerOf(*world().find("UI/Button")));
    EXPECT_EQ(calls(), (std::vector<std::string>{"ping"}));
    // The binding stays in place; the tap is refused before the event fires, so the list keeps its
    // single entry.
    get<Button>("UI/Button")->interactable = false;
    tap(centerOf(*world().find("UI/Button")));
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(WidgetEvents, ATargetDestroyedSinceIsSkippedWithAWarning) {
    load(scene(R"([{"target": "#probe", "operation": "ping"}])"));
    // Only the receiver goes; the button and its binding stay. Calls are not checked here, as
    // calls() looks up the Probe that no longer exists.
    world().destroyImmediate(*world().find("Probe"));
    // Has to exist before Invoke, since the warning is logged during that call.
    LogCapture log;
    get<Button>("UI/Button")->onClick.Invoke();
    EXPECT_TRUE(log.contains("lost its target"));
}

TEST_F(WidgetEvents, CopiesCallTheirOwnCopiesOfTargetsInsideTheTemplate) {
    load(R"({"objects": [
      {"id": "outside", "name": "Outside", "components": [{"type": "CallProbe"}]},
      {"id": "proto", "name": "Proto", "template": true, "components": [{"type": "CallProbe"}], "children": [
        {"id": "b", "name": "B", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "#proto", "operation": "ping"}, {"target": "#outside", "operation": "flag", "value": true}]}}]}]}]})");
    // References to objects inside the template are pointed at the copy's own parts, while those
    // to objects outside it are kept. So "#proto" becomes the copy and "#outside" is still the one
    // object in the scene.
    GameObject* copy = Instantiate(world().find("Proto"));
    ASSERT_TRUE(copy);
    copy->transform().find("B")->gameObject().getComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(copy->getComponent<CallProbe>()->calls, (std::vector<std::string>{"ping"}));
    // The template must not hear its copy's click, or all copies would act on one shared object.
    EXPECT_TRUE(world().find("Proto")->getComponent<CallProbe>()->calls.empty());
    EXPECT_EQ(get<CallProbe>("Outside")->calls, (std::vector<std::string>{"flag on"}));
}

TEST_F(WidgetEvents, TheDumpShowsEachCall) {
    // The scene names only "#probe", yet the dump below shows the component too, because the
    // binding has settled on the one that has the operation.
    load(scene(R"([{"target": "#probe", "operation": "count", "value": 2}])"));
    std::string error;
    EXPECT_EQ(sim().field("UI/Button", "Button.onClick", error).toJson(),
              R"([{"target":"Probe:CallProbe","operation":"count","value":2}])");
}

// One row of the error table: the calls for the button, the calls for the slider and a part of the
// expected message. The event that is not under test gets "[]", so that just one error can arise.
struct BadCall {
    const char* onClick;
    const char* onSlide;
    const char* message;
};

class WidgetEventErrors : public WidgetEvents, public ::testing::WithParamInterface<BadCall> {};

TEST_P(WidgetEventErrors, NameTheFileObjectAndField) {
    const std::vector<std::string> errors = loadErrors(scene(GetParam().onClick, GetParam().onSlide));
    // ASSERT, not EXPECT, since the lines below read errors[0] and must not run on an empty list.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
    // rfind with start 0 can match only at the very beginning, so this checks the prefix: the
    // message opens with the file and then the object.
    EXPECT_EQ(errors[0].rfind("fixture.json: object \"", 0), 0u) << errors[0];
    EXPECT_EQ(world().objectCount(), 0u);  // Nothing of a broken file stays
}

// The rows cover unknown operations, arguments of the wrong type or shape, bad targets and
// malformed calls. Which event is used matters when a value is missing: the button passes none and
// the slider a float, and a float is not turned into a bool or a Vector2. The index in
// "Button.onClick[0].target" counts calls from zero.
INSTANTIATE_TEST_SUITE_P(
    Table, WidgetEventErrors,
    ::testing::Values(
        BadCall{
            R"([{"target": "#probe", "operation": "pnig"}])", "[]",
            R"(field "Button.onClick[0].target": reference "#probe" has no component with an operation "pnig")"},
        BadCall{R"([{"target": "#probe/CallProbe", "operation": "pnig"}])", "[]",
                R"(has no operation "pnig" (CallProbe has: ping, number, count, flag, named, aim))"},
        BadCall{R"([{"target": "#probe", "operation": "count"}])", "[]",
                R"(CallProbe.count takes int; give the call a "value" (the event passes none))"},
        BadCall{"[]", R"([{"target": "#probe", "operation": "flag"}])",
                R"(CallProbe.flag takes bool; give the call a "value" (the event passes a float))"},
        BadCall{R"([{"target": "#probe", "operation": "count", "value": "two"}])", "[]",
                R"(CallProbe.count takes int, not "two")"},
        BadCall{R"([{"target": "#probe", "operation": "aim", "value": [1]}])", "[]",
                "CallProbe.aim takes Vector2, not [1]"},
        BadCall{R"([{"target": "#probe", "operation": "aim", "value": [1, "up"]}])", "[]",
                R"(CallProbe.aim takes Vector2, not [1,"up"])"},
        BadCall{"[]", R"([{"target": "#probe", "operation": "aim"}])",
                R"(CallProbe.aim takes Vector2; give the call a "value" (the event passes a float))"},
        BadCall{R"([{"target": "#probe", "operation": "count", "value": [1, 2]}])", "[]",
                "CallProbe.count takes int, not [1,2]"},
        BadCall{R"([{"target": "#probe", "operation": "aim", "value": {"x": 1}}])", "[]",
                R"(field "Button.onClick[0].value": a call's value is a number, a bool, a string or [x, y])"},
        BadCall{R"([{"target": "#probe", "operation": "ping", "value": 1}])", "[]",
                "CallProbe.ping takes no argument, but the call gives 1"},
        BadCall{R"([{"target": "#nobody", "operation": "ping"}])", "[]", R"(dangling reference "#nobody")"},
        BadCall{R"([{"target": "@bot", "operation": "ping"}])", "[]",
                "a call's target is an object of the scene"},
        BadCall{R"([{"operation": "ping"}])", "[]",
                R"(field "Button.onClick[0].target": every call needs a target)"},
        BadCall{R"([{"target": "#probe"}])", "[]",
                R"(field "Button.onClick[0].operation": every call needs)"},
        BadCall{R"([{"target": "#probe", "operation": "ping", "then": 1}])", "[]",
                R"(field "Button.onClick[0].then": unknown key of a call)"},
        BadCall{R"({"target": "#probe"})", "[]", R"(field "Button.onClick": expected a list of calls)"}));

}  // namespace
}  // namespace kz
