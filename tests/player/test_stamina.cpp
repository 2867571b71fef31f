/*
 * Builds a small overlay in code, puts a Stamina component over it and drives that with pointer
 * calls or with a player's input record. The bar's fill is the stamina itself, so tests set it
 * directly to choose a starting level and read it back as the result. Time moves in ticks of four
 * frames, each taking or giving back a tenth of the bar. The run field is not handed to the
 * component, which is nonetheless expected to switch it off and on.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/outline.h"
#include "player/stamina.h"
#include "player/trevik/joystick.h"
#include "player/trevik/run_field.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

// The bar, the run field and the walking stick of the overlay, and the
// stamina component over them. Frames last one physics step of 0.02 s.
class StaminaTest : public kz::test::UiTest {
protected:
    StaminaTest() : UiTest(options()) {
        kz::GameObject& root = canvas();
        bar = rect(root, "Bar", {0.0f, 300.0f}, {300.0f, 20.0f}).getComponent<kz::Image>();
        kz::GameObject& runArea = rect(root, "Run", {320.0f, 0.0f}, {640.0f, 720.0f});
        runArea.addComponent<kz::Outline>();
        run = runArea.addComponent<Trevik::RunField>();
        stickObject = &rect(root, "Stick", {-320.0f, 0.0f}, {200.0f, 200.0f});
        empty = root.addComponent<kz::AudioSource>();
        empty->clip = kz::AudioClip::fromSamples("puff", std::vector<float>(64, 0.1f), 8000);
    }

    // Call once the test's overlay is as it should be: the step at the end lets the component
    // start against what exists then. Without a stick, its stick reference stays unset.
    Stamina& stamina(bool withStick = true) {
        auto* s = world().createObject("Stamina").addComponent<Stamina>();
        s->timerImage = bar;
        s->aud = empty;
        s->speed_Stamina = 0.1f;
        s->reload_speed_Stamina = 0.1f;
        if (withStick) {
            auto* j = stickObject->addComponent<Trevik::Joystick>();
            j->joystick = stickObject->getComponent<kz::Image>();
            s->stick = j;
        }
        step();
        return *s;
    }
    // Static because the constructor calls it to build the base class, before this object's own
    // members exist.
    static kz::SimWorld::Options options() {
        kz::SimWorld::Options o;
        o.dt = 0.02f;
        return o;
    }
    // Four physics steps of 0.02 s gather a tick of 0.075 s.
    void ticks(int n) { step(n * 4); }

    kz::Image* bar = nullptr;
    Trevik::RunField* run = nullptr;
    kz::GameObject* stickObject = nullptr;
    kz::AudioSource* empty = nullptr;
};

TEST_F(StaminaTest, AFullBarEmptiesInTenTicksThenTheRunFieldSwitchesOffAndTheSoundPlaysOnce) {
    Stamina& s = stamina();
    s.OnPointerDown();
    EXPECT_TRUE(s.isrunning);
    // Nine ticks use 0.9 of the bar, leaving about 0.1, so the tenth is the one that empties it.
    ticks(9);
    EXPECT_TRUE(s.isrunning);
    EXPECT_GT(bar->fillAmount(), 0.0f);
    const int before = empty->playCount();
    ticks(1);
    EXPECT_FALSE(s.isrunning);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(run->enabled());
    EXPECT_FALSE(run->InRunField);
    // Three more ticks on an empty bar must not play the sound again.
    ticks(3);
    EXPECT_EQ(empty->playCount() - before, 1);
}

TEST_F(StaminaTest, ARunStartsOnlyAboveFivePerCentAndRestRefillsToFullExactly) {
    Stamina& s = stamina();
    // 0.04 is under the 0.05 needed to start, so the press is refused although the bar is not
    // empty.
    bar->setFillAmount(0.04f);
    s.OnPointerDown();
    EXPECT_FALSE(s.isrunning);
    bar->setFillAmount(0.95f);
    // 0.95 + 0.1 would be 1.05; the fill is held at exactly 1.
    ticks(1);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    ticks(2);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(StaminaTest, AnExhaustedRunFieldComesBackWithTheNextPressThatFindsStamina) {
    Stamina& s = stamina();
    s.OnPointerDown();
    ticks(10);
    ASSERT_FALSE(run->enabled());
    s.OnPointerUP();
    // Three ticks of rest give back about 0.3, well above the 0.05 a new run needs.
    ticks(3);
    s.OnPointerDown();
    EXPECT_TRUE(s.isrunning);
    EXPECT_TRUE(run->enabled());
}

TEST_F(StaminaTest, TheRunButtonDrivesTheSticksFootsteps) {
    Stamina& s = stamina();
    s.OnPointerDown();
    EXPECT_TRUE(s.stick->movingl);
    // Running halves the value from 0.5 to 0.25, and the release puts it back.
    EXPECT_FLOAT_EQ(s.stick->speedSteps, 0.25f);
    s.OnPointerUP();
    EXPECT_FALSE(s.stick->movingl);
    EXPECT_FLOAT_EQ(s.stick->speedSteps, 0.5f);
}

TEST_F(StaminaTest, ABoostOfZeroOrLessCountsAsOne) {
    for (float boost : {0.0f, -2.0f}) {
        Stamina& s = stamina(false);
        s.boostStamina = boost;
        bar->setFillAmount(1.0f);
        s.OnPointerDown();
        ticks(1);
        // A boost of one takes the plain 0.1 in a tick, so 1.0 becomes 0.9 for both values.
        EXPECT_NEAR(bar->fillAmount(), 0.9f, 1e-5f) << boost;
        // Removed before the next pass, or two components would drain the same bar.
        world().destroyImmediate(s.gameObject());
    }
}

TEST_F(StaminaTest, WorksWithoutARunFieldOrStickAndClearsItsInstanceWhenGone) {
    // Done before the component is created, so it starts with no run field to find; the fixture's
    // run pointer must not be used after this.
    world().destroyImmediate(run->gameObject());
    Stamina& s = stamina(false);
    EXPECT_EQ(Stamina::instance.get(), &s);
    s.OnPointerDown();
    ticks(10);
    s.OnPointerUP();
    EXPECT_FALSE(s.isrunning);
    world().destroyImmediate(s.gameObject());
    // The static reference outlives any one scene, so it has to be empty once its component is
    // gone.
    EXPECT_FALSE(Stamina::instance);
}

TEST_F(StaminaTest, TheRecordsSprintPressesAndReleasesTheRunButton) {
    Stamina& s = stamina();
    auto* record = world().createObject("Player").addComponent<kz::PlayerInput>();
    s.sprintInput = record;
    record->SprintInput(true);
    // The component takes up a change in the record during a frame, so each change below is
    // followed by a step before it is checked.
    step();
    EXPECT_TRUE(s.isrunning);
    ticks(10);
    EXPECT_FALSE(s.isrunning) << "an empty bar stops the run though the key is still held";
    // The key has to be let go before it can start another run; the bar is then set to 0.5, enough
    // for the new press to succeed.
    record->SprintInput(false);
    step();
    EXPECT_FALSE(s.stick->movingl);
    bar->setFillAmount(0.5f);
    record->SprintInput(true);
    step();
    EXPECT_TRUE(s.isrunning);
}

}  // namespace
