/*
 * Loads JSON data files into shared structs by name and expects two routes to agree on what is
 * wrong with a file: the typed get, and the file check that goes by the type the file itself
 * names. Three structs are registered as data assets, and a component holds a handle to one of
 * them so that the same loading can be driven from a scene field. The fixture builds the world and
 * the scene manager, the later fixture adds a scene loader, and tables of bad files and bad field
 * values run through one test body each.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/asset_check.h"
#include "platform/assets/data_asset.h"
#include "platform/assets/scene_dump.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

// Shared settings of the kind gameplay keeps in data files.
struct TestTuning {
    // The defaults matter to the tests: a file that leaves a field out must come back with the
    // value written here.
    float speed = 1.0f;
    int lives = 3;
    std::string title;
    kz::Vector3 offset;
    kz::Ref<kz::GameObject> anchor;  // never allowed to load: data outlives scenes
    static void checkFields(const TestTuning& t, kz::LoadContext& ctx) {
        if (t.lives < 0) ctx.fieldError("lives", "must not be negative");
    }
};
KZ_FIELDS(TestTuning, speed, lives, title, offset, anchor)
KZ_VALIDATE(TestTuning, TestTuning::checkFields)
KZ_DATA_ASSET(TestTuning)

struct TestOther {
    int value = 0;
};
KZ_FIELDS(TestOther, value)
KZ_DATA_ASSET(TestOther)

// Data naming data: a chain of files.
struct TestChain {
    // The handle has the struct's own type, so a file can lead back to itself through other files.
    kz::DataAsset<TestChain> next;
    int depth = 0;
};
KZ_FIELDS(TestChain, next, depth)
KZ_DATA_ASSET(TestChain)

class TuningUser : public kz::Behaviour {
public:
    kz::DataAsset<TestTuning> tuning;
};
KZ_FIELDS(TuningUser, tuning)


namespace {

using Tuning = kz::DataAsset<TestTuning>;

// The "data" folder under the root given to the scene manager below; expected messages and checked
// paths are built from it.
constexpr const char* kData = "tests/fixtures/assets/data";

class DataAssetTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so the globals are reset while the world and
    // the scene manager already exist.
    void SetUp() override { kz::resetGlobals(); }

    kz::LogCapture log;
    kz::World world;
    kz::SceneManager scenes{world, "tests/fixtures/assets"};
};

TEST_F(DataAssetTest, LoadsByNameOnceAndKeepsDefaultsForFieldsLeftOut) {
    std::string error;
    const Tuning tuning = Tuning::get("tuning", error);
    ASSERT_TRUE(tuning) << error;
    EXPECT_EQ(tuning.name(), "tuning");
    EXPECT_FLOAT_EQ(tuning->speed, 2.5f);
    EXPECT_EQ(tuning->lives, 5);
    EXPECT_EQ(tuning->title, "Ночь");
    EXPECT_EQ(tuning->offset, kz::Vector3(0, 1, 0));
    // Equal handles show that the second get returned the copy already loaded.
    EXPECT_TRUE(Tuning::get("tuning", error) == tuning) << "shared, not read again";

    // This file sets lives to 1 and leaves speed out, so speed stays at the struct's 1.0 rather
    // than the 2.5 of the other file.
    const Tuning night = Tuning::get("nested/night", error);
    ASSERT_TRUE(night) << error;
    EXPECT_EQ(night->lives, 1);
    EXPECT_FLOAT_EQ(night->speed, 1.0f);
}

TEST_F(DataAssetTest, AnUnknownNameSuggestsTheNearestFile) {
    std::string error;
    EXPECT_FALSE(Tuning::get("tunning", error));
    EXPECT_EQ(error, std::string("no data asset \"tunning\" in ") + kData + " (did you mean \"tuning\"?)");
    EXPECT_FALSE(Tuning::get("nested/nite", error));
    EXPECT_NE(error.find("(did you mean \"nested/night\"?)"), std::string::npos) << error;
    // A path that climbs out of the data folder is turned down as a name, with a different message
    // from a name that is merely unknown.
    EXPECT_FALSE(Tuning::get("../scenes/first", error));
    EXPECT_NE(error.find("not an asset name"), std::string::npos) << error;
}

struct BrokenCase {
    // Serves as the file name under the data folder and as the test's name, so it must be unique
    // and made of letters, digits and underscores.
    const char* name;
    const char* field;       // as kuzdra check names it
    const char* message;     // part of the message
    bool checkFails = true;  // false: the file is sound, only not a TestTuning
};

class BrokenDataFile : public DataAssetTest, public ::testing::WithParamInterface<BrokenCase> {};

// Loading by name and `kuzdra check` report the same problem, naming the file and the field.
TEST_P(BrokenDataFile, IsRefusedNamingFileAndField) {
    const BrokenCase& c = GetParam();
    const std::string file = std::string(kData) + "/" + c.name + ".json";
    std::string error;
    EXPECT_FALSE(Tuning::get(c.name, error));
    // A match at position 0 means the message begins with the file's path.
    EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    if (*c.field) {
        EXPECT_NE(error.find(std::string(c.field) + ": "), std::string::npos) << error;
    }

    // The check is given no expected type. It reads other_type.json as the TestOther it says it is
    // and finds nothing wrong, while the typed get above refuses it.
    const std::vector<kz::AssetError> found = kz::checkAssetFile(file);
    if (!c.checkFails) {
        EXPECT_TRUE(found.empty()) << found.front().format();
        return;
    }
    // One mistake must give one error, without follow-on errors for the same file.
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found.back().format());
    EXPECT_EQ(found[0].file, file);
    EXPECT_EQ(found[0].field, c.field);
    EXPECT_NE(found[0].message.find(c.message), std::string::npos) << found[0].format();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenDataFile,
    ::testing::Values(BrokenCase{"wrong_value", "TestTuning.speed", "expected number, got string"},
                      BrokenCase{"misspelt_field", "TestTuning.sped", "did you mean \"speed\""},
                      BrokenCase{"other_type", "type", "expected \"TestTuning\", got \"TestOther\"", false},
                      BrokenCase{"no_type", "type", "expected the name of the struct"},
                      BrokenCase{"bad_json", "", "parse error at line 2"},
                      BrokenCase{"negative_lives", "TestTuning.lives", "must not be negative"},
                      BrokenCase{"scene_ref", "TestTuning.anchor", "cannot refer to scene objects"},
                      BrokenCase{"extra_key", "comment", "unknown key"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// The typed get compares the file's type with the one asked for; the check has to look the name up
// among the registered types, so it can suggest the nearest.
TEST_F(DataAssetTest, CheckNamesAnUnknownTypeWithTheNearestRegisteredOne) {
    const auto found = kz::checkAssetFile(std::string(kData) + "/unknown_type.json");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].field, "type");
    EXPECT_EQ(found[0].message, "no data asset type is named \"TestTunin\" (did you mean \"TestTuning\"?)");
    EXPECT_TRUE(kz::checkAssetFile(std::string(kData) + "/tuning.json").empty());
}

TEST_F(DataAssetTest, DataMayNameDataButNeverItself) {
    using Chain = kz::DataAsset<TestChain>;
    std::string error;
    const Chain start = Chain::get("chain_start", error);
    ASSERT_TRUE(start) << error;
    ASSERT_TRUE(start->next);
    // Depth 2 is the value in the second file, so reading it proves the handle leads to loaded
    // data and not just to a name.
    EXPECT_EQ(start->next->depth, 2);

    // Loading chain_a needs chain_b, whose next names chain_a again. The error therefore belongs
    // to chain_b.json, where the loop closes, though chain_a was asked for.
    EXPECT_FALSE(Chain::get("chain_a", error));
    EXPECT_NE(error.find("chain_b.json: TestChain.next: data asset \"chain_a\" refers back to itself"),
              std::string::npos)
        << error;
    // Had chain_b been kept while chain_a was failing, this get would hand out data whose next was
    // never loaded.
    EXPECT_FALSE(Chain::get("chain_b", error)) << "nothing of the failed loop was kept";
}

class DataAssetFieldTest : public DataAssetTest {
protected:
    // The value is pasted in as raw JSON, so a string must bring its own quotes: "tuning" in
    // quotes is a name, while null and 3 go in bare.
    kz::LoadedScene load(const std::string& value) {
        return loader.loadText(
            R"({"objects": [{"id": "a", "components": [{"type": "TuningUser", "fields": {"tuning": )" +
                value + "}}]}]}",
            "test.json");
    }
    // The object has no name and is found by its id. Nothing here checks for null, so call this
    // after a load that succeeded.
    TuningUser* user() { return world.find("a")->getComponent<TuningUser>(); }

    kz::SceneLoader loader{world, "tests/fixtures/assets/templates"};
};

TEST_F(DataAssetFieldTest, ASceneNamesTheAssetAndSharesTheLoadedCopy) {
    const auto scene = load(R"("tuning")");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    ASSERT_TRUE(user()->tuning);
    EXPECT_FLOAT_EQ(user()->tuning->speed, 2.5f);
    std::string error;
    // The scene field and a direct get share one copy, so data named by several scenes is not
    // duplicated.
    EXPECT_TRUE(user()->tuning == Tuning::get("tuning", error));
    kz::DumpContext dump;
    // The dump writes the name and not the struct's values, which gives back the form a scene file
    // uses.
    EXPECT_EQ(kz::FieldCodec<Tuning>::dump(user()->tuning, dump).asString(), "tuning");
}

TEST_F(DataAssetFieldTest, NullIsNoAsset) {
    const auto scene = load("null");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    EXPECT_FALSE(user()->tuning);
    kz::DumpContext dump;
    EXPECT_TRUE(kz::FieldCodec<Tuning>::dump(user()->tuning, dump).isNull());
}

struct FieldCase {
    const char* value;
    const char* message;  // part of the field's error
};

class BadDataAssetField : public DataAssetFieldTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(BadDataAssetField, IsAnErrorOfTheSceneField) {
    const auto scene = load(GetParam().value);
    // A fault inside the data file is reported once, against the scene field that named it.
    ASSERT_EQ(scene.errors.size(), 1u);
    EXPECT_EQ(scene.errors[0].objectId, "a");
    EXPECT_EQ(scene.errors[0].field, "TuningUser.tuning");
    EXPECT_NE(scene.errors[0].message.find(GetParam().message), std::string::npos)
        << scene.errors[0].format();
}

// The third case shows the nesting: the field's message carries the data file's own error, with
// its file and field.
INSTANTIATE_TEST_SUITE_P(Table, BadDataAssetField,
                         ::testing::Values(FieldCase{"3", "expected the name of a data asset, got integer"},
                                           FieldCase{R"("tunin")", "did you mean \"tuning\""},
                                           FieldCase{R"("wrong_value")",
                                                     "wrong_value.json: TestTuning.speed: expected number"},
                                           FieldCase{R"("other_type")", "type: expected \"TestTuning\""}));

}  // namespace
