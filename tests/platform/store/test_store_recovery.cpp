/*
 * Checks what opening a store does with a file it cannot use as it stands. Each test puts such a
 * file in place, opens the store while capturing the log, and then compares bytes, file names and
 * the number of warnings. A damaged or foreign file must move to a dated backup with its bytes
 * unchanged, and a fresh file takes its place. Where the file cannot be moved, opened or written,
 * it must stay as it was while the store still accepts values. Such refusals are injected by
 * replacing functions in the store's file system hooks before the store is opened.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <random>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/detail/store_file_backup.h"
#include "platform/store/detail/store_file_system.h"
#include "platform/store/store.h"
#include "tests/platform/store/temp_dir.h"

namespace kz {
namespace {

// A real store file of several pages, closed so that everything is in the main file.
void writeRealStore(const std::filesystem::path& file) {
    // The values alone take 200 * 300 = 60,000 bytes, well past the first 12,288 that the damage
    // cases below overwrite, and enough that half the file still holds many pages.
    auto store = Store::openFile(file);
    for (int i = 0; i < 200; ++i) store->setString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
    store->save();
}

// SQLite creates a missing file on open, so this can build a foreign database from nothing as well
// as alter an existing store. The ASSERT leaves only this helper, not the test that called it.
void sql(const std::filesystem::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The same seed gives the same bytes on every run, so a failure can be repeated. Callers use
// different seeds where they must tell two files apart.
std::string randomBytes(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(rng());
    return bytes;
}

// Counts one entry per damaged database: the sidecars of a backup carry ".corrupt-" in their names
// too, so they are filtered out.
std::vector<std::filesystem::path> backupsIn(const test::TempDir& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& name : dir.list())
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(dir / name);
    return found;
}

struct Damage {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    // Gets a path in a new directory where no store exists yet and must leave the damaged file
    // there.
    std::function<void(const std::filesystem::path&)> make;
};

class StoreRecovery : public testing::TestWithParam<Damage> {};

TEST_P(StoreRecovery, DamagedFileIsBackedUpOnceAndTheStoreStartsOnDefaults) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    GetParam().make(file);
    // Read before the store opens, because opening moves the file away.
    const std::string original = test::readBytes(file);

    LogCapture log;
    auto store = Store::openFile(file);
    EXPECT_TRUE(store->keys().empty());

    auto backups = backupsIn(dir);
    // Fatal, since backups[0] is read below.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(test::readBytes(backups[0]) == original);
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_TRUE(log.contains(backups[0].string()));

    // The fresh file takes the player's new progress and opens cleanly afterwards.
    store->setInt("hp", 2);
    // Closing writes "hp" to the fresh file. The log is cleared so that the next count covers the
    // second open alone, and the default of 3 differs from the 2 that must come from disk.
    store.reset();
    log.clear();
    store = Store::openFile(file);
    EXPECT_EQ(store->getInt("hp", 3), 2);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    EXPECT_EQ(backupsIn(dir).size(), 1u);
}

// The cases run from files that were never databases, through cut and overwritten stores, to sound
// SQLite databases whose tables are not the store's. For that last kind an integrity check alone
// would find nothing wrong; the schema has to be compared.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreRecovery,
    testing::Values(
        Damage{"GarbageBytes", [](const auto& file) { test::writeBytes(file, randomBytes(8192, 1)); }},
        Damage{"ShortGarbage", [](const auto& file) { test::writeBytes(file, "x"); }},
        Damage{"TextFile", [](const auto& file) { test::writeBytes(file, "hp=3\nsave=1\n"); }},
        Damage{"GarbageHeader",
               [](const auto& file) {
                   writeRealStore(file);
                   std::string bytes = test::readBytes(file);
                   // An SQLite header is 100 bytes long, so just the header is lost and the rows
                   // behind it stay intact.
                   bytes.replace(0, 100, randomBytes(100, 2));
                   test::writeBytes(file, bytes);
               }},
        Damage{"TruncatedToHalf",
               [](const auto& file) {
                   writeRealStore(file);
                   // The header survives, but the page count it records no longer fits the length
                   // of the file.
                   std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
               }},
        Damage{"TruncatedToOneByte",
               [](const auto& file) {
                   writeRealStore(file);
                   // One byte is damage, while a file of zero length counts as a new store; see
                   // StoreEmptyFile below.
                   std::filesystem::resize_file(file, 1);
               }},
        Damage{"TruncatedInsideFirstPage",
               [](const auto& file) {
                   writeRealStore(file);
                   // 1000 bytes keep the whole 100-byte header but cut the page behind it; the 60
                   // bytes of the next case cut the header itself.
                   std::filesystem::resize_file(file, 1000);
               }},
        Damage{"TruncatedInsideHeader",
               [](const auto& file) {
                   writeRealStore(file);
                   std::filesystem::resize_file(file, 60);
               }},
        Damage{"PagesOverwritten",
               [](const auto& file) {
                   writeRealStore(file);
                   std::string bytes = test::readBytes(file);
                   // With SQLite's default pages of 4096 bytes this hits pages 2 and 3. Page 1
                   // with the header and schema stays good, so the file still opens as a database
                   // and the damage shows only when those pages are read.
                   bytes.replace(4096, 8192, randomBytes(8192, 3));
                   test::writeBytes(file, bytes);
               }},
        Damage{"ForeignDatabase", [](const auto& file) { sql(file, "CREATE TABLE scores(name, points)"); }},
        Damage{"OurTableAndAnotherOne",
               [](const auto& file) {
                   writeRealStore(file);
                   // The store's own table is still whole here; one extra table is enough to make
                   // the file count as foreign.
                   sql(file, "CREATE TABLE extra(x)");
               }},
        Damage{"OurTableNameOtherColumns",
               [](const auto& file) { sql(file, "CREATE TABLE kv(key, value)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct EmptyStore {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    // The reason as the log words it, placed right after the file's path, hence the leading colon.
    const char* says;
};

class StoreEmptyFile : public testing::TestWithParam<EmptyStore> {};

// Nothing to recover, so no backup and no warning; but the player's file held
// nothing, and the log says so once, naming it.
TEST_P(StoreEmptyFile, IsANewStoreWithOneInfoLineNamingTheFile) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    GetParam().make(file);
    LogCapture log;
    auto store = Store::openFile(file);
    store->setInt("save", 2);
    store.reset();
    // The second open finds a store with a table and a row, so it must add no further line to the
    // log.
    EXPECT_EQ(Store::openFile(file)->getInt("save"), 2);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    ASSERT_EQ(log.count(LogLevel::Info), 1u) << "said on the first open only";
    EXPECT_EQ(log.entries().front().message, file.string() + GetParam().says + "; starting on defaults");
    EXPECT_TRUE(backupsIn(dir).empty());
}

// Setting user_version makes SQLite write a header page, so the second case has a file with
// content but no tables, unlike the zero-length one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreEmptyFile,
    testing::Values(EmptyStore{"ZeroLength", [](const auto& file) { test::writeBytes(file, ""); },
                               ": the file is empty"},
                    EmptyStore{"SqliteWithoutTables",
                               [](const auto& file) { sql(file, "PRAGMA user_version = 7; VACUUM"); },
                               ": the database holds no tables"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreRecovery, MissingDirectoriesAreCreated) {
    test::TempDir dir;
    const auto file = dir / "a" / "b" / "progress.db";
    LogCapture log;
    Store::openFile(file)->setInt("money", 10);
    EXPECT_EQ(Store::openFile(file)->getInt("money"), 10);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// SQLite finds sidecars by adding "-wal" and "-shm" to the database name, so they must take the
// backup's name too. Left behind, the old WAL would sit beside the fresh file.
TEST(StoreRecovery, SidecarsMoveWithTheDamagedFile) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    const std::string main = randomBytes(4096, 4), wal = randomBytes(1000, 5);
    test::writeBytes(file, main);
    test::writeBytes(dir / "progress.db-wal", wal);
    test::writeBytes(dir / "progress.db-shm", randomBytes(32768, 6));

    LogCapture log;
    auto store = Store::openFile(file);
    auto backups = backupsIn(dir);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(test::readBytes(backups[0]) == main);
    EXPECT_TRUE(test::readBytes(backups[0].string() + "-wal") == wal);
    // The shared-memory index is rebuilt by SQLite from the WAL; only that it moved matters.
    EXPECT_TRUE(std::filesystem::exists(backups[0].string() + "-shm"));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

// Both backups can fall within the same second, so their time stamps may be equal and a second
// name is needed. Contents are sorted before comparing, since the order of the listing does not
// matter.
TEST(StoreRecovery, EachDamagedFileGetsItsOwnBackup) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    const std::string first = randomBytes(2048, 7), second = randomBytes(2048, 8);
    test::writeBytes(file, first);
    Store::openFile(file).reset();
    test::writeBytes(file, second);
    Store::openFile(file).reset();

    std::vector<std::string> contents;
    for (const auto& backup : backupsIn(dir)) contents.push_back(test::readBytes(backup));
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(contents == expected);
}

TEST(StoreRecovery, BackupNamesAreDatedAndNeverReused) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so month 11 is December.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 23;
    when.tm_hour = 8;
    when.tm_min = 15;
    const std::string stamp = "progress.db.corrupt-20261223-081500";

    EXPECT_EQ(detail::backupPathFor(file, when), dir / stamp);
    test::writeBytes(dir / stamp, "old");
    EXPECT_EQ(detail::backupPathFor(file, when), dir / (stamp + "-2"));
    // Only the sidecar of "-2" exists, not "-2" itself, yet the name must count as taken: a new
    // backup under it would be paired with a WAL that is not its own.
    test::writeBytes(dir / (stamp + "-2-wal"), "old sidecar");
    EXPECT_EQ(detail::backupPathFor(file, when), dir / (stamp + "-3"));
}

TEST(StoreRecovery, UnopenablePathRunsInMemoryAndIsLeftAlone) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    // SQLite cannot open a directory as a database, and this one holds a file that must survive
    // the attempt.
    std::filesystem::create_directory(file);
    test::writeBytes(file / "keep", "x");

    LogCapture log;
    auto store = Store::openFile(file);
    store->setInt("hp", 1);
    store->endFrame();
    EXPECT_EQ(store->getInt("hp"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_EQ(test::readBytes(file / "keep"), "x");
    EXPECT_TRUE(backupsIn(dir).empty());
}

// Permission checks do not bind root, so these run only as an ordinary user.
// The file system refuses what a player's permissions may forbid. The refusals are injected, so
// that the tests hold for every user: root ignores permissions.
void refuseRenamesOf(std::string_view suffix) {
    static std::string refused;
    refused = suffix;
    detail::storeFileSystem().rename = [](const std::filesystem::path& from, const std::filesystem::path& to,
                                          std::error_code& ec) {
        // The test is on the source path. Moving a backup back starts from a name like
        // "progress.db.corrupt-...", which ends in neither refused suffix, so undoing a move still
        // works.
        if (from.string().ends_with(refused)) {
            ec = std::make_error_code(std::errc::permission_denied);
            return;
        }
        std::filesystem::rename(from, to, ec);
    };
}

struct Unmovable {
    const char* name;
    const char* refusedSuffix;  // Renames of paths ending so fail
    friend void PrintTo(const Unmovable& u, std::ostream* os) { *os << u.name; }
};

class StorePermissions : public testing::TestWithParam<Unmovable> {};

// In the second case the main file has already moved when its WAL is refused, so that first move
// must be undone. Closing the store with "hp" pending must not write over the garbage either.
TEST_P(StorePermissions, DamagedFileThatCannotBeMovedIsNeverReplaced) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    const std::string garbage = randomBytes(4096, 9), wal = randomBytes(1000, 10);
    test::writeBytes(file, garbage);
    test::writeBytes(dir / "progress.db-wal", wal);
    refuseRenamesOf(GetParam().refusedSuffix);

    LogCapture log;
    auto store = Store::openFile(file);
    store->setInt("hp", 1);
    store.reset();

    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("left in place, cannot rename"));
    EXPECT_TRUE(test::readBytes(file) == garbage);
    EXPECT_TRUE(test::readBytes(dir / "progress.db-wal") == wal) << "a database keeps its WAL beside it";
    // Looks at each name itself instead of calling backupsIn, so that a stray sidecar is caught
    // too.
    for (const std::string& name : dir.list())
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name << ": a move was not undone";
}

INSTANTIATE_TEST_SUITE_P(Renames, StorePermissions,
                         testing::Values(Unmovable{"TheFile", "progress.db"},
                                         Unmovable{"ItsWalAfterTheFileMoved", "progress.db-wal"}),
                         [](const testing::TestParamInfo<Unmovable>& info) { return std::string(info.param.name); });

TEST(StoreReadOnly, ReadOnlyFileIsLeftAlone) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    writeRealStore(file);
    const std::string original = test::readBytes(file);
    // The store file is sound, so the refusal is the one reason for the warning. The hook says yes
    // for any path, whatever the real permissions are.
    detail::storeFileSystem().refusesWrites = [](const std::filesystem::path&) { return true; };

    LogCapture log;
    auto store = Store::openFile(file);
    store->setInt("hp", 1);
    store.reset();

    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("the file is read-only"));
    EXPECT_TRUE(test::readBytes(file) == original);
    EXPECT_TRUE(backupsIn(dir).empty());
}

}  // namespace
}  // namespace kz
