/*
 * Loads scenes whose entries are instances of templates and checks the overrides that change
 * single fields of the copied components. A key gives the path to a child, then a component type,
 * then an ordinal where the type occurs more than once; the root's own components need no path.
 * The tests cover separate copies, nested templates, the dump and a table of mistakes. The fixture
 * wraps the entries in a scene and offers lookups into the world, which the tests use once the
 * load is known to have succeeded.
 */
#include <gtest/gtest.h>

#include "platform/assets/scene_dump.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tests/platform/assets/test_components.h"

namespace {


class InstanceOverrides : public ::testing::Test {
protected:
    void SetUp() override { kz::resetGlobals(); }

    // The entries are pasted between the brackets of the objects list, so several need commas
    // between them. The name "village.json" is just a label that errors must repeat.
    kz::LoadedScene load(const std::string& objects) {
        return loader.loadText(R"({"objects": [)" + objects + "]}", "village.json");
    }
    // Dereferences without checking, so the path must exist and hold a Span.
    Span& spanOf(const char* path) { return *world.find(path)->getComponent<Span>(); }
    // Here nth counts from 0, while the ordinal in an override key counts from 1: hitsOf(path, 1)
    // reads what "Target#2" sets. The cast also accepts types derived from Target, and at() throws
    // if there are too few.
    int hitsOf(const char* path, size_t nth) {
        std::vector<Target*> targets;
        for (const auto& c : world.find(path)->components())
            if (auto* t = dynamic_cast<Target*>(c.get())) targets.push_back(t);
        return targets.at(nth)->hits;
    }

    kz::LogCapture log;
    kz::World world;
    kz::SceneLoader loader{world, "tests/fixtures/assets/templates"};
};

TEST_F(InstanceOverrides, EachInstanceChangesItsOwnCopyOfTheTemplatesComponents) {
    auto scene = load(R"(
      {"id": "gate", "name": "Gate"},
      {"id": "w1", "instance": "@walker", "overrides": {
         "Everything": {"count": 4, "target": "#w2/Target"},
         "Head/Span": {"low": 2, "high": 8},
         "Target#2": {"hits": 1}}},
      {"id": "w2", "instance": "@walker", "overrides": {"Everything": {"other": "#gate"}}})");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();

    auto* e1 = world.find("w1")->getComponent<Everything>();
    EXPECT_EQ(e1->count, 4);
    // The template points this field at its own Head. Each copy must point at its own Head, unless
    // an override says otherwise, as w2's does below.
    EXPECT_EQ(e1->other.get(), world.find("w1/Head")) << "a field left alone keeps the copy's own reference";
    // Entry w1 names w2 before w2 appears in the list, so references have to be resolved after the
    // objects are made.
    EXPECT_EQ(e1->target.get(), world.find("w2")->getComponent<Target>()) << "references name scene ids";
    EXPECT_EQ(spanOf("w1/Head").low, 2);
    EXPECT_EQ(spanOf("w1/Head").high, 8);
    EXPECT_EQ(hitsOf("w1", 0), 0);
    EXPECT_EQ(hitsOf("w1", 1), 1) << "\"#2\" is the second component of the type";

    auto* e2 = world.find("w2")->getComponent<Everything>();
    EXPECT_EQ(e2->count, 1) << "the other instance keeps the template's values";
    EXPECT_EQ(e2->other.get(), world.find("Gate"));
    EXPECT_EQ(spanOf("w2/Head").high, 3);
    // The template's second Target has 5 hits. Setting 1 in w1 must not reach this copy.
    EXPECT_EQ(hitsOf("w2", 1), 5);
}

TEST_F(InstanceOverrides, ApplyAtEveryLevelOfNestedInstances) {
    auto scene = load(R"(
      {"id": "s1", "instance": "@squad"},
      {"id": "s2", "instance": "@squad",
       "overrides": {"Lead/Head/Span": {"low": 4}, "Lead/Everything": {"count": 6}}})");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    // Nothing in the scene touches s1, so its 9 comes from the squad template, in place of the 3 a
    // plain walker has.
    EXPECT_EQ(spanOf("s1/Lead/Head").high, 9) << "the squad template's own override";
    EXPECT_EQ(spanOf("s1/Lead/Head").low, 0);
    EXPECT_EQ(spanOf("s2/Lead/Head").high, 9);
    // Overrides merge field by field: the scene sets low to 4, the squad's high of 9 stays, and 4
    // to 9 still keeps Span's rule.
    EXPECT_EQ(spanOf("s2/Lead/Head").low, 4) << "the scene's override reaches into the nested copy";
    EXPECT_EQ(world.find("s2/Lead")->getComponent<Everything>()->count, 6);
}

// The dump writes the expanded copy, as for any instance: an override shows as the value the part holds.
TEST_F(InstanceOverrides, TheDumpShowsTheOverriddenValues) {
    auto scene = load(R"(
      {"id": "w1", "instance": "@walker", "overrides": {"Head/Span": {"high": 8}}},
      {"id": "w2", "instance": "@walker"})");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    // Reads the value out of the dump rather than the component. It gives -1 if no Span is listed,
    // which matches neither expected number.
    auto highIn = [&](const char* path) {
        const kz::Value dump = kz::dumpObject(*world.find(path));
        // The dump is held in a local because the loop walks an array inside it.
        for (const kz::Value& c : dump.find("components")->asArray())
            if (c.find("type")->asString() == "Span") return c.find("fields")->find("high")->asInt();
        return int64_t{-1};
    };
    EXPECT_EQ(highIn("w1/Head"), 8);
    EXPECT_EQ(highIn("w2/Head"), 3);
}

TEST_F(InstanceOverrides, TheEntrysOwnComponentsAreNotTheTemplatesToOverride) {
    // The entry adds a Span of its own to the root, yet the override is matched against what the
    // template brought, and that root has no Span. A component the entry adds takes its values
    // from its own fields.
    auto scene = load(R"({"id": "w1", "instance": "@walker", "components": [{"type": "Span"}],
                          "overrides": {"Span": {"high": 2}}})");
    ASSERT_EQ(scene.errors.size(), 1u);
    EXPECT_NE(scene.errors[0].message.find("the copy's root has no Span"), std::string::npos)
        << scene.errors[0].format();
}

