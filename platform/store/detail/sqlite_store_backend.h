#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/detail/store_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kz::detail {

struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

// One SQLite file in WAL mode with synchronous=FULL, so a committed transaction survives a crash
// or power cut. A single table maps each key to its type and value.
class SqliteStoreBackend final : public StoreBackend {
public:
    enum class OpenStatus {
        Ok,
        // Not a database, damaged or of another schema: safe to move aside and start afresh.
        Corrupt,
        // Cannot be opened or written (permissions, not a file): must be left alone.
        Unavailable,
    };
    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        // Set when status is Ok.
        std::unique_ptr<SqliteStoreBackend> backend;
        StoreEntries entries;
        // Why the file was rejected.
        std::string reason;
    };

    // Opens or creates the file, checks it and reads every entry. A rejected file is not modified.
    static OpenResult open(const std::filesystem::path& file);

    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    bool commit(const StoreChanges& changes, std::string& error) override;
    std::string name() const override { return file_.string(); }

private:
    SqliteStoreBackend(sqlite3* db, std::filesystem::path file);

    bool prepareStatements(std::string& error);
    bool execute(sqlite3_stmt* statement, std::string& error);

    sqlite3* db_;
    std::filesystem::path file_;
    SqliteStatement begin_, commit_, rollback_, clear_, upsert_, erase_;
};

}  // namespace kz::detail
