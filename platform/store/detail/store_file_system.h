#pragma once

#include <filesystem>
#include <system_error>

namespace kz::detail {

// The file-system calls of the store's file backend whose failures come from
// permissions. Tests replace them to make those failures happen for every user,
// root included (root ignores permissions); resetGlobals puts the real ones back.
struct StoreFileSystem {
    // As std::filesystem::rename.
    void (*rename)(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
    // True when writing the file is known to be refused before trying; the database is then
    // opened read-only, as SQLite does by itself with a file it may not write.
    bool (*refusesWrites)(const std::filesystem::path& file);
};

// The calls in use.
StoreFileSystem& storeFileSystem();

}  // namespace kz::detail
