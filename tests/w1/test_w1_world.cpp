#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bench/w1/w1_field.h"
#include "bench/w1/w1_world.h"
#include "platform/nav/nav_mesh_builder.h"

namespace kz::w1 {
namespace {

constexpr int kAllFrames = W1World::kWarmupFrames + W1World::kMeasuredFrames;

TEST(W1Field, GridHasTheQuadsW1Lists) {
    const PolygonMesh grid = gridPolygons();
    EXPECT_EQ(grid.vertices.size(), static_cast<size_t>((kGridCells + 1) * (kGridCells + 1)));
    ASSERT_EQ(grid.sizes.size(), static_cast<size_t>(kGridPolygons));
    // Cell (0, 0) is open: its quad in W1's vertex order.
    EXPECT_EQ(std::vector<int>(grid.indices.begin(), grid.indices.begin() + 4),
              (std::vector<int>{0, 1, 52, 51}));
    std::string error;
    const NavMeshData data = NavMeshBuilder::FromPolygons(grid.vertices, grid.indices, grid.sizes, {}, error);
    EXPECT_EQ(data.polygonCount(), kGridPolygons) << error;
}

struct VariantCase {
    W1Variant variant;
    const char* name;
    friend void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.name; }
};

class W1Checksums : public ::testing::TestWithParam<VariantCase> {};

// The bench checks any N against this: it must give W1's published sums.
TEST(W1Rolls, ExpectedSumsMatchW1) {
    EXPECT_EQ(expectedRollSum(100, 2), 9440);
    EXPECT_EQ(expectedRollSum(250, 2), 23764);
    EXPECT_EQ(expectedRollSum(500, 2), 48761);
    EXPECT_EQ(expectedRollSum(0, 2), 0);
}

// What does not depend on the path finder matches W1 exactly; the rest shows
// that paths were found and the agents walked through pickups.
TEST_P(W1Checksums, HundredAgentsMatchW1) {
    W1World w1(GetParam().variant, 100);
    ASSERT_EQ(w1.error(), "");
    for (int f = 0; f < kAllFrames; ++f) w1.stepFrame();
    ASSERT_EQ(w1.error(), "");
    const W1Totals& t = w1.totals();
    EXPECT_EQ(t.playerQueries, 1100);
    EXPECT_EQ(t.rolls, 200);
    EXPECT_EQ(t.rollSum, 9440);
    // A found path has its start and end at least.
    EXPECT_GE(t.corners, 2 * t.playerQueries);
    EXPECT_GT(t.playerLength, 0.0);
    EXPECT_GT(t.triggers, 0);
}

// Rolls land after 5 s of game time: frames 300 and 600, never a frame early or late.
TEST_P(W1Checksums, RollsLandEveryFiveSeconds) {
    constexpr int kAgents = 10;
    W1World w1(GetParam().variant, kAgents);
    struct Mark {
        int framesStepped;
        int64_t rolls;
    };
    int stepped = 0;
    for (Mark mark : {Mark{300, 0}, Mark{301, kAgents}, Mark{600, kAgents}, Mark{601, 2 * kAgents}}) {
        while (stepped < mark.framesStepped) {
            w1.stepFrame();
            ++stepped;
        }
        EXPECT_EQ(w1.totals().rolls, mark.rolls) << "after " << stepped << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, W1Checksums,
                         ::testing::Values(VariantCase{W1Variant::Grid, "Grid"},
                                           VariantCase{W1Variant::Baked, "Baked"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(W1Floor, IdleAgentsDoNothing) {
    W1World w1(W1Variant::Grid, 100, true);
    for (int f = 0; f < kAllFrames; ++f) w1.stepFrame();
    EXPECT_EQ(w1.error(), "");
    EXPECT_EQ(w1.totals(), W1Totals{});
}

}  // namespace
}  // namespace kz::w1
