/*
 * Checks a second set of touch controls, a movement stick, a run area and a look field, together
 * with a lookup that finds the texture under a raycast hit. The control tests lay out rectangles
 * on a simulated screen, let a frame start the components and then send fingers by id, since each
 * control must follow only the finger that took hold of it. The stick also reports through an
 * event, shows and hides its images and plays footsteps over time. The texture tests need no
 * screen: they fill in a hit by hand and ask for its texture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/terrain.h"
#include "platform/ui/outline.h"
#include "player/trevik/joystick.h"
#include "player/trevik/run_field.h"
#include "player/trevik/texture_reader.h"
#include "player/trevik/touch_field.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

using kz::Vector2;

// A 200 x 200 stick base in the lower left of a 1280 x 720 screen, its knob
// inside, the joystick component on a touch area covering the left half.
class TrevikControls : public kz::test::UiTest {
protected:
    TrevikControls() {
        kz::GameObject& root = canvas();
        // Centred 320 left of the middle, this covers screen x from 0 to 640. The base inside it
        // is centred at (320 - 100, 360 - 150) = (220, 210).
        area = &rect(root, "StickArea", {-320.0f, 0.0f}, {640.0f, 720.0f});
        base = &rect(*area, "Base", {-100.0f, -150.0f}, {200.0f, 200.0f});
        knob = &rect(*base, "Knob", {0.0f, 0.0f}, {60.0f, 60.0f});
        source = area->addComponent<kz::AudioSource>();
    }

    // Adds the joystick with its references set before its first frame. With fixed true the base
    // stays where it was laid out; otherwise it moves under the finger. Call it once per test,
    // since each call adds another component.
    Trevik::Joystick& stick(bool fading = true, bool fixed = false) {
        auto* j = area->addComponent<Trevik::Joystick>();
        j->joystick = base->getComponent<kz::Image>();
        j->handle = knob->getComponent<kz::Image>();
        j->fadingJoystick = fading;
        j->fixedJoystick = fixed;
        j->audioSource = source;
        j->stepsAudio = {kz::AudioClip::fromSamples("step", std::vector<float>(64, 0.1f), 8000)};
        // Collects every value the stick sends, so a test can count events as well as read the
        // last one.
        j->OnJoystickDragged.AddListener([this](Vector2 v) { sent.push_back(v); });
        joystick = j;
        step();
        return *j;
    }
    // The world goes after the fixture's members: its last release must not reach them.
    ~TrevikControls() override {
        // The pointer is null until stick() has run, hence the check.
        if (joystick) joystick->OnJoystickDragged.RemoveAllListeners();
    }

    kz::GameObject* area = nullptr;
    kz::GameObject* base = nullptr;
    kz::GameObject* knob = nullptr;
    kz::AudioSource* source = nullptr;
    Trevik::Joystick* joystick = nullptr;
    std::vector<Vector2> sent;
};

TEST_F(TrevikControls, TheStickReadsTheFingerInBaseHalfSizesWithinTheUnitCircle) {
    struct Case {
        Vector2 offset;  // from the base's centre, in half-sizes
        Vector2 expected;
    };
    const Case cases[] = {
        {{0.3f, 0.4f}, {0.3f, 0.4f}},
        {{2.0f, 0.0f}, {1.0f, 0.0f}},
        {{1.0f, 1.0f}, {std::sqrt(0.5f), std::sqrt(0.5f)}},
        {{0.0f, -0.5f}, {0.0f, -0.5f}},
    };
    // The base has to be fixed here: a floating one would centre itself on the finger and each
    // case would read zero.
    Trevik::Joystick& j = stick(true, true);
    const Vector2 centre = centerOf(*base);
    for (const Case& c : cases) {
        // Half of the 200 pixel base is 100, so (0.3, 0.4) is a press 30 right and 40 up. An
        // offset longer than 1 keeps its direction and is cut to length 1: (1, 1) becomes about
        // (0.707, 0.707).
        press(0, centre + c.offset * 100.0f);
        EXPECT_NEAR(j.InputV.x, c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(j.InputV.y, c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.y;
        const Vector2 knobAt = knob->getComponent<kz::RectTransform>()->anchoredPosition;
        // The knob follows the limited value, not the finger, and so never leaves a circle of 100
        // pixels.
        EXPECT_NEAR(knobAt.x, c.expected.x * 100.0f, 1e-2f);
        EXPECT_NEAR(knobAt.y, c.expected.y * 100.0f, 1e-2f);
        // Released before the next case, because a second press by a finger still held would not
        // start afresh.
        lift(0, centre);
    }
}

TEST_F(TrevikControls, AFloatingStickComesUnderTheFingerShowsAndFadesBackToRestAfterRelease) {
    Trevik::Joystick& j = stick();
    // Read after the first frame, as the place the base must come back to.
    const Vector2 rest = base->getComponent<kz::RectTransform>()->localPosition();
    EXPECT_FLOAT_EQ(base->getComponent<kz::Image>()->color.a, 0.0f);

    const Vector2 finger{300.0f, 400.0f};
    press(0, finger);
    EXPECT_NEAR(centerOf(*base).x, finger.x, 1e-3f);
    EXPECT_NEAR(centerOf(*base).y, finger.y, 1e-3f);
    EXPECT_FLOAT_EQ(base->getComponent<kz::Image>()->color.a, 1.0f);
    // The base has moved to the finger, so the finger is at its centre and the stick reads nothing
    // until it is dragged.
    EXPECT_NEAR(j.InputV.magnitude(), 0.0f, 1e-4f);

    lift(0, finger);
    EXPECT_LT(base->getComponent<kz::Image>()->color.a, 1.0f);
    EXPECT_NEAR(centerOf(*base).x, finger.x, 1e-3f) << "the base fades where it was";
    // Three seconds at 60 frames a second, enough for the fade to finish. Only then does the base
    // go home, so it doesn't jump while still visible.
    step(180);
    EXPECT_LE(base->getComponent<kz::Image>()->color.a, 0.01f);
    EXPECT_EQ(base->getComponent<kz::RectTransform>()->localPosition(), rest);
}

TEST_F(TrevikControls, WithoutFadingTheStickReturnsAtOnce) {
    stick(false);
    const Vector2 rest = base->getComponent<kz::RectTransform>()->localPosition();
    press(0, {300.0f, 400.0f});
    // No step follows, so the base must be back with the release itself.
    lift(0, {300.0f, 400.0f});
    EXPECT_EQ(base->getComponent<kz::RectTransform>()->localPosition(), rest);
}

TEST_F(TrevikControls, LiftingSendsZeroOnceAndASecondFingerIsIgnored) {
    Trevik::Joystick& j = stick(true, true);
    const Vector2 centre = centerOf(*base);
    press(0, centre + Vector2{50.0f, 0.0f});
    press(1, centre + Vector2{-80.0f, 0.0f});
    // If this finger were followed, the stick would swing from 0.5 to about -0.9.
    moveTo(1, centre + Vector2{-90.0f, 10.0f});
    lift(1, centre);
    EXPECT_NEAR(j.InputV.x, 0.5f, 1e-4f) << "the second finger neither moves nor zeroes the stick";
    EXPECT_TRUE(j.movingl);

    // Drops the values sent during the drag so that only those caused by the release are counted.
    sent.clear();
    lift(0, centre + Vector2{50.0f, 0.0f});
    // Ten idle frames would expose a stick that repeats its zero every frame.
    step(10);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Vector2::zero());
}

TEST_F(TrevikControls, AStickBaseOfNoSizeGivesNoOutputInsteadOfDividingByZero) {
    Trevik::Joystick& j = stick(true, true);
    // Half of a zero width is 0, and dividing the finger's 30 pixels by it would give infinity.
    // The height is left alone, so only one axis is degenerate.
    base->getComponent<kz::RectTransform>()->sizeDelta = {0.0f, 200.0f};
    press(0, centerOf(*base) + Vector2{30.0f, 50.0f});
    EXPECT_TRUE(std::isfinite(j.InputV.x) && std::isfinite(j.InputV.y));
}

TEST_F(TrevikControls, FootstepsPlayEveryIntervalWhileHeldAndNeverFromAnEmptyList) {
    Trevik::Joystick& j = stick(true, true);
    j.speedSteps = 0.5f;
    // Counts are taken as differences from here, so sounds from start-up don't matter.
    const int before = source->playCount();
    press(0, centerOf(*base));
    step(95);  // 1.6 s held at 60 frames a second, the press frame included
    // Steps fall at 0.5, 1.0 and 1.5 s; the press itself makes no sound, or there would be four.
    EXPECT_EQ(source->playCount() - before, 3);
    lift(0, centerOf(*base));
    step(60);
    EXPECT_EQ(source->playCount() - before, 3);

    // With nothing to choose from, a held stick must skip the sound and not index into an empty
    // list.
    j.stepsAudio.clear();
    press(0, centerOf(*base));
    step(60);
    EXPECT_EQ(source->playCount() - before, 3);
}

// The run field on the right half of the screen, with its outline.
class TrevikRunField : public kz::test::UiTest {
protected:
    TrevikRunField() {
        kz::GameObject& root = canvas();
        // Screen x from 640 to 1280, so 1000 and 900 below are inside and 200 is outside.
        object = &rect(root, "Run", {320.0f, 0.0f}, {640.0f, 720.0f});
        object->addComponent<kz::Outline>();
        field = object->addComponent<Trevik::RunField>();
        step();
    }
    bool outlined() const { return object->getComponent<kz::Outline>()->enabled(); }

    kz::GameObject* object = nullptr;
    Trevik::RunField* field = nullptr;
};

TEST_F(TrevikRunField, ADragBegunOnTheFieldTracksWhetherTheFingerIsInside) {
    EXPECT_FALSE(outlined());
    press(0, {1000.0f, 300.0f});
    EXPECT_TRUE(field->InRunField);
    EXPECT_TRUE(outlined());
    moveTo(0, {200.0f, 300.0f});
    EXPECT_FALSE(field->InRunField);
    EXPECT_FALSE(outlined());
    // The same finger comes back without a new press, so leaving the area must not end the
    // tracking.
    moveTo(0, {900.0f, 300.0f});
    EXPECT_TRUE(field->InRunField);
    lift(0, {900.0f, 300.0f});
    // The finger lifts inside the area and the flag still clears: it needs a held finger as well
    // as the right place.
    EXPECT_FALSE(field->InRunField);
    EXPECT_FALSE(outlined());
}

TEST_F(TrevikRunField, DisablingClearsItAndAnotherFingerCannotMoveIt) {
    press(0, {1000.0f, 300.0f});
    press(1, {1100.0f, 300.0f});
    moveTo(1, {100.0f, 300.0f});
    EXPECT_TRUE(field->InRunField) << "the second finger is not followed";
    // Finger 0 is still down and no release will reach a disabled component, so disabling has to
    // clear the flag and the outline itself.
    field->setEnabled(false);
    EXPECT_FALSE(field->InRunField);
    EXPECT_FALSE(outlined());
}

class TrevikTouchField : public kz::test::UiTest {
protected:
    TrevikTouchField() {
        kz::GameObject& root = canvas();
        field = rect(root, "Look", {0.0f, 0.0f}, {1280.0f, 720.0f}).addComponent<Trevik::TouchField>();
        step();
    }
    Trevik::TouchField* field = nullptr;
};

TEST_F(TrevikTouchField, TouchDistIsTheFingersMovementOverTheLastFrame) {
    press(0, {600.0f, 300.0f});
    EXPECT_TRUE(field->isPressed);
    moveTo(0, {610.0f, 290.0f});
    // Movement since the last frame, 610 - 600 and 290 - 300, and not the distance from where the
    // press began.
    EXPECT_EQ(field->touchDist, (Vector2{10.0f, -10.0f}));
    EXPECT_EQ(field->GetSwipeDirection(), (Vector2{10.0f, 10.0f}));
    step();
    EXPECT_EQ(field->touchDist, Vector2::zero()) << "a finger at rest moves nothing";
    lift(0, {610.0f, 290.0f});
    EXPECT_FALSE(field->isPressed);
    EXPECT_EQ(field->touchDist, Vector2::zero());
}

TEST_F(TrevikTouchField, OnlyThePressingFingerTurnsTheViewAndAnotherLiftingDoesNotJumpIt) {
    // Finger 1 comes first and owns the field, although its id is higher than that of the next
    // finger.
    press(1, {100.0f, 100.0f});
    press(0, {600.0f, 300.0f});
    moveTo(0, {650.0f, 300.0f});
    EXPECT_EQ(field->touchDist, Vector2::zero()) << "the second finger on the field is not followed";
    lift(1, {100.0f, 100.0f});
    // Finger 0 is still down, but the field doesn't pass to it when the owner lifts.
    EXPECT_FALSE(field->isPressed);

    lift(0, {650.0f, 300.0f});
    press(3, {650.0f, 300.0f});
    press(2, {200.0f, 200.0f});
    // The other way round: the owner stays and the extra finger goes. The next movement must be
    // measured from finger 3's own last position, or the view would leap by hundreds of pixels.
    lift(2, {200.0f, 200.0f});
    moveTo(3, {660.0f, 305.0f});
    EXPECT_TRUE(field->isPressed);
    EXPECT_EQ(field->touchDist, (Vector2{10.0f, 5.0f}));
}

TEST(TrevikTextureReader, TheStrongestTerrainLayerAtTheNearestSampleClampedIntoTheMap) {
    kz::World world;
    kz::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({10.0f, 0.0f, 10.0f});
    auto* terrain = ground.addComponent<kz::Terrain>();
    kz::TerrainData& data = terrain->terrainData;
    data.size = {20.0f, 5.0f, 20.0f};
    // Three samples span 20 units, so sample = (x - 10) / 20 × 2: x = 24 gives 1.4 and x = 90
    // gives 8, which is held at 2.
    data.alphamapResolution = 3;
    data.terrainLayers.resize(2);
    data.terrainLayers[0].diffuseTexture = kz::Texture::fromPixels("grass", 1, 1, {{0, 255, 0, 255}});
    data.terrainLayers[1].diffuseTexture = kz::Texture::fromPixels("sand", 1, 1, {{255, 255, 0, 255}});
    // Samples x along rows; layer 1 wins only at the far corner (2, 2); (1, 1) is a tie.
    data.alphamaps.assign(9 * 2, 0.0f);
    // Weights are stored layer by layer within each sample, at (row × 3 + column) × 2 + layer.
    // Index 8 is the far corner and index 4 the middle.
    for (int i = 0; i < 9; ++i) data.alphamaps[static_cast<size_t>(i * 2)] = 1.0f;
    data.alphamaps[8 * 2] = 0.0f;
    data.alphamaps[8 * 2 + 1] = 1.0f;
    data.alphamaps[4 * 2] = 0.5f;
    data.alphamaps[4 * 2 + 1] = 0.5f;
    // No ray is cast; the collider only leads the lookup from the hit to the object carrying the
    // terrain.
    auto* collider = ground.addComponent<kz::BoxCollider>();

    struct Case {
        kz::Vector3 point;
        const char* texture;
    };
    const Case cases[] = {
        {{10.0f, 0.0f, 10.0f}, "grass"},  // the corner
        {{30.0f, 0.0f, 30.0f}, "sand"},   // the far corner
        {{90.0f, 0.0f, 90.0f}, "sand"},   // beyond the edge: the nearest sample
        {{20.0f, 0.0f, 20.0f}, "grass"},  // a tie: the first layer
        {{24.0f, 0.0f, 24.0f}, "grass"},  // 1.4 samples in rounds to 1
        {{26.0f, 0.0f, 26.0f}, "sand"},   // 1.6 rounds to 2
        {{25.0f, 0.0f, 25.0f}, "sand"},   // halves round to even: 1.5 to 2
        {{15.0f, 0.0f, 15.0f}, "grass"},  // and 0.5 to 0
    };
    for (const Case& c : cases) {
        kz::RaycastHit hit;
        hit.point = c.point;
        hit.collider = collider;
        const kz::Texture texture = Trevik::TextureReader::GetTextureFromRaycast(hit);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture.name(), c.texture) << c.point.x;
    }
}

TEST(TrevikTextureReader, ARendererGivesItsMainTextureAndNothingElseGivesNone) {
    kz::World world;
    kz::GameObject& crate = world.createObject("Crate");
    auto* collider = crate.addComponent<kz::BoxCollider>();
    kz::RaycastHit hit;
    hit.collider = collider;
    // A collider with neither a terrain nor a renderer yields an empty texture, which tests as
    // false.
    EXPECT_FALSE(Trevik::TextureReader::GetTextureFromRaycast(hit));
    crate.addComponent<kz::MeshRenderer>()->material().mainTexture =
        kz::Texture::fromPixels("wood", 1, 1, {{120, 80, 40, 255}});
    // The same hit now gives a texture, so the object is looked at afresh on each call.
    EXPECT_EQ(Trevik::TextureReader::GetTextureFromRaycast(hit).name(), "wood");
    // A hit that struck nothing has no collider, and the lookup has to check for that before
    // following it.
    EXPECT_FALSE(Trevik::TextureReader::GetTextureFromRaycast(kz::RaycastHit{}));
}

}  // namespace
