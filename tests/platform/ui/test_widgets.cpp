/*
 * Runs the UI widgets in a headless world and checks them as a player or a scene would meet them.
 * Each test builds its objects in code or loads them from scene text, lets frames run, sends taps,
 * drags or keys, then reads back widget state, tints, screen rectangles or the log. Fixture
 * classes hold a prepared widget and a list that its change listener appends to, so a test can
 * check which changes were announced as well as the final value. Input helpers run a frame for
 * every press, move and release, while direct setters are mostly checked at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/click_sound.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "tests/platform/ui/ui_fixture.h"

namespace kz {
namespace {

class Widgets : public test::UiTest {};

// ---------------------------------------------------------------------------
// Image

TEST_F(Widgets, FillAmountClampsToTheUnitRange) {
    Image* image = world().createObject("Bar").addComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    const struct {
        float set, read;
    } cases[] = {{0.25f, 0.25f},
                 {1.5f, 1.0f},
                 {-0.2f, 0.0f},
                 {1.0f, 1.0f},
                 {0.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    // Each case overwrites the last, so the order carries no meaning. Results are compared exactly
    // because clamping yields the bound itself, and NaN has to end as 0 rather than stay in the
    // widget.
    for (const auto& c : cases) {
        image->setFillAmount(c.set);
        EXPECT_EQ(image->fillAmount(), c.read) << "set " << c.set;
    }
    // A bar drained past empty is exactly empty.
    image->setFillAmount(0.05f);
    image->setFillAmount(image->fillAmount() - 0.1f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(Widgets, AFillAmountOutsideTheRangeIsASceneError) {
    // The loader is stricter than the setter: setFillAmount turns 1.5 into 1, but the same number
    // in scene text comes back as an error naming the object and field.
    const auto errors = loadErrors(
        R"({"objects": [{"id": "bar", "components": [{"type": "Image", "fields": {"fillAmount": 1.5}}]}]})");
    // Asserted rather than expected, because errors[0] below would be out of bounds on an empty
    // list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        R"(fixture.json: object "bar", field "Image.fillAmount": expected a number from 0 to 1, got 1.5)");
}

// ---------------------------------------------------------------------------
// Toggles

struct Trio {
    // The world's objects own the group and toggles; these pointers must not be used once the
    // world has been cleared.
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    // One entry per notification, such as "T1 on", in the order the listeners ran.
    std::vector<std::string> changes;
};

class Toggles : public test::UiTest {
protected:
    Trio trio;

    // Three toggles in a group, in a row on a canvas; the on flags as given.
    void build(std::vector<bool> on, bool allowSwitchOff = false) {
        // The group sits on the canvas object itself, and the toggles are its children.
        GameObject& ui = canvas();
        trio.group = ui.addComponent<ToggleGroup>();
        trio.group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            // The centres are at x = -200, 0 and 200 and each toggle is 100 wide, so 100 units
            // stay free between neighbours and a tap on one centre cannot touch another toggle.
            GameObject& go = rect(ui, "T" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {100, 100});
            Toggle* t = go.addComponent<Toggle>();
            // The flag goes in silently, before the toggle joins the group and before the listener
            // exists. That lets a test start from a combination the group would not keep, such as
            // two on, without logging the setup.
            t->SetIsOnWithoutNotify(on[static_cast<size_t>(i)]);
            t->setGroup(trio.group);
            // The index is captured by value since the loop variable is gone when the listener
            // runs. The log is reached through this, so it is always the fixture's current trio.
            t->onValueChanged.AddListener([this, i](bool v) {
                trio.changes.push_back("T" + std::to_string(i) + (v ? " on" : " off"));
            });
            trio.toggles.push_back(t);
        }
        // A frame runs before anything is read or tapped, so tests see the group after it has
        // settled its starting flags.
        step();
    }
    std::vector<bool> states() const {
        std::vector<bool> out;
        for (const Toggle* t : trio.toggles) out.push_back(t->isOn());
        return out;
    }
};

TEST_F(Toggles, AGroupStartsWithExactlyOneOn) {
    struct Case {
        std::vector<bool> before, after;
    };
    // With none on, the first toggle is switched on; with T1 and T2 both on, the earlier one, T1,
    // is kept; a single one on is left as it is.
    for (const Case& c :
         {Case{{false, false, false}, {true, false, false}}, Case{{false, true, true}, {false, true, false}},
          Case{{false, false, true}, {false, false, true}}}) {
        Trio fresh;
        // Without this reset, build would append to the previous case's toggles and states() would
        // return six flags instead of three.
        trio = fresh;
        build(c.before);
        EXPECT_EQ(states(), c.after);
        // Removes this case's canvas so that the next one starts in an empty world. The pointers
        // in trio are stale from here until the reset above.
        world().clear();
    }
}

TEST_F(Toggles, TurningOneOnTurnsTheOthersOffAndTheLastOnStaysOn) {
    build({true, false, false});
    // Besides the final state, the order of notifications is checked: the toggle that gives way
    // reports "off" before the new one reports "on".
    trio.toggles[1]->setIsOn(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(trio.changes, (std::vector<std::string>{"T0 off", "T1 on"}));
    // Emptied so that the check below covers just the two refused attempts, one from code and one
    // by tap, neither of which may notify.
    trio.changes.clear();
    trio.toggles[1]->setIsOn(false);  // The only one on
    tap(centerOf(trio.toggles[1]->gameObject()));
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(trio.changes.empty());
    tap(centerOf(trio.toggles[2]->gameObject()));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
}

TEST_F(Toggles, AGroupThatAllowsSwitchingOffCanHaveNoneOn) {
    build({false, false, false}, /*allowSwitchOff=*/true);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    // The first tap switches T0 on and the second switches it off again. The log proves both
    // happened, since the end state equals the starting one.
    tap(centerOf(trio.toggles[0]->gameObject()));
    tap(centerOf(trio.toggles[0]->gameObject()));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(trio.changes, (std::vector<std::string>{"T0 on", "T0 off"}));
}

