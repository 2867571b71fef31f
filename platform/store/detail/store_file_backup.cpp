/*
 * Moves a damaged database out of the way without overwriting an earlier backup. moveAside takes
 * the current local time, gets a free name from backupPathFor, then renames the database and
 * whichever sidecars exist as one group. If a rename fails, the ones already made are reversed and
 * the caller gets nullopt.
 */
#include "platform/store/detail/store_file_backup.h"

#include "platform/store/detail/store_file_system.h"

#include <array>
#include <system_error>
#include <utility>
#include <vector>

namespace kz::detail {

namespace {

// SQLite keeps a WAL database's recent commits and lock state beside it; they belong to the file.
constexpr std::array<const char*, 2> kSidecarSuffixes = {"-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// symlink_status does not follow links, so a dangling link counts as taken. A failed lookup does
// too, since its type is then not not_found.
bool taken(const std::filesystem::path& name) {
    std::error_code ec;
    if (std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found)
        return true;
    for (const char* suffix : kSidecarSuffixes)
        if (std::filesystem::symlink_status(withSuffix(name, suffix), ec).type() !=
            std::filesystem::file_type::not_found)
            return true;
    return false;
}

}  // namespace

std::filesystem::path backupPathFor(const std::filesystem::path& file, const std::tm& localTime) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &localTime);
    std::filesystem::path base = withSuffix(file, stamp);
    std::filesystem::path candidate = base;
    // With base free the body never runs; with base and its "-2" variant taken, the result ends in
    // "-3".
    for (int counter = 2; taken(candidate); ++counter)
        candidate = withSuffix(base, "-" + std::to_string(counter));
    return candidate;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    std::filesystem::path backup = backupPathFor(file, localTime);

    // The database goes first, so the undo loop, which runs backwards, puts it back last.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves = {{file, backup}};
    const auto rename = storeFileSystem().rename;
    std::error_code ec;
    for (const char* suffix : kSidecarSuffixes) {
        std::filesystem::path sidecar = withSuffix(file, suffix);
        if (std::filesystem::exists(sidecar, ec)) moves.emplace_back(sidecar, withSuffix(backup, suffix));
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        rename(moves[i].first, moves[i].second, ec);
        if (!ec) continue;
        // Composed before the undo loop, whose renames overwrite ec.
        error = "cannot rename " + moves[i].first.string() + ": " + ec.message();
        // A database without its WAL beside it would open as different data, so undo the whole move.
        while (i-- > 0) rename(moves[i].second, moves[i].first, ec);
        return std::nullopt;
    }
    return backup;
}

}  // namespace kz::detail
