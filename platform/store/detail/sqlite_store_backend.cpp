#include "platform/store/detail/sqlite_store_backend.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/detail/store_file_system.h"

namespace kz::detail {

namespace {

constexpr std::string_view kTag = "store";

// The type column holds the index of the value's alternative in StoreValue; the file format depends on it.
constexpr int kIntType = 0;
constexpr int kFloatType = 1;
constexpr int kStringType = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kIntType, StoreValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloatType, StoreValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kStringType, StoreValue>, std::string>);

// Compared with the stored text to recognise our own files.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// SQLite's smallest page; anything shorter but not empty cannot be a database, although SQLite itself
// takes a one-byte file for an empty one.
constexpr std::uintmax_t kMinDatabaseSize = 512;

// Another process with the file open (a second game, a tool) gets this long to finish its write.
constexpr int kBusyTimeoutMs = 2000;

using OpenStatus = SqliteStoreBackend::OpenStatus;
using OpenResult = SqliteStoreBackend::OpenResult;

// Owns a connection until the backend takes it.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(db); }
};

OpenResult rejected(OpenStatus status, std::string reason) {
    OpenResult result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

// Damage SQLite itself detects means the file is ours to replace; anything else (permissions, I/O)
// may be passing and must leave the file alone.
OpenResult rejected(sqlite3* db, int code) {
    int primary = code & 0xff;
    OpenStatus status =
        primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenStatus::Corrupt : OpenStatus::Unavailable;
    return rejected(status, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

int prepare(sqlite3* db, const char* sql, SqliteStatement& statement) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Leaves problem empty when the file passes.
int quickCheck(sqlite3* db, std::string& problem) {
    SqliteStatement check;
    int rc = prepare(db, "PRAGMA quick_check(1)", check);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    std::string verdict = columnText(check.get(), 0);
    if (verdict == "ok") return SQLITE_OK;
    // The report spans lines; a log line must not.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    problem = "integrity check failed: " + verdict;
    return SQLITE_OK;
}

// A file with no schema at all is new (or was empty); anything but exactly our table is foreign.
int checkSchema(sqlite3* db, bool& fresh, std::string& problem) {
    SqliteStatement schema;
    int rc = prepare(db, "SELECT type, name, sql FROM sqlite_master", schema);
    if (rc != SQLITE_OK) return rc;
    int objects = 0;
    bool ours = false;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        ++objects;
        ours = ours || (columnText(schema.get(), 0) == "table" && columnText(schema.get(), 1) == "kv" &&
                        columnText(schema.get(), 2) == kCreateTable);
    }
    if (rc != SQLITE_DONE) return rc;
    fresh = objects == 0;
    if (!fresh && !(ours && objects == 1)) problem = "not a progress store (unexpected schema)";
    return SQLITE_OK;
}

// A row of the right table but an impossible type or value is skipped; the rest of the file is kept.
bool readValue(sqlite3_stmt* row, StoreValue& value) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
    int valueType = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case kIntType: {
            sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (valueType != SQLITE_INTEGER || number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max())
                return false;
            value = static_cast<std::int32_t>(number);
            return true;
        }
        case kFloatType:
            // SQLite keeps a NaN as NULL.
            if (valueType == SQLITE_NULL) {
                value = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return false;
            value = static_cast<float>(sqlite3_column_double(row, 2));
            return true;
        case kStringType:
            if (valueType != SQLITE_TEXT) return false;
            value = columnText(row, 2);
            return true;
        default:
            return false;
    }
}

struct ReadOutcome {
    int skipped = 0;
    std::string firstSkippedKey;
};

int readEntries(sqlite3* db, StoreEntries& entries, ReadOutcome& outcome) {
    SqliteStatement rows;
    int rc = prepare(db, "SELECT key, type, value FROM kv", rows);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        StoreValue value;
        std::string key = columnText(rows.get(), 0);
        if (readValue(rows.get(), value)) {
            entries.emplace_back(std::move(key), std::move(value));
        } else if (outcome.skipped++ == 0) {
            outcome.firstSkippedKey = std::move(key);
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

void SqliteStatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

OpenResult SqliteStoreBackend::open(const std::filesystem::path& file) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(file, ec);
    std::uintmax_t size = 0;
    if (existed) {
        if (!std::filesystem::is_regular_file(file, ec))
            return rejected(OpenStatus::Unavailable, "not a regular file");
        size = std::filesystem::file_size(file, ec);
        if (!ec && size > 0 && size < kMinDatabaseSize)
            return rejected(OpenStatus::Corrupt, "too short to be a database");
    }

    Connection connection;
    const int mode = storeFileSystem().refusesWrites(file) ? SQLITE_OPEN_READONLY
                                                           : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.c_str(), &connection.db, mode, nullptr);
    if (rc != SQLITE_OK) return rejected(connection.db, rc);
    sqlite3* db = connection.db;
    // Until the file has passed every check it must stay byte for byte as found, so that a rejected
    // file is backed up intact: no checkpoint on close, no journal mode change yet.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1)
        return rejected(OpenStatus::Unavailable, "the file is read-only");

    std::string problem;
    bool fresh = false;
    StoreEntries entries;
    ReadOutcome outcome;
    if ((rc = quickCheck(db, problem)) != SQLITE_OK) return rejected(db, rc);
    if (problem.empty() && (rc = checkSchema(db, fresh, problem)) != SQLITE_OK) return rejected(db, rc);
    if (!problem.empty()) return rejected(OpenStatus::Corrupt, problem);
    if (!fresh && (rc = readEntries(db, entries, outcome)) != SQLITE_OK) return rejected(db, rc);

    // WAL keeps the last committed frame intact through a crash; FULL syncs it before COMMIT returns.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && fresh) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rejected(db, rc);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::unique_ptr<SqliteStoreBackend> backend(
        new SqliteStoreBackend(std::exchange(connection.db, nullptr), file));
    if (!backend->prepareStatements(problem)) return rejected(OpenStatus::Unavailable, problem);

    // A file that was there but held nothing is worth a word: it may be where progress was expected.
    // Nothing is lost by filling it (SQLite itself makes such files), so it stays and is no warning.
    if (existed && fresh)
        Log::info(kTag, file.string() +
                            (size == 0 ? ": the file is empty" : ": the database holds no tables") +
                            "; starting on defaults");
    if (outcome.skipped > 0)
        Log::warning(kTag, file.string() + ": ignored " + std::to_string(outcome.skipped) +
                               " stored value(s) of an unknown type or out of range, the first under key \"" +
                               outcome.firstSkippedKey + "\"");
    OpenResult result;
    result.status = OpenStatus::Ok;
    result.backend = std::move(backend);
    result.entries = std::move(entries);
    return result;
}