TEST_F(Toggles, AToggleShownLaterThatIsOnWinsOverTheOthers) {
    build({true, false, false});
    GameObject& third = trio.toggles[2]->gameObject();
    // T2 gets its flag while hidden, so the clash with T0 comes when it is shown again. Position
    // would favour T0, as it does at start-up, but here the toggle that has just appeared wins.
    third.setActive(false);
    trio.toggles[2]->SetIsOnWithoutNotify(true);
    third.setActive(true);
    step();
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(trio.group->ActiveToggles().size(), 1u);
}

TEST_F(Toggles, TheCheckmarkIsShownWhileOn) {
    GameObject& ui = canvas();
    GameObject& go = rect(ui, "Toggle", {0, 0}, {100, 100});
    Toggle* toggle = go.addComponent<Toggle>();
    // The check mark needs the Image that rect adds by default. The toggle hides it through the
    // tint's alpha, 0 when off and 1 when on, and leaves the object active.
    toggle->graphic = rect(go, "Check", {0, 0}, {20, 20}).getComponent<Image>();
    step();
    EXPECT_EQ(toggle->graphic->tint().a, 0.0f);
    tap(centerOf(go));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->graphic->tint().a, 1.0f);
}

// ---------------------------------------------------------------------------
// Interactable, canvas groups and tints

TEST_F(Widgets, ACanvasGroupHandsDownInteractableAndAlpha) {
    GameObject& ui = canvas();
    // Made without an image, so the panel itself is no raycast target; the group added to it acts
    // on the button as its child.
    GameObject& panel = rect(ui, "Panel", {0, 0}, {400, 400}, false);
    auto* group = panel.addComponent<CanvasGroup>();
    GameObject& go = rect(panel, "Button", {0, 0}, {100, 100});
    Button* button = go.addComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    step();
    group->interactable = false;
    group->setAlpha(0.5f);
    EXPECT_FALSE(button->IsInteractable());
    tap(centerOf(go));
    EXPECT_EQ(clicks, 0);
    step(10);  // Past the fade to the disabled tint
    // The two alphas multiply: 0.5 from the group times the alpha of the disabled tint.
    EXPECT_FLOAT_EQ(go.getComponent<Image>()->drawnColor().a, 0.5f * button->colors.disabledColor.a);

    // A group that ignores its parents decides for what is under it.
    auto* own = go.addComponent<CanvasGroup>();
    // This group sits on the button's own object. It cuts off the panel's group, which is still
    // not interactable, and the answer changes without a frame in between.
    own->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable());
    group->setAlpha(7.0f);
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(Widgets, AClickOnAUsableButtonPlaysTheScenesClickSound) {
    GameObject& speaker = world().createObject("Click");
    auto* source = speaker.addComponent<AudioSource>();
    // The clip is 441 zero samples at 22050 Hz, or 0.02 s. It is silent, but the source still
    // counts plays and reports itself as sounding.
    source->clip = AudioClip::fromSamples("click", std::vector<float>(441, 0.0f), 22050);
    speaker.addComponent<ClickSound>();
    GameObject& ui = canvas();
    GameObject& usable = rect(ui, "Usable", {-100, 0}, {100, 100});
    usable.addComponent<Button>();
    GameObject& locked = rect(ui, "Locked", {100, 0}, {100, 100});
    locked.addComponent<Button>()->interactable = false;
    step();

    tap(centerOf(usable));
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_TRUE(source->isSounding());
    tap(centerOf(locked));
    EXPECT_EQ(source->playCount(), 1) << "a button that cannot be used stays silent";
    // The count has to stay at 1 here although the button is usable, since the object holding the
    // click sound is inactive.
    speaker.setActive(false);
    step();
    tap(centerOf(usable));
    EXPECT_EQ(source->playCount(), 1) << "a hidden click sound is not heard";
}

