/*
 * Saves and reloads a baked mesh, then feeds the loader damaged bytes to see that it refuses them
 * with the right reason. The fixture bakes one mesh per test and gives it a scratch folder; the
 * damage tests work on copies of its serialized bytes. Some damage is caught by the header checks
 * or the checksum, while damage meant for the deeper checks must be followed by reseal, or the
 * loader would stop at the checksum first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/platform/nav/nav_test_scenes.h"

namespace kz::test {
namespace {

// The file's layout, as a reader outside the engine would know it.
constexpr size_t kHeaderSize = 48;
// Byte offsets from the start of the file, whose first bytes are the magic. The 4-byte size ends
// where the checksum begins, and the 8-byte checksum ends at 48, where the mesh starts.
constexpr size_t kVersionAt = 4;
constexpr size_t kRadiusAt = 8;
constexpr size_t kSizeAt = 36;
constexpr size_t kChecksumAt = 40;
// Offset of the vertex count in Detour's tile header (after 6 ints and the polygon count).
constexpr size_t kTileVertCountAt = 28;

// Writes the low byte first, so 99 becomes 63 00 00 00 in hex. The buffer must already hold four
// bytes from at on; nothing is grown or checked here.
void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Rewrites the checksum, so that a change reaches the checks behind it.
void reseal(std::vector<uint8_t>& b) {
    // Has to give the same value as the loader's own hash: xor with each byte, then multiply,
    // wrapping at 64 bits. Only bytes after the header count, so changes to header fields need no
    // reseal.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t i = kHeaderSize; i < b.size(); ++i) hash = (hash ^ b[i]) * 0x100000001b3ull;
    for (int i = 0; i < 8; ++i)
        b[kChecksumAt + static_cast<size_t>(i)] = static_cast<uint8_t>(hash >> (8 * i));
}

// The process id in the folder's name keeps test processes that run side by side out of each
// other's files.
class NavMeshFile : public NavWorldTest {
protected:
    NavMeshFile()
        : dir_(std::filesystem::temp_directory_path() / ("kz_nav_data_" + std::to_string(::getpid()))) {
        NavMeshBuildSettings settings;
        settings.agentRadius = 0.4f;
        data_ = bake(yardAndIsland(), settings);
        std::filesystem::create_directories(dir_);
    }
    ~NavMeshFile() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    NavMeshData data_;
};

TEST_F(NavMeshFile, ARoundTripGivesTheSameMeshAndPaths) {
    // The nested folder does not exist yet, so save has to create it.
    const std::filesystem::path file = dir_ / "nested" / "yard.navmesh";
    std::string error;
    ASSERT_TRUE(data_.save(file, error)) << error;
    // No temporary file may stay behind once the save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    NavMeshData loaded = NavMeshData::load(file, error);
    ASSERT_FALSE(loaded.empty()) << error;
    EXPECT_EQ(loaded.polygonCount(), data_.polygonCount());
    EXPECT_EQ(loaded.boundsMin(), data_.boundsMin());
    EXPECT_EQ(loaded.settings().agentRadius, 0.4f);
    // Compares every byte, so it covers whatever the single checks above leave out.
    EXPECT_EQ(loaded.serialize(), data_.serialize());

    NavMeshPath before, after;
    useMesh(data_);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, before));
    useMesh(loaded);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, after));
    EXPECT_EQ(after.corners, before.corners);
}

// One way to spoil a sound file, with a fragment of the reason expected for it.
struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* message;
};

TEST_F(NavMeshFile, ADamagedFileIsRefusedWithTheReason) {
    const std::vector<Damage> cases = {
        {"empty", [](auto& b) { b.clear(); }, "not a navigation mesh file"},
        {"cut in the header", [](auto& b) { b.resize(20); }, "not a navigation mesh file"},
        {"other magic", [](auto& b) { b[0] = 'X'; }, "not a navigation mesh file"},
        {"newer version", [](auto& b) { putU32(b, kVersionAt, 99); }, "version 99 is not supported"},
        {"cut in the mesh", [](auto& b) { b.pop_back(); }, "truncated"},
        {"bytes appended", [](auto& b) { b.push_back(0); }, "longer than its header says"},
        {"size field too big", [](auto& b) { putU32(b, kSizeAt, 0xffffffffu); }, "truncated"},
        {"one bit flipped", [](auto& b) { b[kHeaderSize + 200] ^= 1; }, "checksum"},
        {"radius not a number",
         [](auto& b) {
             // The radius is in the header, outside the checksum, so the loader must check the
             // settings themselves.
             const float nan = std::nanf("");
             std::memcpy(&b[kRadiusAt], &nan, 4);
         },
         "bad settings: agentRadius"},
        {"tile vertex count changed",
         [](auto& b) {
             // The tile's size no longer fits the counts in its own header, a mismatch that only
             // shows once the checksum matches again.
             putU32(b, kHeaderSize + kTileVertCountAt, 3);
             reseal(b);
         },
         "where its header needs"},
        {"tile not Detour's",
         [](auto& b) {
             // Xor with a nonzero value changes the byte whatever it was, which breaks the start
             // of the tile.
             b[kHeaderSize] ^= 0x55;
             reseal(b);
         },
         "not a Detour mesh"},
    };
    for (const Damage& c : cases) {
        // A fresh copy for each case, so that damage does not add up.
        std::vector<uint8_t> bytes = data_.serialize();
        c.apply(bytes);
        std::string error;
        EXPECT_TRUE(NavMeshData::deserialize(bytes, error).empty()) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(NavMeshFile, GarbageInsideASealedMeshNeverCrashesALoad) {
    // Bytes overwritten all through the mesh with the checksum made good again:
    // each load is refused or, when only scratch space was hit, gives a working mesh.
    const std::vector<uint8_t> sound = data_.serialize();
    int refused = 0;
    // Overwrites 8 bytes in every 24, at 48, 72, 96 and so on; the bound keeps the last write
    // inside the buffer.
    for (size_t at = kHeaderSize; at + 8 <= sound.size(); at += 24) {
        std::vector<uint8_t> bytes = sound;
        std::memset(&bytes[at], 0xff, 8);
        reseal(bytes);
        std::string error;
        NavMeshData loaded = NavMeshData::deserialize(bytes, error);
        if (loaded.empty()) {
            EXPECT_FALSE(error.empty());
            ++refused;
            continue;
        }
        ASSERT_TRUE(nav().setNavMesh(loaded));
        NavMeshPath path;
        // The result is ignored on purpose: a mesh that was accepted may answer differently, but
        // the query has to return.
        NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path);
    }
    // Without this the test would also pass if the loader accepted everything.
    EXPECT_GT(refused, 0);
}

TEST_F(NavMeshFile, LoadingNamesTheFileThatFailed) {
    std::string error;
    const std::filesystem::path missing = dir_ / "missing.navmesh";
    EXPECT_TRUE(NavMeshData::load(missing, error).empty());
    EXPECT_NE(error.find(missing.string() + ": cannot open"), std::string::npos) << error;
    const std::filesystem::path garbage = dir_ / "garbage.navmesh";
    // The unnamed stream closes at the end of the statement, so the text is on disk before load
    // reads it.
    std::ofstream(garbage) << "not a mesh at all, only words";
    EXPECT_TRUE(NavMeshData::load(garbage, error).empty());
    EXPECT_EQ(error, garbage.string() + ": not a navigation mesh file");
    EXPECT_FALSE(NavMeshData{}.save(dir_ / "empty.navmesh", error));
    EXPECT_NE(error.find("no navigation mesh to save"), std::string::npos);
}

}  // namespace
}  // namespace kz::test
