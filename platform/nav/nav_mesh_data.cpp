/*
 * Stores a built mesh as a checked byte format and reads it back, and holds the range checks for
 * build settings. save wraps serialize and load wraps deserialize, adding file handling and the
 * path in error messages. Both directions go through the same offsets and the same settingsFields
 * order, so a change to either changes the format. deserialize moves from cheap checks to deeper
 * ones and fills in the tile only after they have passed.
 */
#include "platform/nav/nav_mesh_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/nav/detail/detour_tile.h"

namespace kz {

namespace {

constexpr std::array<uint8_t, 4> kMagic = {'K', 'Z', 'N', 'V'};
// The one version deserialize accepts. A change of layout needs a new number, or older files would
// be read with the wrong offsets.
constexpr uint32_t kVersion = 1;
// Must match the number of pointers settingsFields returns, as the offsets after the settings are
// worked out from it.
constexpr size_t kSettingsCount = 7;
// Header layout: magic, version, the settings, the mesh's size and checksum, all little-endian.
constexpr size_t kVersionAt = 4;
constexpr size_t kSettingsAt = 8;
// With 7 floats from byte 8 the size is at 36, the checksum at 40, and the mesh begins at 48.
constexpr size_t kSizeAt = kSettingsAt + 4 * kSettingsCount;
constexpr size_t kChecksumAt = kSizeAt + 4;
constexpr size_t kHeaderSize = kChecksumAt + 8;
// Far above any real bake; a larger file is refused before it is read.
constexpr uintmax_t kMaxFileSize = 256u << 20;

uint64_t checksum(std::span<const uint8_t> bytes) {
    // FNV-1a: enough to tell a damaged file from a sound one.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return hash;
}

// Shifting gives the same bytes on any machine: 0x01020304 is stored as 04 03 02 01. The caller
// makes sure that 4 bytes fit at the offset.
void putU32(std::span<uint8_t> out, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void putU64(std::span<uint8_t> out, size_t at, uint64_t v) {
    putU32(out, at, static_cast<uint32_t>(v));
    putU32(out, at + 4, static_cast<uint32_t>(v >> 32));
}
// Copies the bit pattern, so a setting comes back exactly as it was saved.
void putFloat(std::span<uint8_t> out, size_t at, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    putU32(out, at, bits);
}
uint32_t getU32(std::span<const uint8_t> in, size_t at) {
    uint32_t v = 0;
    // The cast comes before the shift because a byte would otherwise become a signed int, and 0x80
    // or more shifted by 24 does not fit one.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
    return v;
}
uint64_t getU64(std::span<const uint8_t> in, size_t at) {
    return static_cast<uint64_t>(getU32(in, at)) | static_cast<uint64_t>(getU32(in, at + 4)) << 32;
}
float getFloat(std::span<const uint8_t> in, size_t at) {
    uint32_t bits = getU32(in, at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// This order is the order in the file, for writing and reading alike. The pointers lead into s and
// are good only as long as it lives.
std::array<float*, kSettingsCount> settingsFields(NavMeshBuildSettings& s) {
    return {&s.agentRadius, &s.agentHeight, &s.agentMaxClimb, &s.agentMaxSlope,
            &s.cellSize,    &s.cellHeight,  &s.minRegionArea};
}

}  // namespace

// Reports the first bad value in table order. Baking, building from polygons and reading a file
// all go through here.
std::string NavMeshBuildSettings::validate() const {
    struct Limit {
        const char* name;
        float value;
        float min;
        float max;
        bool minExclusive;
    };
    const Limit limits[] = {
        {"agentRadius", agentRadius, 0.0f, 100.0f, false},
        {"agentHeight", agentHeight, 0.0f, 100.0f, true},
        {"agentMaxClimb", agentMaxClimb, 0.0f, 100.0f, false},
        {"agentMaxSlope", agentMaxSlope, 0.0f, 89.0f, false},
        {"cellSize", cellSize, 0.01f, 10.0f, false},
        {"cellHeight", cellHeight, 0.01f, 10.0f, false},
        {"minRegionArea", minRegionArea, 0.0f, 1e6f, false},
    };
    for (const Limit& l : limits) {
        // Written as negated comparisons so that NaN, for which every comparison is false, counts
        // as out of range.
        bool low = l.minExclusive ? !(l.value > l.min) : !(l.value >= l.min);
        if (low || !(l.value <= l.max))
            return std::string(l.name) + " " + std::to_string(l.value) + " is out of range (" +
                   (l.minExclusive ? "more than " : "at least ") + std::to_string(l.min) + ", at most " +
                   std::to_string(l.max) + ")";
    }
    return {};
}

// Nothing is cached: the count is read from the tile's header on each call, and is 0 if that
// cannot be read.
int NavMeshData::polygonCount() const {
    dtMeshHeader header;
    return detail::readTileHeader(tile_, header) ? header.polyCount : 0;
}

Vector3 NavMeshData::boundsMin() const {
    dtMeshHeader header;
    if (!detail::readTileHeader(tile_, header)) return {};
    return {header.bmin[0], header.bmin[1], header.bmin[2]};
}

Vector3 NavMeshData::boundsMax() const {
    dtMeshHeader header;
    if (!detail::readTileHeader(tile_, header)) return {};
    return {header.bmax[0], header.bmax[1], header.bmax[2]};
}

std::vector<uint8_t> NavMeshData::serialize() const {
    // An empty mesh gives no bytes at all, not a header with nothing after it.
    if (empty()) return {};
    std::vector<uint8_t> out(kHeaderSize + tile_.size());
    std::copy(kMagic.begin(), kMagic.end(), out.begin());
    putU32(out, kVersionAt, kVersion);
    // settingsFields hands out non-const pointers, so it needs a copy inside this const method.
    NavMeshBuildSettings settings = settings_;
    size_t at = kSettingsAt;
    for (const float* f : settingsFields(settings)) putFloat(out, at, *f), at += 4;
    putU32(out, kSizeAt, static_cast<uint32_t>(tile_.size()));
    putU64(out, kChecksumAt, checksum(tile_));
    std::copy(tile_.begin(), tile_.end(), out.begin() + kHeaderSize);
    return out;
}

NavMeshData NavMeshData::deserialize(std::span<const uint8_t> bytes, std::string& error) {
    error.clear();
    // The length test comes first, so the magic and every header field read below lie within the
    // bytes.
    if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        error = "not a navigation mesh file";
        return {};
    }
    if (uint32_t version = getU32(bytes, kVersionAt); version != kVersion) {
        error = "navigation mesh file version " + std::to_string(version) + " is not supported (expected " +
                std::to_string(kVersion) + ")";
        return {};
    }
    NavMeshData data;
    size_t at = kSettingsAt;
    for (float* f : settingsFields(data.settings_)) *f = getFloat(bytes, at), at += 4;
    // The floats come straight from the file and may be anything, NaN included, so they face the
    // same limits as a caller's settings.
    if (std::string bad = data.settings_.validate(); !bad.empty()) {
        error = "bad settings: " + bad;
        return {};
    }
    const uint32_t size = getU32(bytes, kSizeAt);
    const uint64_t sum = getU64(bytes, kChecksumAt);
    std::span<const uint8_t> tile = bytes.subspan(kHeaderSize);
    // The size must match exactly; bytes left over at the end are refused just like missing ones.
    if (tile.size() != size) {
        error = "the file is " +
                std::string(tile.size() < size ? "truncated" : "longer than its header says") + " (mesh of " +
                std::to_string(size) + " bytes, " + std::to_string(tile.size()) + " present)";
        return {};
    }
    if (checksum(tile) != sum) {
        error = "the file is damaged (checksum mismatch)";
        return {};
    }
    // A matching checksum only shows the bytes are as they were written; this looks at the tile
    // itself.
    if (std::string bad = detail::checkTile(tile); !bad.empty()) {
        error = bad;
        return {};
    }
    data.tile_.assign(tile.begin(), tile.end());
    return data;
}

bool NavMeshData::save(const std::filesystem::path& file, std::string& error) const {
    error.clear();
    if (empty()) {
        error = file.string() + ": there is no navigation mesh to save";
        return false;
    }
    std::vector<uint8_t> bytes = serialize();
    std::error_code ec;
    // The result is not looked at here: if the directory is missing, opening the temporary file
    // fails and the flush check reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written aside and renamed, so a failed save never leaves half a file behind.
    std::filesystem::path temp = file;
    // Added to the whole name, so level.nav gives level.nav.tmp in the same directory, and the
    // rename stays within one file system.
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows can refuse for a file
        // still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Catches a failed open and a failed write too, since the stream keeps its error state
        // until now.
        if (!out.flush()) {
            error = file.string() + ": cannot write the file";
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // Replaces an existing file of that name.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is built before the cleanup, because remove overwrites ec.
        error = file.string() + ": cannot write the file: " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

NavMeshData NavMeshData::load(const std::filesystem::path& file, std::string& error) {
    error.clear();
    std::error_code ec;
    // The size is asked for first so that the limit applies before any memory is set aside.
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot open the file: " + ec.message();
        return {};
    }
    if (size > kMaxFileSize) {
        error = file.string() + ": the file is too large for a navigation mesh";
        return {};
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // A failed open or a file that has become shorter since then both end here. An empty file
    // passes and is turned down by deserialize.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = file.string() + ": cannot read the file";
        return {};
    }
    NavMeshData data = deserialize(bytes, error);
    // deserialize knows only bytes, so the path is put in front here; on success error stays
    // empty.
    if (!error.empty()) error = file.string() + ": " + error;
    return data;
}

}  // namespace kz