TEST_F(Widgets, AClickSoundWithoutASourceWarnsAndButtonsStillWork) {
    // Capturing starts before the component exists, so the warning is caught whether it is logged
    // on adding or on a later frame.
    LogCapture log;
    world().createObject("Click").addComponent<ClickSound>();
    GameObject& ui = canvas();
    GameObject& go = rect(ui, "Button", {0, 0}, {100, 100});
    int clicks = 0;
    go.addComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    step();
    tap(centerOf(go));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.contains("has no AudioSource"));
}

TEST_F(Widgets, TheTargetGraphicFadesToTheTintOfEachState) {
    GameObject& ui = canvas();
    GameObject& go = rect(ui, "Button", {0, 0}, {100, 100});
    Button* button = go.addComponent<Button>();
    button->colors.fadeDuration = 0.1f;
    Image* image = go.getComponent<Image>();
    step();
    EXPECT_EQ(image->tint(), button->colors.normalColor);
    // The selection state changes with the press itself, while the tint needs frames to follow.
    // That is why states are checked at once and colours after step(10).
    press(0, centerOf(go));
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    step(10);  // Well past the fade
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    lift(0, centerOf(go));
    // Releasing does not return the button to Normal: it stays selected until something else takes
    // the selection. Disabled then outranks Selected.
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
    button->interactable = false;
    step(10);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
    tap({10, 10});  // Pressing elsewhere ends the selection
    button->interactable = true;
    step();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
}

// ---------------------------------------------------------------------------
// Slider

class Sliders : public test::UiTest {
protected:
    Slider* slider = nullptr;
    std::vector<float> changes;

    void SetUp() override {
        GameObject& ui = canvas();
        GameObject& go = rect(ui, "Slider", {0, 0}, {400, 40});
        slider = go.addComponent<Slider>();
        // Anchors from 0 to 1 with no extra size make the area exactly as large as the slider. The
        // fill inside has no size of its own either, so its anchors alone decide what it covers.
        GameObject& area = rect(go, "Fill Area", {0, 0}, {0, 0}, false);
        auto* areaRect = area.getComponent<RectTransform>();
        areaRect->anchorMin = {0, 0};
        areaRect->anchorMax = {1, 1};
        slider->fillRect = rect(area, "Fill", {0, 0}, {0, 0}, false).getComponent<RectTransform>();
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        step();
    }
};

