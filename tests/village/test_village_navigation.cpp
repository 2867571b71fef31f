/*
 * Checks the village's navigation mesh in two directions: the spots under buildings and props must
 * have no mesh close by, and the player's start must have a complete path to the chore marks and
 * waypoints. Both tests read positions from the loaded scene objects rather than from fixed
 * numbers, so when an object is moved in the scene, the tested point moves with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/transform.h"
#include "platform/nav/nav_mesh.h"
#include "tests/player/scene_test.h"

namespace {

// The village's navigation mesh: the chores' and doors' buildings and props are
// walked around, and the streets the player and the pursuers take stay joined.
class VillageNavigation : public kz::test::SceneTest {
protected:
    VillageNavigation() : SceneTest("assets/scenes/village.json", 0) {}

    // Drops the height, so an object hung or set above the ground is tested at the spot below it.
    kz::Vector3 ground(const std::string& path) {
        kz::Vector3 at = object(path).transform().position();
        at.y = 0.0f;
        return at;
    }
};

TEST_F(VillageNavigation, TheChoresAndDoorsStructuresAreOffTheMesh) {
    for (const char* path :
         {"Kitchen/Bucket", "Kitchen/Trough", "Kitchen/Table", "Kitchen/Oven", "Chores/WellWinch",
          "Chores/ChoppingBlock", "Chores/KuzdraBowl", "Doors/Pantry/Back", "Doors/Pantry/FrontL", "Doors/Barn/Left",
          "Doors/Barn/FrontR", "Doors/Cellar/Right", "Doors/PowerHut/Back", "Doors/PowerHut/FrontL",
          "KeysAndDeer/DeerFence", "KeysAndDeer/Orchard/Fence", "KeysAndDeer/Orchard/Tree0", "Kitchen/Lamp",
          "VareAndDidovi/VarePorch", "VareAndDidovi/Didovi"}) {
        kz::NavMeshHit hit;
        EXPECT_FALSE(kz::NavMesh::SamplePosition(ground(path), hit, 0.3f)) << path << " at " << hit.position.x
                                                                             << ", " << hit.position.z;
    }
}

TEST_F(VillageNavigation, ThePlayersStartReachesEveryChoreMarkAndPursuersWaypoint) {
    const kz::Vector3 start = ground("Player");
    for (const char* group : {"ChoreMarks", "KuzdraRoute", "VareRoute"}) {
        const kz::Transform& marks = object(group).transform();
        // An empty group would skip the loop and pass without testing a single path.
        ASSERT_GT(marks.childCount(), 0) << group;
        for (int i = 0; i < marks.childCount(); ++i) {
            const kz::Transform& mark = *marks.getChild(i);
            // Inside the power hut: the player punches its door, no pursuer goes in.
            if (mark.gameObject().name == "PowerDoor") continue;
            kz::Vector3 to = mark.position();
            to.y = 0.0f;
            kz::NavMeshPath path;
            // A path can be found and still end short of the mark, so its status is checked as
            // well.
            ASSERT_TRUE(kz::NavMesh::CalculatePath(start, to, path)) << group << "/" << mark.gameObject().name;
            EXPECT_EQ(path.status, kz::NavMeshPathStatus::PathComplete) << group << "/" << mark.gameObject().name;
        }
    }
}

}  // namespace