struct OverrideCase {
    const char* name;
    const char* entry;  // the instance "w1" of @walker, with its overrides
    // The full place of the mistake: "overrides", the key as written and, where one field is at
    // fault, that field's name.
    const char* field;
    const char* says;
};

class OverrideErrors : public InstanceOverrides, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(OverrideErrors, NameTheFileTheInstanceAndTheKeyAndNothingLoads) {
    const OverrideCase& c = GetParam();
    auto scene = load(c.entry);
    // The message is built only when the count is not 1, so a list that is not empty has at least
    // a second error to show.
    ASSERT_EQ(scene.errors.size(), 1u) << (scene.errors.empty() ? "no error" : scene.errors[1].format());
    const kz::AssetError& e = scene.errors.front();
    EXPECT_EQ(e.file, "village.json");
    EXPECT_EQ(e.objectId, "w1");
    EXPECT_EQ(e.field, c.field);
    EXPECT_NE(e.message.find(c.says), std::string::npos) << e.format();
    // A step gives anything still waiting to enter the world the chance to appear before the
    // lookup.
    world.step(0.02f);
    EXPECT_EQ(world.find("w1"), nullptr) << "all or nothing";
}

// Each entry holds a single mistake, since the test expects exactly one error. BreaksTheTypesRule
// depends on the template: low 7 is a valid number by itself, but the copy's high is still 3, so
// the rule fails on the merged values. Likewise "Target" is refused because a walker has two of
// them; "#1" and "#2" are valid, "#3" is beyond the count and "#0" is below the first.
const OverrideCase kOverrideCases[] = {
    {"UnknownChild", R"({"id": "w1", "instance": "@walker", "overrides": {"Haed/Span": {"high": 1}}})",
     "overrides.Haed/Span", "the copy has no object \"Haed\" (did you mean \"Head\"?)"},
    {"UnknownType", R"({"id": "w1", "instance": "@walker", "overrides": {"Head/Spam": {"high": 1}}})",
     "overrides.Head/Spam", "unknown component type \"Spam\" (did you mean \"Span\"?)"},
    {"TypeNotOnThePart", R"({"id": "w1", "instance": "@walker", "overrides": {"Head/Target": {"hits": 1}}})",
     "overrides.Head/Target", "\"Head\" has no Target"},
    {"UnknownField", R"({"id": "w1", "instance": "@walker", "overrides": {"Head/Span": {"hihg": 1}}})",
     "overrides.Head/Span.hihg", "unknown field of Span (did you mean \"high\"?)"},
    {"WrongValueType",
     R"({"id": "w1", "instance": "@walker", "overrides": {"Everything": {"count": "many"}}})",
     "overrides.Everything.count", "expected integer, got string"},
    {"DanglingReference",
     R"({"id": "w1", "instance": "@walker", "overrides": {"Everything": {"other": "#nobody"}}})",
     "overrides.Everything.other", "dangling reference \"#nobody\""},
    {"AmbiguousType", R"({"id": "w1", "instance": "@walker", "overrides": {"Target": {"hits": 1}}})",
     "overrides.Target", "has 2 Target components: name one as \"Target#1\" to \"#2\""},
    {"OrdinalBeyondTheCount",
     R"({"id": "w1", "instance": "@walker", "overrides": {"Target#3": {"hits": 1}}})", "overrides.Target#3",
     "has 2 Target components"},
    {"OrdinalZero", R"({"id": "w1", "instance": "@walker", "overrides": {"Target#0": {"hits": 1}}})",
     "overrides.Target#0", "n from 1"},
    {"TransformOfAPart", R"({"id": "w1", "instance": "@walker", "overrides": {"Head/Transform": {"position": 1}}})",
     "overrides.Head/Transform", "Transform has no fields a scene sets"},
    {"BreaksTheTypesRule", R"({"id": "w1", "instance": "@walker", "overrides": {"Head/Span": {"low": 7}}})",
     "overrides.Head/Span.low", "must not be above high"},
    {"FieldsNotAnObject", R"({"id": "w1", "instance": "@walker", "overrides": {"Head/Span": 3}})",
     "overrides.Head/Span", "expected an object of fields"},
    {"OverridesNotAnObject", R"({"id": "w1", "instance": "@walker", "overrides": ["Head/Span"]})",
     "overrides", "expected {\"child/Type\": {fields}}"},
    {"NotAnInstance", R"({"id": "w1", "overrides": {"Span": {"high": 1}}})", "overrides", "only an instance"},
};

// The case names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Table, OverrideErrors, ::testing::ValuesIn(kOverrideCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