TEST_F(Sliders, TheValueStaysInRangeAndEveryChangeIsReported) {
    slider->setMaxValue(10.0f);
    const struct {
        float set, read;
    } cases[] = {
        {4.5f, 4.5f}, {12.0f, 10.0f}, {-3.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        slider->setValue(c.set);
        EXPECT_EQ(slider->value(), c.read) << "set " << c.set;
    }
    // Four sets give three entries, as a notification is sent only when the stored value really
    // changes.
    EXPECT_EQ(changes, (std::vector<float>{4.5f, 10.0f, 0.0f}));  // NaN left it at 0: no change
    slider->setWholeNumbers(true);
    slider->setValue(3.5f);
    EXPECT_EQ(slider->value(), 4.0f);  // Halves round to even
    slider->SetValueWithoutNotify(7.2f);
    EXPECT_EQ(slider->value(), 7.0f);
    // Lowering the maximum pulls the value from 7 to 5 and announces it. Were that silent, the
    // last entry would still be the 4 from setValue, because the 7 was set without notifying.
    slider->setMaxValue(5.0f);
    EXPECT_EQ(slider->value(), 5.0f);
    EXPECT_EQ(changes.back(), 5.0f);
}

TEST_F(Sliders, PressingAndDraggingSetTheValueAndMoveTheFill) {
    const Vector2 middle = centerOf(slider->gameObject());
    // The slider is 400 pixels wide, so 100 right of the middle is (100 + 200) / 400 = 0.75.
    press(0, middle + Vector2(100, 0));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // This works out as (-250 + 200) / 400 = -0.125, which clamps to 0. The 30 upwards is outside
    // the slider's half height of 20.
    moveTo(0, middle + Vector2(-250, 30));  // Past the start, and off the slider: still its drag
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    moveTo(0, middle + Vector2(-100, 0));
    lift(0, middle + Vector2(-100, 0));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    // Reversed, the same point that gave 0.25 now gives 1 - 0.25 = 0.75, and the fill hangs from
    // the right edge, spanning 0.25 to 1.
    slider->direction = SliderDirection::RightToLeft;
    tap(middle + Vector2(-100, 0));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
}

TEST_F(Sliders, ASceneValueOutsideTheRangeIsReportedAndClamped) {
    LogCapture log;
    // Unlike an Image's fill amount, a slider value out of range is no load error, as load would
    // fail the test on one. It is logged with the object's name and clamped to 100.
    load(R"({"objects": [{"id": "s", "name": "S", "components": [
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 100, "value": 150}}]}]})");
    step();
    EXPECT_EQ(get<Slider>("S")->value(), 100.0f);
    EXPECT_TRUE(log.contains("\"S\": Slider.value 150"));
}

// ---------------------------------------------------------------------------
// Drop-down

class Dropdowns : public test::UiTest {
protected:
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> changes;

    void SetUp() override {
        GameObject& ui = canvas();
        GameObject& go = rect(ui, "Quality", {0, 100}, {300, 50});
        dropdown = go.addComponent<Dropdown>();
        caption = rect(go, "Label", {0, 0}, {300, 50}, false).addComponent<Text>();
        dropdown->captionText = caption;
        dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
        // Attached after the options are added, so the list records only what a test does.
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        step();
    }
};

TEST_F(Dropdowns, ValueStaysWithinTheOptionsAndTheCaptionFollows) {
    EXPECT_EQ(caption->text, "Low");
    dropdown->setValue(2);
    dropdown->setValue(9);  // Clamped to 2: no change
    dropdown->setValue(-1);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text, "Medium");
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text, "");
    dropdown->setValue(1);  // No options: nothing
    dropdown->AddOptions(std::vector<OptionData>{{"Mobile", ""}, {"KeyboardMouse", ""}});
    EXPECT_EQ(caption->text, "Mobile");
    // Still the two changes from above: the silent set, the fall from 1 to 0 on clearing and the
    // set on an empty list were not announced.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Dropdowns, TheOpenListChoosesByRowAndClosesOnATapElsewhere) {
    tap(centerOf(dropdown->gameObject()));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list is a child of the canvas, not of the drop-down, and its rows are numbered from 0,
    // so this is "High".
    GameObject* row = world().find("Canvas/Dropdown List/Item 2");
    ASSERT_TRUE(row);
    // Rows hang below the drop-down, each as tall as it.
    const Rect r = RectTransform::placementOf(*row).screenRect();
    EXPECT_FLOAT_EQ(r.height, 50.0f);
    // Screen y grows upwards from a middle of 360. The drop-down spans 435 to 485, so its bottom
    // is 360 + 75; two rows of 50 lie above this one, which puts its top at 335.
    EXPECT_FLOAT_EQ(r.y + r.height, 360.0f + 75.0f - 100.0f);
    tap(r.center());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(world().find("Canvas/Dropdown List"));

    tap(centerOf(dropdown->gameObject()));
    tap({20, 20});  // The blocker takes it: no choice, the list closes
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(Dropdowns, AListWithNoRoomBelowOpensAbove) {
    // The drop-down now spans 35 to 85 on screen. Three rows need 150 but only 35 are left below,
    // so the list's lower edge sits on the drop-down's top, at 85.
    dropdown->gameObject().getComponent<RectTransform>()->anchoredPosition = {0, -300};
    tap(centerOf(dropdown->gameObject()));
    const Rect list = RectTransform::placementOf(*dropdown->list()).screenRect();
    EXPECT_FLOAT_EQ(list.y, 360.0f - 300.0f + 25.0f);
}

