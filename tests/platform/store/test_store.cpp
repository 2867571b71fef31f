/*
 * Checks the key-value store: typed reads and writes, deletion, the process-wide current store,
 * and the choice of the data directory. The StoreBackends tests run twice, in memory and on a
 * file. They write through store(), call reopened() to send the data through the file, and read
 * from the reference it returns. The later tests change process-wide state, the current store and
 * environment variables, and put it back before they end.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

#include "platform/core/log.h"
#include "tests/platform/store/temp_dir.h"

namespace kz {
namespace {

using namespace std::string_literals;

// Runs each case on a memory store and on a file store that is saved and reopened before the
// reads, so that types and bytes are also checked after a trip through the file.
class StoreBackends : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { store_ = onFile() ? Store::openFile(file()) : Store::openMemory(); }
    bool onFile() const { return GetParam(); }
    std::filesystem::path file() const { return dir_ / "progress.db"; }
    Store& store() { return *store_; }
    // On a file this destroys the store, so references taken earlier from store() or reopened()
    // dangle afterwards, and callers must go on with the returned one. In memory there is nothing
    // to reopen, and the same store comes back.
    Store& reopened() {
        if (onFile()) {
            store_->endFrame();
            // Closes the old store first. Assigning alone would open the file while the old store
            // still held it.
            store_.reset();
            store_ = Store::openFile(file());
        }
        return *store_;
    }

private:
    // Declared before store_ so that it is destroyed after it: the store closes its file before
    // the directory is removed.
    test::TempDir dir_;
    std::unique_ptr<Store> store_;
};

// Bool() yields false and true, which become the Memory and File variants.
INSTANTIATE_TEST_SUITE_P(Store, StoreBackends, testing::Bool(),
                         [](const auto& info) { return info.param ? "File"s : "Memory"s; });

// The three expected reads follow one write to the key "k". A reader of another type than the
// stored one is expected to give its default.
struct TypeCase {
    const char* name;
    std::function<void(Store&)> write;
    int intRead;
    float floatRead;
    std::string stringRead;
};

// Every reader passes an odd default, so a default and a stored zero or empty string differ.
TEST_P(StoreBackends, EachReaderSeesOnlyItsOwnTypeElseItsDefault) {
    // Types must not convert into each other: the float 3.0 reads as -1 through getInt even after
    // the file, and the string "7" is not parsed as a number. A later write under the same key
    // replaces the type along with the value.
    const TypeCase cases[] = {
        {"absent", [](Store&) {}, -1, -1.5f, "def"},
        {"int", [](Store& s) { s.setInt("k", 7); }, 7, -1.5f, "def"},
        {"int zero", [](Store& s) { s.setInt("k", 0); }, 0, -1.5f, "def"},
        {"float", [](Store& s) { s.setFloat("k", 2.5f); }, -1, 2.5f, "def"},
        {"integral float", [](Store& s) { s.setFloat("k", 3.0f); }, -1, 3.0f, "def"},
        {"string", [](Store& s) { s.setString("k", "7"); }, -1, -1.5f, "7"},
        {"empty string", [](Store& s) { s.setString("k", ""); }, -1, -1.5f, ""},
        {"int replaced by string", [](Store& s) { s.setInt("k", 1), s.setString("k", "s"); }, -1, -1.5f, "s"},
        {"string replaced by float", [](Store& s) { s.setString("k", "s"), s.setFloat("k", 1); }, -1, 1.0f,
         "def"},
        {"float replaced by int", [](Store& s) { s.setFloat("k", 1), s.setInt("k", 4); }, 4, -1.5f, "def"},
        {"deleted", [](Store& s) { s.setInt("k", 1), s.deleteKey("k"); }, -1, -1.5f, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store and the key "k", so without this the "absent" case would
        // depend on its place in the table.
        store().deleteAll();
        c.write(store());
        Store& s = reopened();
        EXPECT_EQ(s.getInt("k", -1), c.intRead);
        EXPECT_EQ(s.getFloat("k", -1.5f), c.floatRead);
        EXPECT_EQ(s.getString("k", "def"), c.stringRead);
        // A stored zero or empty string still counts as present. Only the rows that wrote nothing
        // or deleted the key expect false.
        EXPECT_EQ(s.hasKey("k"),
                  std::string_view(c.name) != "absent" && std::string_view(c.name) != "deleted");
    }
}

TEST_P(StoreBackends, ReadersWithoutDefaultGiveZeroAndEmpty) {
    store().setString("text", "x");
    Store& s = reopened();
    EXPECT_EQ(s.getInt("missing"), 0);
    EXPECT_EQ(s.getFloat("missing"), 0.0f);
    EXPECT_EQ(s.getString("missing"), "");
    // A key that holds another type reads like a missing one, here as zero.
    EXPECT_EQ(s.getInt("text"), 0);
    EXPECT_EQ(s.getFloat("text"), 0.0f);
}

TEST_P(StoreBackends, ExtremeNumbersRoundTripExactly) {
    const int ints[] = {std::numeric_limits<int>::min(), -1, 0, 1, std::numeric_limits<int>::max()};
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -1e-38f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(ints); ++i) store().setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store().setFloat("f" + std::to_string(i), floats[i]);
    // Kept out of the table because NaN has no single bit pattern to insist on, so it is checked
    // with isnan instead.
    store().setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Store& s = reopened();
    // The default 5 is in neither table, so a lost key can't pass as a stored value.
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s.getInt("i" + std::to_string(i), 5), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float read = s.getFloat("f" + std::to_string(i), 5);
        // Compares bits because -0.0f == 0.0f is true, and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    EXPECT_TRUE(std::isnan(s.getFloat("nan", 5)));
}

TEST_P(StoreBackends, StringsAndKeysKeepEveryByte) {
    // The s suffix keeps the text after the embedded NUL. As a plain literal it would convert to
    // just "nul".
    const std::string texts[] = {
        "Русский",      "English",          "emoji \xF0\x9F\x8E\x83 and \xE2\x80\x94 dash",
        "nul\0inside"s, "line\nbreak\ttab", std::string(100'000, 'z'),
    };
    // Quotes and SQL metacharacters in keys must be data, never syntax.
    const std::string keys[] = {
        "",
        "'",
        "\"",
        "'; DROP TABLE kv; --",
        "%",
        "_",
        "\\",
        "a'b\"c",
        "key with spaces",
        "ключ",
        "a\0b"s,
        "a",
        "?1",
        "*",
        "NULL",
    };
    for (size_t i = 0; i < std::size(texts); ++i) store().setString("text" + std::to_string(i), texts[i]);
    // Each key stores its own index, so two keys that were confused show up as a wrong number. If
    // "a\0b" were cut at its NUL, it would share a key with "a" and read 11 instead of 10.
    for (size_t i = 0; i < std::size(keys); ++i) store().setInt(keys[i], static_cast<int>(i));
    Store& s = reopened();
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(s.getString("text" + std::to_string(i)), texts[i]);
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(s.getInt(keys[i], -1), static_cast<int>(i)) << keys[i];
    // 6 texts and 15 keys make 21 entries, so a merged or extra key changes the count.
    EXPECT_EQ(s.keys().size(), std::size(texts) + std::size(keys));
}

TEST_P(StoreBackends, DeleteAllLeavesEveryReaderOnItsDefault) {
    const char* keys[] = {"sl", "save", "hp", "money", "sens0", "Language", "sensivitySliderSensivitySetup"};
    for (const char* key : keys) {
        store().setInt(key, 9);
        // The suffixes keep the three types under separate keys, as a second write to the same key
        // would replace the first.
        store().setFloat(std::string(key) + "f", 9);
        store().setString(std::string(key) + "s", "9");
    }
    // Reopening before the deletion makes it act on values that came from the file, and reopening
    // after it shows that the deletion itself was saved.
    reopened().deleteAll();
    Store& s = reopened();
    EXPECT_TRUE(s.keys().empty());
    for (const char* key : keys) {
        EXPECT_FALSE(s.hasKey(key));
        EXPECT_EQ(s.getInt(key, 3), 3);
        EXPECT_EQ(s.getFloat(std::string(key) + "f", 0.4f), 0.4f);
        EXPECT_EQ(s.getString(std::string(key) + "s", "Russian"), "Russian");
    }
}

// No endFrame() falls between the three calls, so the order inside one frame has to hold: the
// deletion takes both "old", already saved, and "before", still unsaved, but not "after".
TEST_P(StoreBackends, WritesAfterDeleteAllInTheSameFrameSurvive) {
    store().setInt("old", 1);
    Store& s = reopened();
    s.setInt("before", 1);
    s.deleteAll();
    s.setInt("after", 2);
    Store& t = reopened();
    EXPECT_EQ(t.keys(), std::vector<std::string>{"after"});
    EXPECT_EQ(t.getInt("after"), 2);
}

TEST_P(StoreBackends, ValueAndKeysDescribeWhatIsHeld) {
    store().setInt("b", 1);
    store().setFloat("a", 2);
    store().setString("c", "3");
    Store& s = reopened();
    // The keys were written as b, a, c and are expected back in sorted order.
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"a", "b", "c"}));
    // Comparing with a StoreValue checks the held type as well as the number.
    EXPECT_EQ(s.value("b"), std::optional<StoreValue>(std::int32_t{1}));
    EXPECT_EQ(s.value("a"), std::optional<StoreValue>(2.0f));
    EXPECT_EQ(s.value("c"), std::optional<StoreValue>("3"s));
    EXPECT_EQ(s.value("d"), std::nullopt);
}

TEST(StoreCurrent, FallsBackToOneProcessWideMemoryStore) {
    Store& fallback = Store::current();
    EXPECT_EQ(&Store::current(), &fallback);
    fallback.setInt("current-test", 5);
    EXPECT_EQ(Store::current().getInt("current-test"), 5);
    // The fallback outlives this test, so the key is removed to keep it from other tests in the
    // process.
    fallback.deleteKey("current-test");
}

TEST(StoreCurrent, InstalledStoreIsUsedUntilUninstalledOrDestroyed) {
    Store& fallback = Store::current();
    auto installed = Store::openMemory();
    Store::setCurrent(installed.get());
    EXPECT_EQ(&Store::current(), installed.get());
    Store::setCurrent(nullptr);
    EXPECT_EQ(&Store::current(), &fallback);

    Store::setCurrent(installed.get());
    // Destroys the store while it is still the current one. Its destruction must uninstall it, or
    // current() would return a dangling reference.
    installed.reset();
    EXPECT_EQ(&Store::current(), &fallback);
}

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may stop being
        // valid once the environment changes.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value unsets the variable, which differs from setting it to an empty string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object. The callers here pass
    // literals.
    const char* name_;
    // Empty when the variable was not set at all, in which case the destructor unsets it again.
    std::optional<std::string> old_;
};

TEST(StoreDataDir, FollowsXdgThenHomeAndCreatesTheDirectory) {
    test::TempDir dir;
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // An empty or relative XDG_DATA_HOME is treated like an unset one, without a warning. Neither
    // base directory exists at first, so the first two rows need every missing level created, four
    // of them for the second. The pointers refer to the strings above, which must outlive the
    // loop.
    const Case cases[] = {
        {"xdg set", xdg.c_str(), home.c_str(), dir / "xdg" / "kuzdra"},
        {"xdg empty", "", home.c_str(), dir / "home" / ".local" / "share" / "kuzdra"},
        {"xdg relative", "relative/dir", home.c_str(), dir / "home" / ".local" / "share" / "kuzdra"},
        {"xdg unset", nullptr, home.c_str(), dir / "home" / ".local" / "share" / "kuzdra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        ScopedEnv homeEnv("HOME", c.home);
        // A new capture per case makes the warning count below belong to that case alone.
        LogCapture log;
        EXPECT_EQ(Store::defaultDataDir(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    }
}

// With both variables unset, the fallback is "." and exactly one warning is expected.
TEST(StoreDataDir, WithoutHomeWarnsAndUsesTheWorkingDirectory) {
    ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
    ScopedEnv homeEnv("HOME", nullptr);
    LogCapture log;
    EXPECT_EQ(Store::defaultDataDir(), std::filesystem::path("."));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

// The base path is a regular file, so no directory can be made under it. The path is still
// returned as if it existed, and the log carries the one sign of the failure.
TEST(StoreDataDir, UncreatableDirectoryIsLoggedNotThrown) {
    test::TempDir dir;
    test::writeBytes(dir / "file", "not a directory");
    // The temporary path dies at the end of this statement. That is enough, because setenv copies
    // the value and ScopedEnv keeps only the name.
    ScopedEnv xdgEnv("XDG_DATA_HOME", (dir / "file").c_str());
    LogCapture log;
    EXPECT_EQ(Store::defaultDataDir(), dir / "file" / "kuzdra");
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace kz
