#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace kz::detail {

// The first name "<file>.corrupt-YYYYMMDD-HHMMSS", then with "-2", "-3"... appended, that neither
// exists nor has -wal/-shm sidecars beside it, so no earlier backup is ever overwritten.
std::filesystem::path backupPathFor(const std::filesystem::path& file, const std::tm& localTime);

// Renames a database file and its -wal/-shm sidecars to the next free backup name for now.
// On failure everything moved is put back, error says why and nullopt is returned.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error);

}  // namespace kz::detail