TEST_F(Dropdowns, HidingTheDropdownClosesItsList) {
    tap(centerOf(dropdown->gameObject()));
    dropdown->gameObject().setActive(false);
    step();
    // List and blocker hang under the canvas, so hiding the drop-down does not hide them by
    // itself. A blocker left behind would go on taking taps.
    EXPECT_FALSE(world().find("Canvas/Dropdown List"));
    EXPECT_FALSE(world().find("Canvas/Blocker"));
}

// ---------------------------------------------------------------------------
// Labels

TEST_F(Widgets, LabelsKeepTheirTextAndReadWithoutMarkup) {
    auto* text = world().createObject("Label").addComponent<RichText>();
    // Known tags vanish and <br> becomes a line break, while a lone "<" and an unknown tag stay as
    // written.
    text->text = "<b>Score</b>: <color=#ff0000>12</color><br>a < b <unknown>";
    EXPECT_EQ(text->displayedText(), "Score: 12\na < b <unknown>");
    text->richText = false;
    EXPECT_EQ(text->displayedText(), text->text);
    EXPECT_EQ(text->fontSize, 36.0f);
}

}  // namespace
}  // namespace kz

namespace kz {
namespace {

// ---------------------------------------------------------------------------
// Keyboard

class Keyboard : public test::UiTest {
protected:
    // Press and release each get their own frame, so every key counts as one separate stroke.
    void key(KeyCode k) {
        input().keyDown(k);
        step();
        input().keyUp(k);
        step();
    }
    GameObject* selected() { return world().service<EventSystem>().currentSelectedGameObject(); }
};

TEST_F(Keyboard, ArrowsMoveTheSelectionAndReturnSubmits) {
    GameObject& ui = canvas();
    // A column of two buttons, and a slider right of the lower one.
    Button* top = rect(ui, "Top", {-100, 100}, {120, 50}).addComponent<Button>();
    Button* bottom = rect(ui, "Bottom", {-100, 0}, {120, 50}).addComponent<Button>();
    Slider* slider = rect(ui, "Slider", {150, 0}, {200, 30}).addComponent<Slider>();
    // Placed directly below Bottom to show that navigation passes over a widget that cannot be
    // used.
    rect(ui, "Locked", {-100, -100}, {120, 50}).addComponent<Button>()->interactable = false;
    int clicks = 0;
    bottom->onClick.AddListener([&] { ++clicks; });
    step();
    key(KeyCode::DownArrow);  // Nothing selected yet: the upper-left widget
    EXPECT_EQ(selected(), &top->gameObject());
    key(KeyCode::DownArrow);
    EXPECT_EQ(selected(), &bottom->gameObject());
    key(KeyCode::DownArrow);  // Only a locked button below: stays
    EXPECT_EQ(selected(), &bottom->gameObject());
    key(KeyCode::Return);
    EXPECT_EQ(clicks, 1);
    key(KeyCode::RightArrow);
    EXPECT_EQ(selected(), &slider->gameObject());
    // The arrow that selected the slider did not move it; these two add 0.1 each, giving 0.2.
    key(KeyCode::RightArrow);  // Along the slider the arrows step it
    key(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    key(KeyCode::UpArrow);  // Across it they move on
    EXPECT_EQ(selected(), &top->gameObject());
}

TEST_F(Keyboard, ADropdownOpensChoosesAndCloses) {
    GameObject& ui = canvas();
    Dropdown* dropdown = rect(ui, "Quality", {0, 100}, {300, 50}).addComponent<Dropdown>();
    dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
    step();
    // Nothing is selected at first, so this arrow only selects the drop-down, and Return then
    // opens it.
    key(KeyCode::DownArrow);
    key(KeyCode::Return);
    ASSERT_TRUE(dropdown->IsExpanded());
    // With the list open, each arrow changes the value at once, 0 to 1 to 2, and the list stays
    // open with the current row in the selected colour.
    key(KeyCode::DownArrow);
    key(KeyCode::DownArrow);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(world().find("Canvas/Dropdown List/Item 2")->getComponent<Image>()->color,
              dropdown->colors.selectedColor);
    // Escape closes the list but does not undo the choice made with the arrows.
    key(KeyCode::Escape);
    EXPECT_FALSE(dropdown->IsExpanded());
    key(KeyCode::DownArrow);  // Closed: the arrow leaves the value alone
    EXPECT_EQ(dropdown->value(), 2);
}

}  // namespace
}  // namespace kz
