/*
 * Checks how text tables are parsed, named and searched: one test parses inline JSON, the others
 * ask TextTable::get for a table by name, and the last also looks up single keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/scene_manager.h"
#include "platform/assets/text_table.h"
#include "platform/core/world.h"

namespace {

using kz::TextTable;

TEST(TextTables, AMalformedTableNamesEveryBadEntry) {
    std::string error;
    kz::Value json;
    ASSERT_TRUE(kz::Value::parseJson(R"({"entries": [{"key": "a", "value": "A"}, {"key": 3, "value": "B"},
        {"key": "c", "value": "C", "text": "C"}], "language": "en"})",
                                     json, error));
    TextTable table;
    std::vector<std::string> problems;
    EXPECT_FALSE(TextTable::fromJson(json, "broken", table, problems));
    // Comparing whole vectors fixes the order too: the unknown top-level key comes first although
    // it stands after the entries in the JSON, and the valid entries[0] adds nothing.
    EXPECT_EQ(problems,
              (std::vector<std::string>{"unknown key \"language\"",
                                        "entries[1]: expected {\"key\": \"...\", \"value\": \"...\"}",
                                        "entries[2]: unknown key \"text\""}));
}

TEST(TextTables, TableNamesCannotLeaveTheFolder) {
    for (const char* name : {"../scenes/menu", "/etc/passwd", "", "en.json"}) {
        // A fresh string for each name, so a message left by an earlier refusal can't satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(TextTable::get(name, error)) << name;
        EXPECT_NE(error, "") << name;
    }
}

TEST(TextTables, LookupIsByExactKeyAndTheFirstOfTwoEntriesWins) {
    kz::World world;
    kz::SceneManager scenes{world, "tests/fixtures/assets"};
    std::string error;
    const TextTable table = TextTable::get("words", error);
    ASSERT_TRUE(table) << error;
    // A missing key gives a null pointer, so this assertion must come before the dereference.
    ASSERT_NE(table.find("hello"), nullptr);
    EXPECT_EQ(*table.find("hello"), "Hello");
    EXPECT_EQ(table.find("Hello"), nullptr);
    EXPECT_EQ(table.find("missing"), nullptr);
    ASSERT_NE(table.find("twice"), nullptr);
    EXPECT_EQ(*table.find("twice"), "first");
}

}  // namespace
