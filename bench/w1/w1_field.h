#pragma once

#include <vector>

#include "platform/core/vector3.h"

namespace kz::w1 {

// W1's field: 100 x 100 with box obstacles, waypoints, pickups and the player point.
constexpr float kFieldSize = 100.0f;
constexpr int kObstacles = 20;
constexpr float kObstacleHalfWidth = 2.0f;
constexpr float kObstacleHeight = 2.0f;
constexpr int kWaypoints = 40;
constexpr int kPickups = 50;
constexpr float kPickupRadius = 0.5f;
constexpr float kAgentRadius = 0.5f;
constexpr Vector3 kPlayerPoint{50.0f, 0.0f, 50.0f};

// The grid navigation mesh: 50 x 50 cells of 2 x 2.
constexpr int kGridCells = 50;
constexpr float kGridCell = 2.0f;
constexpr int kGridPolygons = 2220;

// Centre of obstacle i [0, kObstacles) on the floor.
Vector3 obstacle(int i);
Vector3 waypoint(int j);
Vector3 pickup(int p);
// Where agent k starts.
Vector3 agentStart(int k);

// Convex polygons in the form NavMeshBuilder::FromPolygons takes.
struct PolygonMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<int> sizes;
};

// The grid's quads: every cell whose open rectangle misses each obstacle
// footprint grown by the agent radius.
PolygonMesh gridPolygons();

}  // namespace kz::w1
