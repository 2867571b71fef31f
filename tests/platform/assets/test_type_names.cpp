/*
 * Checks how component types are named across namespaces and how that name travels: from
 * typeInfoOf and TypeRegistry, through scene loading and reference resolving, to the dump that
 * writes it out again. Classes with clashing names are registered with KZ_FIELDS, and the fixture
 * builds a small scene of two objects around them, one carrying the components under test and one
 * holding typed references to them. Failing scenes are judged by the text of their first error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/scene_dump.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/behaviour.h"
#include "platform/core/globals.h"
#include "platform/core/world.h"

// Two classes of one name in two namespaces, one name only one namespace
// has, and one name both the engine's namespace and another have.
namespace Trevik {
class Gauge : public kz::Behaviour {
public:
    int level = 0;
};
KZ_FIELDS(Gauge, level)

class Lamp : public kz::Behaviour {
public:
    bool lit = false;
};
KZ_FIELDS(Lamp, lit)

class Twin : public kz::Behaviour {
public:
    int side = 2;
};
KZ_FIELDS(Twin, side)
}  // namespace Trevik

namespace Village {
class Gauge : public kz::Behaviour {
public:
    float fill = 0.0f;
};
KZ_FIELDS(Gauge, fill)
}  // namespace Village

namespace kz {
namespace {

class Twin : public Behaviour {
public:
    int side = 1;
};
KZ_FIELDS(Twin, side)

// Holds references by type name, to see which component each one picks.
class GaugeReader : public Behaviour {
public:
    Ref<Trevik::Gauge> trevik;
    Ref<Village::Gauge> village;
};
KZ_FIELDS(GaugeReader, trevik, village)

class TypeNames : public ::testing::Test {
protected:
    void SetUp() override { resetGlobals(); }

    // Both arguments are spliced into the JSON as they are, so components must be the text of a
    // whole array and readerFields that of an object. References use the lower-case ids, as in
    // #meter, while the tests look objects up in the world by name, as in Meter.
    LoadedScene load(const std::string& components, const std::string& readerFields = "{}") {
        return loader.loadText(R"({"objects": [
          {"id": "meter", "name": "Meter", "components": )" +
                                   components + R"(},
          {"id": "reader", "name": "Reader", "components": [{"type": "GaugeReader", "fields": )" +
                                   readerFields + R"(}]}]})",
                               "names.json");
    }
    // Can be called on a scene without errors too, where front() on the empty list would be
    // undefined.
    static std::string firstError(const LoadedScene& scene) {
        return scene.errors.empty() ? std::string("no error") : scene.errors.front().format();
    }

    World world;
    // Declared after world because it is built from it; members are constructed in this order and
    // destroyed in reverse.
    SceneLoader loader{world, "tests/fixtures/assets/templates"};
};

TEST_F(TypeNames, NamespacedTypesAreNamedWithDotsAndTheEnginesOwnPlainly) {
    EXPECT_EQ(typeInfoOf<Trevik::Gauge>().name, "Trevik.Gauge");
    EXPECT_EQ(typeInfoOf<Village::Gauge>().name, "Village.Gauge");
    EXPECT_EQ(typeInfoOf<Twin>().name, "Twin") << "kz and an anonymous namespace are left out";
    EXPECT_EQ(typeInfoOf<Trevik::Twin>().name, "Trevik.Twin");
    EXPECT_EQ(typeInfoOf<Trevik::Gauge>().plainName(), "Gauge");
}

TEST_F(TypeNames, APlainNameFindsTheTypeOnlyWhenOneFits) {
    const struct {
        const char* name;
        const TypeInfo* found;
        // Separates the two reasons for a null result: Gauge fits two types and gets an
        // explanation, while Nowhere.Gauge fits none and gets an empty string.
        bool ambiguous;
    } cases[] = {
        {"Trevik.Gauge", &typeInfoOf<Trevik::Gauge>(), false},
        {"Village.Gauge", &typeInfoOf<Village::Gauge>(), false},
        {"Gauge", nullptr, true},                      // two namespaces have it
        {"Lamp", &typeInfoOf<Trevik::Lamp>(), false},  // one namespace has it
        {"Twin", &typeInfoOf<Twin>(), false},          // a full name wins over a plain one
        {"Trevik.Twin", &typeInfoOf<Trevik::Twin>(), false},
        {"Nowhere.Gauge", nullptr, false},
        {"trevik.Gauge", nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeRegistry::find(c.name), c.found) << c.name;
        EXPECT_EQ(!TypeRegistry::ambiguity(c.name).empty(), c.ambiguous) << c.name;
    }
    EXPECT_EQ(TypeRegistry::ambiguity("Gauge"),
              "type \"Gauge\" is ambiguous: write Trevik.Gauge or Village.Gauge");
}

// The meter carries both gauges, so the references show the choice: trevik spells out the type
// after the slash, while village gives only the object and its Ref type selects the second
// component in the list.
TEST_F(TypeNames, BothTypesOfOneNameLoadInOneSceneAndReferencesPickByFullName) {
    LoadedScene scene = load(R"([{"type": "Trevik.Gauge", "fields": {"level": 3}},
                                 {"type": "Village.Gauge", "fields": {"fill": 0.5}},
                                 {"type": "Lamp", "fields": {"lit": true}}])",
                             R"({"trevik": "#meter/Trevik.Gauge", "village": "#meter"})");
    ASSERT_TRUE(scene.ok()) << firstError(scene);
    GameObject* meter = world.find("Meter");
    EXPECT_EQ(meter->getComponent<Trevik::Gauge>()->level, 3);
    EXPECT_EQ(meter->getComponent<Village::Gauge>()->fill, 0.5f);
    EXPECT_TRUE(meter->getComponent<Trevik::Lamp>()->lit);
    auto* reader = world.find("Reader")->getComponent<GaugeReader>();
    EXPECT_EQ(reader->trevik.get(), meter->getComponent<Trevik::Gauge>());
    EXPECT_EQ(reader->village.get(), meter->getComponent<Village::Gauge>());
}

TEST_F(TypeNames, AnAmbiguousOrMisspeltNameIsAnErrorNamingTheFullNames) {
    const struct {
        const char* components;
        const char* readerFields;
        const char* message;
    } cases[] = {
        {R"([{"type": "Gauge"}])", "{}",
         R"(names.json: object "meter", field "components[0]": type "Gauge" is ambiguous: write Trevik.Gauge or Village.Gauge)"},
        {R"([{"type": "Trevik.Gauge"}])", R"({"trevik": "#meter/Gauge"})",
         R"(names.json: object "reader", field "GaugeReader.trevik": reference "#meter/Gauge": type "Gauge" is ambiguous)"},
        {R"([{"type": "Village.Gauge"}])", R"({"trevik": "#meter"})",
         R"(field "GaugeReader.trevik": reference "#meter" is not a Ref<Trevik.Gauge>)"},
        {R"([{"type": "Lmap"}])", "{}", R"(unknown component type "Lmap" (did you mean "Trevik.Lamp"?))"},
    };
    for (const auto& c : cases) {
        LoadedScene scene = load(c.components, c.readerFields);
        // Exactly one error for each case also means that reader fields left out, such as village,
        // are not reported.
        ASSERT_EQ(scene.errors.size(), 1u) << firstError(scene);
        EXPECT_NE(firstError(scene).find(c.message), std::string::npos) << firstError(scene);
        // The world is shared by all the cases, so an object left over from a failed load would
        // show here.
        EXPECT_EQ(world.objectCount(), 0u);
    }
}

TEST_F(TypeNames, TheDumpWritesNamesThatLoadBack) {
    LoadedScene scene =
        load(R"([{"type": "Trevik.Gauge", "fields": {"level": 4}}, {"type": "Village.Gauge"}])",
             R"({"trevik": "#meter/Trevik.Gauge"})");
    ASSERT_TRUE(scene.ok()) << firstError(scene);
    const Value dump = dumpObject(*world.find("Meter"));
    const Value& components = *dump.find("components");
    ASSERT_EQ(components.asArray().size(), 2u);
    std::string written;
    for (const Value& c : components.asArray()) {
        const std::string& type = c.find("type")->asString();
        // Looking each written name up again shows that it is unambiguous as well as known, since
        // find gives null for a plain name that fits two types.
        EXPECT_NE(TypeRegistry::find(type), nullptr) << type;
        written += type + " ";
    }
    EXPECT_EQ(written, "Trevik.Gauge Village.Gauge ");
    // A set reference is dumped as object name, colon and full type name, not in the #id/type form
    // it was loaded from, and an unset one as null.
    EXPECT_EQ(dumpObject(*world.find("Reader")).find("components")->asArray()[0].find("fields")->toJson(),
              R"({"trevik":"Meter:Trevik.Gauge","village":null})");
}

}  // namespace
}  // namespace kz
