/*
 * Covers turning scene JSON into live objects, and the file check that reports the same kinds of
 * fault without a caller's world. The loader tests pass JSON text through one helper, then look up
 * the resulting objects in the fixture's world by path. A table of bad inputs pins file, object,
 * field and wording for each fault and that a refused file leaves no objects. Further tests cover
 * template instances and hidden prototypes, and the last group runs checkAssetFile on fixture
 * files, including build lists. Fixture paths are relative, so the tests need the right working
 * directory.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_check.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/scene_manager.h"
#include "platform/assets/template_marker.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "tests/platform/assets/test_components.h"

namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { kz::resetGlobals(); }

    // The second argument is the file name that errors must carry; the table test compares it with
    // "test.json".
    kz::LoadedScene load(const std::string& json) { return loader.loadText(json, "test.json"); }

    kz::LogCapture log;
    kz::World world;
    kz::SceneLoader loader{world, "tests/fixtures/assets/templates"};
};

TEST_F(SceneLoaderTest, EveryFieldKindLoads) {
    // "#pal" is used by hero before pal appears in the file, so references can only be resolved
    // once all the objects are known.
    auto scene = load(R"({"objects": [
      {"id": "hero", "components": [{"type": "Everything", "fields": {
        "flag": true, "count": -3, "speed": 2.5, "label": "Привет",
        "offset": {"x": 1, "z": 3}, "turn": [0, 90, 0], "tint": [1, 0.5, 0], "paint": "#ff800040",
        "mood": "Angry", "limits": {"low": 0.25, "steps": [1, 2]},
        "other": "#pal", "target": "#pal", "anchor": "#pal/Transform",
        "points": ["#pal", "#hero"], "switches": [true, false, 1]}}]},
      {"id": "pal", "name": "Pal", "components": [{"type": "Target", "fields": {"hits": 4}}]}
    ]})");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    auto* e = world.find("hero")->getComponent<Everything>();
    kz::GameObject* pal = world.find("Pal");
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -3);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->label, "Привет");
    // The JSON gives x and z only; y must read as 0.
    EXPECT_EQ(e->offset, kz::Vector3(1, 0, 3));
    // Angles are in degrees: 90 about y takes forward (0, 0, 1) to (1, 0, 0). The rotation goes
    // through floats, hence the tolerance.
    EXPECT_NEAR((e->turn * kz::Vector3::forward()).x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(e->tint.g, 0.5f);
    // Three numbers make an opaque colour, as a missing alpha reads as 1.
    EXPECT_FLOAT_EQ(e->tint.a, 1.0f);
    // Pairs of hex digits in the order red, green, blue, alpha: ff is 255, 80 is 128, 00 is 0 and
    // 40 is 64.
    EXPECT_EQ(e->paint, kz::Color32(255, 128, 0, 64));
    EXPECT_EQ(e->mood, ::Mood::Angry);
    EXPECT_FLOAT_EQ(e->limits.low, 0.25f);
    // The JSON leaves high out, so a partly given struct must still end up with 1 here.
    EXPECT_FLOAT_EQ(e->limits.high, 1.0f);
    EXPECT_EQ(e->limits.steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(e->other.get(), pal);
    // The same "#pal" gave the object itself for other; here the type of the field makes it pick
    // the Target on that object.
    EXPECT_EQ(e->target.get(), pal->getComponent<Target>());
    EXPECT_EQ(e->anchor.get(), &pal->transform());
    ASSERT_EQ(e->points.size(), 2u);
    EXPECT_EQ(e->points[1].get(), world.find("hero"));
    // The third element is the number 1 in the JSON, so a number is accepted as a bool.
    EXPECT_EQ(e->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(pal->getComponent<Target>()->hits, 4);
}

TEST_F(SceneLoaderTest, ObjectsTakeNameTagLayerActiveAndTransform) {
    auto scene = load(R"({"objects": [
      {"id": "root", "name": "Root", "tag": "Player", "layer": "Ignore Raycast", "active": false,
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "children": [{"id": "kid", "name": "Kid", "layer": 5, "transform": {"position": [0, 0, 1]}}]},
      {"id": "late", "parent": "#root"}
    ]})");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    // late is listed at the top level but names "#root" as its parent, so it must not count as a
    // root.
    ASSERT_EQ(scene.roots.size(), 1u);
    kz::GameObject* root = scene.roots[0];
    EXPECT_EQ(root->tag(), "Player");
    // The layer was given by name here and by number on the child; both forms end as a number.
    EXPECT_EQ(root->layer, 2);
    EXPECT_FALSE(root->activeSelf());
    kz::GameObject* kid = world.find("Root/Kid");
    ASSERT_NE(kid, nullptr);
    // The child sets no active flag of its own and is off only because its parent is.
    EXPECT_FALSE(kid->activeInHierarchy());
    EXPECT_EQ(kid->layer, 5);
    // Child at local +z of a parent turned 90° and scaled 2: world +x by 2.
    kz::Vector3 p = kid->transform().position();
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (1, 2, 3), which
    // gives (3, 2, 3).
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    // late has no "name", so its id serves as the name in the path.
    EXPECT_NE(world.find("Root/late"), nullptr);
}

// The accepted side of the range; the table below holds its refused neighbours, -1 and 32.
TEST_F(SceneLoaderTest, LayersAtBothEndsOfTheRangeLoad) {
    auto scene = load(R"({"objects": [{"id": "first", "layer": 0}, {"id": "last", "layer": 31}]})");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    EXPECT_EQ(world.find("first")->layer, 0);
    EXPECT_EQ(world.find("last")->layer, 31);
}

struct BadCase {
    // Becomes the test name once other characters turn into underscores, so two labels must differ
    // in more than punctuation.
    const char* what;
    const char* json;
    // Empty when the fault cannot be tied to an object, for example when the id is missing or has
    // not been read yet.
    const char* objectId;
    const char* field;
    // A part of the message, not all of it, so the rest of the wording can change without touching
    // the table.
    const char* message;
};

// Adds a parameter to the existing fixture. WithParamInterface is used because TestWithParam would
// bring in a second Test base.
class SceneLoaderErrors : public SceneLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneLoaderErrors, NameFileObjectAndFieldAndLeaveNothing) {
    const BadCase& c = GetParam();
    auto scene = load(c.json);
    ASSERT_FALSE(scene.ok()) << c.what;
    bool found = false;
    // One fault may lead to more errors, so any entry may match, but object, field and message
    // must all match in the same one.
    for (const auto& e : scene.errors)
        if (e.objectId == c.objectId && e.field == c.field && e.message.find(c.message) != std::string::npos)
            found = true;
    // Gathered only for the failure output, so that a wrong expectation shows what was reported
    // instead.
    std::string all;
    for (const auto& e : scene.errors) all += e.format() + "\n";
    EXPECT_TRUE(found) << c.what << "\n" << all;
    EXPECT_EQ(scene.errors.front().file, "test.json");
    EXPECT_EQ(world.objectCount(), 0u) << "a refused file leaves nothing behind";
}

const BadCase kBadCases[] = {
    {"not json", "{\"objects\": [", "", "objects[0]", "parse error at line 1, column 14"},
    {"no objects", "{}", "", "", "missing \"objects\""},
    {"unknown file key", R"({"objects": [], "objcts": 1})", "", "objcts", "unknown file key"},
    {"missing id", R"({"objects": [{"name": "x"}]})", "", "objects[0]", "needs a non-empty string \"id\""},
    {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "a", "", "duplicate id"},
    {"unknown object key", R"({"objects": [{"id": "a", "compnents": []}]})", "a", "compnents",
     "unknown object key"},
    {"bad layer", R"({"objects": [{"id": "a", "layer": 40}]})", "a", "layer", "0..31"},
    {"layer one past the last", R"({"objects": [{"id": "a", "layer": 32}]})", "a", "layer", "0..31"},
    {"negative layer", R"({"objects": [{"id": "a", "layer": -1}]})", "a", "layer", "0..31"},
    {"unknown layer", R"({"objects": [{"id": "a", "layer": "Walls"}]})", "a", "layer", "no layer is named"},
    {"dangling parent", R"({"objects": [{"id": "a", "parent": "#b"}]})", "a", "parent",
     "no object has id \"b\""},
    {"parent cycle", R"({"objects": [{"id": "a", "parent": "#b"}, {"id": "b", "parent": "#a"}]})", "a",
     "parent", "cycle"},
    {"bad position", R"({"objects": [{"id": "a", "transform": {"position": [1, 2]}}]})", "a",
     "transform.position", "expected 3 numbers"},
    {"unknown type", R"({"objects": [{"id": "a", "components": [{"type": "Targt"}]}]})", "a", "components[0]",
     "did you mean \"Target\""},
    {"unknown field",
     R"({"objects": [{"id": "a", "components": [{"type": "Target", "fields": {"hit": 1}}]}]})", "a",
     "Target.hit", "did you mean \"hits\""},
    {"wrong value type",
     R"({"objects": [{"id": "a", "components": [{"type": "Target", "fields": {"hits": "many"}}]}]})", "a",
     "Target.hits", "expected integer, got string"},
    {"int out of range",
     R"({"objects": [{"id": "a", "components": [{"type": "Target", "fields": {"hits": 9999999999}}]}]})", "a",
     "Target.hits", "out of range"},
    {"bad enum",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"mood": "Happy"}}]}]})",
     "a", "Everything.mood", "Calm, Angry, Scared"},
    {"nested struct field",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"limits": {"hi": 1}}}]}]})",
     "a", "Everything.limits.hi", "unknown field of Limits"},
    {"array element",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"points": ["#a", 3]}}]}]})",
     "a", "Everything.points[1]", "expected a reference"},
    {"dangling reference",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"other": "#ghost"}}]}]})",
     "a", "Everything.other", "dangling reference \"#ghost\""},
    {"missing component",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"target": "#a"}}]}]})", "a",
     "Everything.target", "is not a Ref<Target>"},
    {"named component absent",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"other": "#a/Target"}}]}]})",
     "a", "Everything.other", "has no Target"},
    {"colour out of range",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"tint": [2, 0, 0]}}]}]})",
     "a", "Everything.tint", "outside 0..1"},
    {"missing template",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"prefab": "@nope"}}]}]})",
     "a", "Everything.prefab", "template \"@nope\""},
    {"instance of a missing template", R"({"objects": [{"id": "a", "instance": "@nope"}]})", "a", "instance",
     "template \"@nope\""},
    {"instance that is not a template reference", R"({"objects": [{"id": "a", "instance": "bot"}]})", "a",
     "instance", "expected a template reference"},
    {"instance and template at once", R"({"objects": [{"id": "a", "instance": "@bot", "template": true}]})",
     "a", "instance", "either a template or an instance"},
    {"nested object without id", R"({"objects": [{"id": "a"}, {"id": "p", "children": [{"id": "q"}, {}]}]})",
     "", "objects[1].children[1]", "needs a non-empty string \"id\""},
    {"number beyond a double",
     "{\"objects\": [\n  {\"id\": \"a\", \"components\": [{\"type\": \"Everything\",\n"
     "   \"fields\": {\"label\": \"x\", \"speed\": 1e400}}]}]}",
     "a", "Everything.speed", "parse error at line 3, column 38: number 1e400 is out of range"},
    {"number beyond a double before the id",
     R"({"objects": [{"components": [{"type": "Everything", "fields": {"speed": -1e999}}], "id": "a"}]})", "",
     "objects[0].components[0].fields.speed", "number -1e999 is out of range"},
    {"number beyond a double in a vector",
     R"({"objects": [{"id": "a", "transform": {"position": [0, 1e400, 0]}}]})", "a", "transform.position[1]",
     "out of range"},
    {"number beyond a float",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"speed": 1e300}}]}]})", "a",
     "Everything.speed", "too big for a float"},
    {"vector element beyond a float",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"offset": [0, -1e39, 0]}}]}]})",
     "a", "Everything.offset[1]", "too big for a float"},
    {"broken rule of the type",
     R"({"objects": [{"id": "a", "components": [{"type": "Span", "fields": {"low": 3, "high": 1}}]}]})", "a",
     "Span.low", "must not be above high"},
    {"broken rule of the base",
     R"({"objects": [{"id": "a", "components": [{"type": "WideSpan", "fields": {"low": 3}}]}]})", "a",
     "WideSpan.low", "must not be above high"},
    {"template outside its folder",
     R"({"objects": [{"id": "a", "components": [{"type": "Everything", "fields": {"prefab": "@../x"}}]}]})",
     "a", "Everything.prefab", "is not a template name"},
};

// GoogleTest allows only letters, digits and underscores in a parameter name: "int out of range"
// becomes "int_out_of_range".
INSTANTIATE_TEST_SUITE_P(Table, SceneLoaderErrors, ::testing::ValuesIn(kBadCases), [](const auto& info) {
    std::string name = info.param.what;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Two instances of one template, the first nearly bare and the second with name, tag, active flag,
// component values and a child of its own. Comparing them shows that an override touches only its
// own copy.
TEST_F(SceneLoaderTest, InstancesCopyTheirTemplateAndTakeTheEntrysOverrides) {
    auto scene = load(R"({"objects": [
      {"id": "crowd", "name": "Crowd", "children": [
        {"id": "bot1", "instance": "@bot", "transform": {"position": [3, 0, 0]}},
        {"id": "bot2", "instance": "@bot", "name": "Leader", "tag": "Boss", "active": false,
         "components": [{"type": "Target", "fields": {"hits": 2}}],
         "children": [{"id": "hat", "name": "Hat"}]}]},
      {"id": "fan", "components": [{"type": "Everything", "fields": {"other": "#bot2"}}]}
    ]})");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    // Without a name in its entry, the instance goes by its id, not by the name the template has.
    kz::GameObject* bot1 = world.find("Crowd/bot1");
    kz::GameObject* leader = world.find("Crowd/Leader");
    ASSERT_NE(bot1, nullptr);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(bot1->tag(), "Bot") << "the template's own values stay";
    EXPECT_EQ(bot1->transform().position(), kz::Vector3(3, 0, 0));
    EXPECT_TRUE(bot1->activeSelf());
    EXPECT_EQ(bot1->getComponent<kz::TemplateMarker>(), nullptr) << "an instance runs";
    // Each copy's references point into that copy.
    kz::GameObject* eye = world.find("Crowd/bot1/Eye");
    ASSERT_NE(eye, nullptr);
    // The pointer must equal this copy's own Eye. One shared with the prototype or with the other
    // instance would fail here.
    EXPECT_EQ(bot1->getComponent<Everything>()->other.get(), eye);
    // The scene never mentions a count, so 7 can only come from the template.
    EXPECT_EQ(bot1->getComponent<Everything>()->count, 7);
    EXPECT_EQ(leader->tag(), "Boss");
    EXPECT_FALSE(leader->activeSelf());
    EXPECT_EQ(leader->getComponent<Target>()->hits, 2);
    // A child given in the entry is added beside the template's children and does not replace
    // them, so Hat and Eye both exist.
    EXPECT_NE(world.find("Crowd/Leader/Hat"), nullptr);
    EXPECT_NE(world.find("Crowd/Leader/Eye"), nullptr);
    // References go by id, so "#bot2" still finds the object although it is now called Leader.
    EXPECT_EQ(world.find("fan")->getComponent<Everything>()->other.get(), leader);
}

TEST_F(SceneLoaderTest, ATemplateHoldingAnInstanceOfItselfIsAnErrorInItsFile) {
    auto scene = load(R"({"objects": [{"id": "a", "instance": "@looped"}]})");
    ASSERT_FALSE(scene.ok());
    const kz::AssetError& e = scene.errors.front();
    // The load began in test.json, but the fault is in the template, so file and object must be
    // those of the place where the nesting closes on itself.
    EXPECT_EQ(e.file, "tests/fixtures/assets/templates/looped.json");
    EXPECT_EQ(e.objectId, "inner");
    EXPECT_NE(e.message.find("holds an instance of itself"), std::string::npos) << e.format();
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(SceneLoaderTest, EveryInstanceOfAMissingTemplateIsAnError) {
    auto scene = load(R"({"objects": [{"id": "a", "instance": "@nope"}, {"id": "b", "instance": "@nope"}]})");
    // One failed template used twice gives two errors. Each entry that needs it has to be fixed,
    // so the second use must not pass quietly because the first already reported it.
    ASSERT_EQ(scene.errors.size(), 2u);
    EXPECT_EQ(scene.errors[1].objectId, "b");
    EXPECT_NE(scene.errors[1].message.find("did not load"), std::string::npos) << scene.errors[1].format();
}

TEST_F(SceneLoaderTest, ABrokenFileTakesItsInstancesWithIt) {
    auto scene = load(R"({"objects": [
      {"id": "bot1", "instance": "@bot"},
      {"id": "bad", "components": [{"type": "Target", "fields": {"hitz": 1}}]}
    ]})");
    ASSERT_FALSE(scene.ok());
    // Runs a frame before looking, so a copy that is merely queued for removal has gone by then.
    world.step(0.02f);
    EXPECT_EQ(world.find("bot1"), nullptr);
    // Also looks under a second name, in case a copy was left before it took the id of its entry.
    EXPECT_EQ(world.find("Bot"), nullptr);
}

TEST_F(SceneLoaderTest, DeepNestingIsRefusedButBracketsInStringsAreText) {
    // The brackets are balanced, so the depth is the only thing wrong with this text.
    auto deep = load(std::string(200, '[') + std::string(200, ']'));
    ASSERT_FALSE(deep.ok());
    EXPECT_NE(deep.errors.front().message.find("nesting deeper"), std::string::npos);
    // The string holds 200 brackets and then an escaped quote. A depth count that ended the string
    // at that quote would misread what follows.
    auto text = load(R"({"name": ")" + std::string(200, '[') + R"(\"", "objects": []})");
    EXPECT_TRUE(text.ok()) << text.errors.front().format();
}

TEST_F(SceneLoaderTest, EveryErrorOfAFileIsReported) {
    auto scene = load(R"({"objects": [
      {"id": "a", "components": [{"type": "Target", "fields": {"hitz": 1}}]},
      {"id": "b", "components": [{"type": "Everything", "fields": {"other": "#c", "count": 1.5}}]}
    ]})");
    // One unknown field in a, then a dangling reference and a fraction in an integer field in b.
    // Neither the first bad object nor the first bad field ends the load.
    EXPECT_EQ(scene.errors.size(), 3u);
}

TEST_F(SceneLoaderTest, BaseFieldsLoadAndNameTheDerivedType) {
    auto scene = load(R"({"objects": [{"id": "a", "components": [
      {"type": "SpecialTarget", "fields": {"hits": 2, "armour": 0.5}}]}]})");
    ASSERT_TRUE(scene.ok());
    auto* t = world.find("a")->getComponent<::SpecialTarget>();
    EXPECT_EQ(t->hits, 2);
    EXPECT_FLOAT_EQ(t->armour, 0.5f);
}

TEST_F(SceneLoaderTest, ARuleIsCheckedOnlyOnValuesThatLoaded) {
    // The first Span has equal ends, which the rule allows. In the second, low fails to load while
    // high is -1; checking the rule there would compare high with a value the file never gave and
    // add a misleading second error.
    auto scene = load(R"({"objects": [{"id": "a", "components": [
      {"type": "Span", "fields": {"low": 4, "high": 4}}, {"type": "Span", "fields": {"low": "x", "high": -1}}]}]})");
    ASSERT_EQ(scene.errors.size(), 1u) << scene.errors.front().format();
    EXPECT_EQ(scene.errors[0].field, "Span.low");
    EXPECT_NE(scene.errors[0].message.find("expected integer"), std::string::npos) << scene.errors[0].message;
}

TEST_F(SceneLoaderTest, DisabledComponentsLoadDisabled) {
    auto scene = load(R"({"objects": [{"id": "a", "components": [{"type": "Target", "enabled": false}]}]})");
    ASSERT_TRUE(scene.ok());
    // The flag is read after a frame has run, to show that starting up does not switch the
    // component back on.
    world.step(0.02f);
    auto* t = world.find("a")->getComponent<Target>();
    EXPECT_FALSE(t->enabled());
    EXPECT_FALSE(t->isActiveAndEnabled());
}

TEST_F(SceneLoaderTest, TemplateFilesLoadOnceAsHiddenPrototypes) {
    auto scene = load(R"({"objects": [
      {"id": "a", "components": [{"type": "Everything", "fields": {"prefab": "@bot"}}]},
      {"id": "b", "components": [{"type": "Everything", "fields": {"prefab": "@bot"}}]}
    ]})");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    kz::GameObject* proto = world.find("a")->getComponent<Everything>()->prefab.get();
    ASSERT_NE(proto, nullptr);
    // The same pointer from both objects is the proof that the file was instantiated as a
    // prototype once and then shared.
    EXPECT_EQ(proto, world.find("b")->getComponent<Everything>()->prefab.get());
    EXPECT_FALSE(proto->activeSelf());
    ASSERT_NE(proto->getComponent<kz::TemplateMarker>(), nullptr);
    // The prototype is switched off itself, so the marker keeps the active state its instances
    // should start with. The instance test above sees the result: bot1 is active and has no
    // marker.
    EXPECT_TRUE(proto->getComponent<kz::TemplateMarker>()->instanceActive);
    // The template's own references stay inside it.
    EXPECT_EQ(proto->getComponent<Everything>()->other.get(), &proto->transform().find("Eye")->gameObject());
    // Without a frame, a component that has not started yet could pass the next check for the
    // wrong reason.
    world.step(0.02f);
    EXPECT_FALSE(proto->getComponent<Everything>()->isActiveAndEnabled()) << "prototypes never run";
}

TEST(AssetCheck, ReportsUnknownFieldAndDanglingReferenceWithFileObjectAndField) {
    auto errors = kz::checkAssetFile("tests/fixtures/assets/scenes/broken.json");
    ASSERT_EQ(errors.size(), 2u);
    // Joined into one text so that the order of the two errors does not matter. The count is
    // asserted first because both elements are indexed.
    std::string all = errors[0].format() + "\n" + errors[1].format();
    EXPECT_NE(all.find("broken.json: object \"hero\", field \"Everything.sped\": unknown field"),
              std::string::npos)
        << all;
    EXPECT_NE(
        all.find("broken.json: object \"hero\", field \"Everything.other\": dangling reference \"#nobody\""),
        std::string::npos)
        << all;
}

TEST(AssetCheck, GoodScenesTemplatesAndBuildListPass) {
    for (const char* file :
         {"tests/fixtures/assets/scenes/first.json", "tests/fixtures/assets/scenes/second.json",
          "tests/fixtures/assets/templates/bot.json"})
        EXPECT_TRUE(kz::checkAssetFile(file).empty()) << file;
    // The same function also accepts a build list; the tests below rely on that for their broken
    // lists.
    EXPECT_TRUE(kz::checkAssetFile("tests/fixtures/assets/scenes/build.json").empty());
}

// A fixture has no templates folder beside it; the check finds its figures where the game does.
TEST(AssetCheck, ASceneWithoutTemplatesBesideItUsesTheGamesTemplates) {
    const char* fixture = "tests/fixtures/loose/figure.json";
    // Same file, two outcomes: it passes when the templates folder is given, and without it the
    // reference to "@bot" is the one thing that fails.
    EXPECT_TRUE(kz::checkAssetFile(fixture, "tests/fixtures/assets/templates").empty());
    const auto alone = kz::checkAssetFile(fixture);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NE(alone[0].format().find("template \"@bot\""), std::string::npos) << alone[0].format();
}

// Scene choices are held against the build list beside the scene, as the game would load it.
TEST(AssetCheck, HoldsSceneChoicesAgainstTheBuildListBesideTheScene) {
    std::vector<kz::AssetError> warnings;
    // The empty second argument names no templates folder. Warnings come back through the pointer,
    // apart from the returned errors, so a file with warnings alone still counts as passing.
    const auto errors = kz::checkAssetFile("tests/fixtures/assets/scenes/doors.json", {}, &warnings);
    ASSERT_EQ(errors.size(), 1u);
    // Compared in full, unlike most checks here, so this also fixes the layout of a formatted
    // error: file, object, field, message.
    EXPECT_EQ(errors[0].format(),
              "tests/fixtures/assets/scenes/doors.json: object \"wrong\", field \"SceneDoor.sceneIndex\": "
              "build index 1 is \"second\", not \"first\" (index 0): leave the index out");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].objectId, "old");
    EXPECT_NE(warnings[0].message.find("write \"sceneName\": \"second\""), std::string::npos);
}

// Each is a file the game cannot run with, which the check must not pass.
TEST(AssetCheck, RefusesWhatIsNotAFileAndAnEmptyBuildList) {
    auto errors = kz::checkAssetFile("tests/fixtures/assets/scenes");
    ASSERT_EQ(errors.size(), 1u);
    // No object or field is involved, so the formatted error goes straight from the path to the
    // message.
    EXPECT_EQ(errors[0].format(), "tests/fixtures/assets/scenes: is a directory, not a file");
    errors = kz::checkAssetFile("tests/fixtures/assets/empty_build/build.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "scenes");
    EXPECT_NE(errors[0].message.find("the build list is empty"), std::string::npos) << errors[0].message;
}

TEST(AssetCheck, BuildListNamesMissingSceneFiles) {
    auto errors = kz::checkAssetFile("tests/fixtures/assets/bad_build/build.json");
    // Entry 0 raises nothing. The errors follow the order of the list, which is why they can be
    // checked by position.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].field, "scenes[1]");
    EXPECT_NE(errors[0].message.find("missing scene file \"missing.json\""), std::string::npos);
    EXPECT_EQ(errors[1].field, "scenes[2]");
    EXPECT_NE(errors[1].message.find("scenes folder"), std::string::npos);
}

}  // namespace
