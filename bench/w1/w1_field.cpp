/*
 * Lays out the field by arithmetic alone, so every run gets the same positions. The index
 * functions fill a row along x, then step to the next row in z. The polygon builder tests each
 * grid cell against the obstacle positions and emits a quad for the free ones.
 */
#include "bench/w1/w1_field.h"

namespace kz::w1 {

Vector3 obstacle(int i) {
    return {10.0f + static_cast<float>(i % 5) * 20.0f, 0.0f, 10.0f + static_cast<float>(i / 5) * 25.0f};
}

Vector3 waypoint(int j) {
    return {5.0f + static_cast<float>(j % 8) * 12.5f, 0.0f, 5.0f + static_cast<float>(j / 8) * 22.0f};
}

Vector3 pickup(int p) {
    return {7.0f + static_cast<float>(p % 10) * 9.5f, 0.0f, 12.0f + static_cast<float>(p / 10) * 19.0f};
}

// Agents past the last waypoint wrap round: agent 40 returns to waypoint 0, but 40 % 7 = 5 shifts
// it 1.5 along x from agent 0.
Vector3 agentStart(int k) {
    return waypoint(k % kWaypoints) + Vector3(static_cast<float>(k % 7) * 0.3f, 0.0f, 0.0f);
}

PolygonMesh gridPolygons() {
    PolygonMesh mesh;
    constexpr int kRow = kGridCells + 1;
    for (int iz = 0; iz < kRow; ++iz)
        for (int ix = 0; ix < kRow; ++ix)
            mesh.vertices.emplace_back(kGridCell * static_cast<float>(ix), 0.0f,
                                       kGridCell * static_cast<float>(iz));
    constexpr float kGrown = kObstacleHalfWidth + kAgentRadius;
    for (int cz = 0; cz < kGridCells; ++cz)
        for (int cx = 0; cx < kGridCells; ++cx) {
            const float x0 = kGridCell * static_cast<float>(cx);
            const float z0 = kGridCell * static_cast<float>(cz);
            bool blocked = false;
            // Obstacle 0 grows to 7.5..12.5 on x, which blocks the columns starting at 6, 8, 10
            // and 12.
            for (int i = 0; i < kObstacles && !blocked; ++i) {
                const Vector3 o = obstacle(i);
                // Open rectangles: touching a footprint's edge is not overlapping it.
                blocked = x0 < o.x + kGrown && x0 + kGridCell > o.x - kGrown && z0 < o.z + kGrown &&
                          z0 + kGridCell > o.z - kGrown;
            }
            if (blocked) continue;
            // Vertices under blocked cells stay in the array so that this formula holds; cell cx
            // 1, cz 2 gives 103, 104, 155, 154.
            const int a = cz * kRow + cx;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + kRow + 1, a + kRow});
            mesh.sizes.push_back(4);
        }
    return mesh;
}

}  // namespace kz::w1