SqliteStoreBackend::SqliteStoreBackend(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

SqliteStoreBackend::~SqliteStoreBackend() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    clear_.reset();
    upsert_.reset();
    erase_.reset();
    sqlite3_close_v2(db_);
}

bool SqliteStoreBackend::prepareStatements(std::string& error) {
    struct Wanted {
        SqliteStatement& statement;
        const char* sql;
    };
    // IMMEDIATE takes the write lock up front, so a busy file fails before anything is half done.
    Wanted wanted[] = {
        {begin_, "BEGIN IMMEDIATE"},
        {commit_, "COMMIT"},
        {rollback_, "ROLLBACK"},
        {clear_, "DELETE FROM kv"},
        {upsert_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
        {erase_, "DELETE FROM kv WHERE key = ?1"},
    };
    for (auto& [statement, sql] : wanted) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
        statement.reset(raw);
    }
    return true;
}

bool SqliteStoreBackend::execute(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqliteStoreBackend::commit(const StoreChanges& changes, std::string& error) {
    if (!execute(begin_.get(), error)) return false;
    bool ok = !changes.clearAll || execute(clear_.get(), error);
    for (const auto& write : changes.writes) {
        if (!ok) break;
        sqlite3_stmt* statement = write.value ? upsert_.get() : erase_.get();
        sqlite3_bind_text64(statement, 1, write.key.data(), write.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (write.value) {
            const StoreValue& value = *write.value;
            sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
            if (auto number = std::get_if<std::int32_t>(&value)) {
                sqlite3_bind_int(statement, 3, *number);
            } else if (auto real = std::get_if<float>(&value)) {
                sqlite3_bind_double(statement, 3, *real);
            } else {
                const auto& text = std::get<std::string>(value);
                sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        ok = execute(statement, error);
    }
    if (ok) ok = execute(commit_.get(), error);
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        execute(rollback_.get(), ignored);
    }
    return ok;
}

}  // namespace kz::detail
