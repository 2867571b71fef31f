#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_world.h"
#include "platform/sim/sim_world.h"

namespace kz::test {

// A 20 x 20 floor (top at y = 0) around the origin, cut across at z = 0 by a
// wall from x = -10 to x = 6: the way from z < 0 to z > 0 is round its end.
inline NavMeshGeometry yardWithWall() {
    NavMeshGeometry g;
    g.addBox({0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 20.0f}, true);
    g.addBox({-2.0f, 1.0f, 0.0f}, {16.0f, 2.0f, 0.5f}, false);
    return g;
}

// The yard and, apart from it, a 6 x 6 island centred at (30, 0, 0).
inline NavMeshGeometry yardAndIsland() {
    NavMeshGeometry g = yardWithWall();
    g.addBox({30.0f, -0.1f, 0.0f}, {6.0f, 0.2f, 6.0f}, true);
    return g;
}

inline NavMeshData bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {}) {
    std::string error;
    NavMeshData data = NavMeshBuilder::Bake(geometry, settings, error);
    EXPECT_TRUE(error.empty()) << error;
    return data;
}

// Cells of 1 x 1 from the origin, `width` along x and `depth` along z, at y = 0,
// leaving out the cells `blocked` names; each cell a quad in the winding asked for.
inline NavMeshData gridMesh(int width, int depth, const std::function<bool(int x, int z)>& blocked,
                            bool anticlockwise = true) {
    std::vector<Vector3> vertices;
    for (int z = 0; z <= depth; ++z)
        for (int x = 0; x <= width; ++x)
            vertices.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
    std::vector<int> indices, sizes;
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) {
            if (blocked(x, z)) continue;
            const int a = z * (width + 1) + x;
            std::vector<int> quad = {a, a + 1, a + width + 2, a + width + 1};
            if (!anticlockwise) quad = {quad[3], quad[2], quad[1], quad[0]};
            indices.insert(indices.end(), quad.begin(), quad.end());
            sizes.push_back(4);
        }
    std::string error;
    NavMeshData data = NavMeshBuilder::FromPolygons(vertices, indices, sizes, NavMeshBuildSettings{}, error);
    EXPECT_TRUE(error.empty()) << error;
    return data;
}

// Does any straight segment of the path cross the wall of yardWithWall()?
inline bool crossesWall(const std::vector<Vector3>& points) {
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 a = points[i - 1], b = points[i];
        if ((a.z < 0.0f) == (b.z < 0.0f)) continue;
        const float t = a.z / (a.z - b.z);
        if (a.x + (b.x - a.x) * t < 6.0f) return true;
    }
    return false;
}

// A headless world with a navigation mesh and agents made in code.
class NavWorldTest : public ::testing::Test {
protected:
    NavWorldTest() : sim_(SimWorld::Options{}) {}

    World& world() { return sim_.world(); }
    NavWorld& nav() { return world().service<NavWorld>(); }
    void useMesh(const NavMeshData& data) { ASSERT_TRUE(nav().setNavMesh(data)); }

    // An agent on a new root object at `position`; it joins the crowd on the next step.
    NavMeshAgent& addAgent(const std::string& name, const Vector3& position) {
        GameObject& object = world().createObject(name);
        object.transform().setPosition(position);
        return *object.addComponent<NavMeshAgent>();
    }

    // Steps until `done` holds or `seconds` pass; true if it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double end = sim_.time() + seconds;
        while (sim_.time() < end) {
            sim_.step();
            if (done()) return true;
        }
        return false;
    }
    void step(int frames = 1) { sim_.step(frames); }
    void advance(double seconds) { sim_.advance(seconds); }

    LogCapture log_;
    SimWorld sim_;
};

}  // namespace kz::test
