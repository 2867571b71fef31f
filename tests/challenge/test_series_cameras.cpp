#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/sim/sim_world.h"

namespace kz {
namespace {

// The quests of the series in which the player's figure plays; honeycomb (2)
// and tug of war (3) are watched from a fixed camera with no figure.
constexpr int kQuestsWithAPlayer[] = {1, 4, 5, 6, 7, 8};
// The window's shapes the game must read in: landscape and a phone held upright.
constexpr float kAspects[] = {1280.0f / 720.0f, 720.0f / 1280.0f};
// A quest's opening, before the player has touched anything.
constexpr int kOpeningFrames = 60;

class SeriesCameras : public testing::TestWithParam<int> {};

// The player's chest, which must be in the picture with nothing in front of it.
Vector3 chestOf(const GameObject& player) {
    return player.transform().position() + Vector3(0.0f, 1.0f, 0.0f);
}

// Nothing but the player's own colliders (or nothing at all) stands on the line from the camera to `point`.
bool clearLine(const Camera& camera, const GameObject& player, const Vector3& point) {
    const Vector3 eye = camera.transform().position();
    RaycastHit hit;
    if (!Physics::Raycast(eye, point - eye, hit, (point - eye).magnitude())) return true;
    return hit.transform()->isChildOf(player.transform());
}

TEST_P(SeriesCameras, EveryQuestOpensWithThePlayerInViewAndNothingInFront) {
    const int quest = GetParam();
    SimWorld w = SimWorld::load("assets/scenes/series.json", 3);
    ASSERT_TRUE(w.ok()) << w.errors();
    w.store().setInt("save", quest);
    w.store().setInt("sl", 1);
    const std::string root = "Quest" + std::to_string(quest);
    w.step();  // The quest is shown on the first frame; its camera first draws on the next
    ASSERT_TRUE(w.active(root));
    const GameObject* player = w.find(root + "/Player");
    ASSERT_NE(player, nullptr);
    for (int frame = 2; frame < 2 + kOpeningFrames; ++frame) {
        w.step();
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(camera->gameObject().transform().isChildOf(w.find(root)->transform()));
        const Vector3 chest = chestOf(*player);
        for (const float aspect : kAspects) {
            const Vector3 v = camera->WorldToViewportPoint(chest, aspect);
            ASSERT_TRUE(v.z > camera->nearClipPlane && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)
                << "quest " << quest << " frame " << frame << " aspect " << aspect << ": the chest is at ("
                << v.x << ", " << v.y << ", " << v.z << ") of the view";
        }
        ASSERT_TRUE(clearLine(*camera, *player, chest)) << "quest " << quest << " frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Quests, SeriesCameras, testing::ValuesIn(kQuestsWithAPlayer),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Quest" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace kz
