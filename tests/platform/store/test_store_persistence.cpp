/*
 * Checks when a store's changes reach its SQLite file and what survives when a write fails. A test
 * keeps one store open and opens a second on the same file, so a value seen through the second has
 * really been written. Raw SQL on a separate connection adds triggers that make writes fail and
 * rows the store cannot use. Tests that look at a finished file destroy the store first, since
 * closing it also writes what the last frame left pending.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "tests/platform/store/temp_dir.h"

namespace kz {
namespace {

// A second connection to the file, for what the store must not see or must survive.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // A failure is recorded with SQLite's own message and the test goes on. The message is
    // allocated by SQLite, so it goes back through sqlite3_free, which accepts null.
    void exec(const char* sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
    // Counts what is committed, since another connection's open transaction is not visible here.
    // An aggregate query yields one row even for an empty table, so a single step is enough.
    int rows() {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM kv", -1, &count, nullptr);
        sqlite3_step(count);
        int n = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

class StorePersistence : public testing::Test {
protected:
    std::filesystem::path file() const { return dir_ / "progress.db"; }
    // A call such as open()->setInt(...) keeps no pointer, so that store is destroyed, and thereby
    // closed, at the end of the statement.
    std::unique_ptr<Store> open() { return Store::openFile(file()); }
    std::filesystem::path wal() const { return dir_ / "progress.db-wal"; }

    test::TempDir dir_;
};

TEST_F(StorePersistence, WritesReachTheFileOnlyWhenTheirFrameEnds) {
    auto store = open();
    store->setInt("hp", 2);
    store->setFloat("sens0", 0.7f);
    store->setString("Language", "English");
    EXPECT_TRUE(open()->keys().empty());

    store->endFrame();
    auto other = open();
    EXPECT_EQ(other->getInt("hp"), 2);
    EXPECT_EQ(other->getFloat("sens0"), 0.7f);
    EXPECT_EQ(other->getString("Language"), "English");
}

TEST_F(StorePersistence, DeletionsReachTheFileOnlyWhenTheirFrameEnds) {
    auto store = open();
    store->setInt("hp", 2);
    store->setInt("save", 4);
    store->endFrame();

    store->deleteKey("hp");
    EXPECT_TRUE(open()->hasKey("hp"));
    store->endFrame();
    EXPECT_EQ(open()->keys(), std::vector<std::string>{"save"});

    // Only "save" is left by now, so it alone shows that the wipe also waits for the end of the
    // frame.
    store->deleteAll();
    EXPECT_TRUE(open()->hasKey("save"));
    store->endFrame();
    EXPECT_TRUE(open()->keys().empty());
}

TEST_F(StorePersistence, SaveIsDurableAtOnce) {
    auto store = open();
    store->setString("Language", "Russian");
    store->save();
    EXPECT_EQ(open()->getString("Language"), "Russian");
}

// Neither endFrame nor save is called: the first store dies at the semicolon, and its closing must
// write the 30 that the next line reads.
TEST_F(StorePersistence, ClosingTheStoreWritesTheUnfinishedFrame) {
    open()->setInt("money", 30);
    EXPECT_EQ(open()->getInt("money"), 30);
}

TEST_F(StorePersistence, FramesWithoutChangesWriteNothing) {
    auto store = open();
    store->setInt("hp", 3);
    store->setFloat("zhazhda", 1.0f);
    store->setString("Language", "English");
    store->endFrame();
    // In WAL mode a commit appends to this log, so an unchanged size shows that nothing was
    // committed.
    const auto walSize = std::filesystem::file_size(wal());

    store->endFrame();
    // These repeat the committed values and delete a key that was never there; none of it may
    // count as a change.
    store->setInt("hp", 3);
    store->setFloat("zhazhda", 1.0f);
    store->setString("Language", "English");
    store->deleteKey("absent");
    store->endFrame();
    store->save();
    EXPECT_EQ(std::filesystem::file_size(wal()), walSize);

    store->setInt("hp", 2);
    store->endFrame();
    EXPECT_GT(std::filesystem::file_size(wal()), walSize);
}

// 0.0f == -0.0f is true, so a store comparing floats with == would drop the second write. The
// default of 1 has a positive sign, so a missing key fails the check as well.
TEST_F(StorePersistence, FloatSignOfZeroIsAChange) {
    auto store = open();
    store->setFloat("f", 0.0f);
    store->endFrame();
    store->setFloat("f", -0.0f);
    store->endFrame();
    EXPECT_TRUE(std::signbit(open()->getFloat("f", 1)));
}

// 300 % 7 is 6, so slots 1 to 6 were last written in frames 295 to 300, which is 294 + slot. Slot
// 0 was last written in frame 294 and deleted in frame 300.
TEST_F(StorePersistence, ManyFramesKeepTheLastValueOfEachKey) {
    auto store = open();
    for (int frame = 1; frame <= 300; ++frame) {
        store->setInt("frame", frame);
        store->setInt("slot" + std::to_string(frame % 7), frame);
        if (frame % 50 == 0) store->deleteKey("slot0");
        store->endFrame();
    }
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("frame"), 300);
    EXPECT_FALSE(reopened->hasKey("slot0"));
    for (int slot = 1; slot < 7; ++slot)
        EXPECT_EQ(reopened->getInt("slot" + std::to_string(slot)), 294 + slot);
}

TEST_F(StorePersistence, FailedWritesAreKeptRetriedAndReportedOncePerOutage) {
    auto store = open();
    store->setInt("before", 1);
    store->endFrame();

    // A trigger stands in for a full disk: it fails the frame part-way through its writes.
    RawDatabase raw(file());
    raw.exec(
        "CREATE TRIGGER full BEFORE INSERT ON kv WHEN NEW.key = 'boom' BEGIN SELECT RAISE(ABORT, 'disk "
        "full'); END");
    LogCapture log;
    for (int i = 0; i < 20; ++i) store->setInt("key" + std::to_string(i), i);
    store->setInt("boom", 1);
    store->endFrame();
    store->setInt("later", 2);
    store->endFrame();
    store->save();

    // Three attempts fail, two frames and a save, yet they form one outage and give one warning.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(file().string()));
    EXPECT_TRUE(log.contains("disk full"));
    EXPECT_EQ(raw.rows(), 1) << "a failed frame must leave nothing behind";
    EXPECT_EQ(store->getInt("key7"), 7);
    EXPECT_EQ(store->getInt("later"), 2);

    raw.exec("DROP TRIGGER full");
    // No value changes before this call, so the retry must come from what the failed frames kept.
    // The 23 rows are "before", the 20 numbered keys, "boom" and "later".
    store->endFrame();
    EXPECT_EQ(raw.rows(), 23);

    // A new outage is a new warning.
    raw.exec("CREATE TRIGGER full BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    store->setInt("again", 1);
    store->endFrame();
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    raw.exec("DROP TRIGGER full");
    store.reset();

    auto reopened = open();
    EXPECT_EQ(reopened->keys().size(), 24u);
    EXPECT_EQ(reopened->getInt("boom"), 1);
    EXPECT_EQ(reopened->getInt("again"), 1);
}

// The frame holds a wipe and a new key. The trigger refuses to delete "hp", so "save" must not be
// written either, and the single row is still "hp". The retry must repeat both parts, or "hp"
// would survive.
TEST_F(StorePersistence, DeleteAllThatFailsIsRetriedToo) {
    auto store = open();
    store->setInt("hp", 1);
    store->endFrame();

    RawDatabase raw(file());
    raw.exec("CREATE TRIGGER locked BEFORE DELETE ON kv BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    LogCapture log;
    store->deleteAll();
    store->setInt("save", 1);
    store->endFrame();
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(raw.rows(), 1);

    raw.exec("DROP TRIGGER locked");
    store->endFrame();
    store.reset();
    EXPECT_EQ(open()->keys(), std::vector<std::string>{"save"});
}

// The columns are key, type and value; type 0 goes with integers and 2 with strings. 4294967296 is
// 2^32, too large for a 32-bit int. The first line also creates the table that the raw inserts
// need.
TEST_F(StorePersistence, BadRowsAreSkippedWithOneWarningAndTheRestIsKept) {
    open()->setInt("hp", 2);
    {
        RawDatabase raw(file());
        raw.exec(
            "INSERT INTO kv VALUES('unknown type', 9, 1);"
            "INSERT INTO kv VALUES('int as text', 0, 'three');"
            "INSERT INTO kv VALUES('too big', 0, 4294967296);"
            "INSERT INTO kv VALUES('string as int', 2, 5);");
    }
    LogCapture log;
    auto store = open();
    EXPECT_EQ(store->keys(), std::vector<std::string>{"hp"});
    EXPECT_EQ(store->getInt("hp"), 2);
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(file().string()));
    EXPECT_TRUE(log.contains("ignored 4 "));

    // The player's next write of such a key replaces the bad row.
    store->setInt("too big", 1);
    store.reset();
    log.clear();
    EXPECT_EQ(open()->getInt("too big"), 1);
    // Three bad rows are still in the file, so this open warns again, once.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace kz
