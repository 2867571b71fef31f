#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kz {

// Writes RGBA rows, top row first, as a PNG file; false when it cannot.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace kz
