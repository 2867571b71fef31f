/*
 * Builds a small object tree and asks which outline, if any, applies to each part. The lookup
 * finds the closest running outline at or above an object, and gives null when there is none or
 * the object is hidden; a flag in the render system tells whether the world has outlines at all.
 * Switching off is checked at once, switching on only after a world step. The last test loads
 * scene text instead and checks how a bad width is reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/scene_loader.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/mesh_outline.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace kz {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A crate with a lid under it and a handle under the lid, a barrel beside it.
class MeshOutlineTest : public testing::Test {
protected:
    void SetUp() override {
        // Runs before any object exists, so that global state left by an earlier test does not
        // reach this one.
        resetGlobals();
        crate = &shape("Crate", nullptr);
        lid = &shape("Lid", &crate->transform());
        handle = &shape("Handle", &lid->transform());
        barrel = &shape("Barrel", nullptr);
        outline = crate->addComponent<MeshOutline>();
        // One frame lets the new outline start running; the tests query it straight after SetUp.
        world.step(kDt);
    }
    GameObject& shape(const char* name, Transform* parent) {
        GameObject& go = world.createObject(name, parent);
        go.addComponent<MeshRenderer>();
        return go;
    }
    bool hasOutlines() { return world.service<RenderSystem>().hasOutlines(); }

    World world;
    GameObject *crate = nullptr, *lid = nullptr, *handle = nullptr, *barrel = nullptr;
    MeshOutline* outline = nullptr;
};

TEST_F(MeshOutlineTest, OutlinesItsObjectAndEverythingUnderIt) {
    EXPECT_EQ(MeshOutline::of(*crate), outline);
    EXPECT_EQ(MeshOutline::of(*lid), outline);
    EXPECT_EQ(MeshOutline::of(*handle), outline);
    EXPECT_EQ(MeshOutline::of(*barrel), nullptr);
    EXPECT_TRUE(hasOutlines());
}

TEST_F(MeshOutlineTest, ADisabledOrHiddenOutlineOutlinesNothingUntilItRunsAgain) {
    outline->setEnabled(false);
    EXPECT_EQ(MeshOutline::of(*handle), nullptr) << "at once";
    EXPECT_FALSE(hasOutlines());
    outline->setEnabled(true);
    world.step(kDt);
    EXPECT_EQ(MeshOutline::of(*handle), outline);

    crate->setActive(false);
    EXPECT_EQ(MeshOutline::of(*crate), nullptr);
    EXPECT_EQ(MeshOutline::of(*lid), nullptr);
    EXPECT_FALSE(hasOutlines());
    crate->setActive(true);
    world.step(kDt);
    EXPECT_EQ(MeshOutline::of(*lid), outline);

    // A hidden part is not drawn, so it is not outlined either; the rest still is.
    lid->setActive(false);
    EXPECT_EQ(MeshOutline::of(*handle), nullptr);
    EXPECT_EQ(MeshOutline::of(*crate), outline);
}

TEST_F(MeshOutlineTest, TheNearestRunningOutlineWins) {
    // Sits between the crate's outline and the handle, so the way up from the handle meets it
    // first, while the crate above it is unaffected.
    MeshOutline* inner = lid->addComponent<MeshOutline>();
    inner->color = Color::red();
    world.step(kDt);
    EXPECT_EQ(MeshOutline::of(*crate), outline);
    EXPECT_EQ(MeshOutline::of(*lid), inner);
    EXPECT_EQ(MeshOutline::of(*handle), inner);
    inner->setEnabled(false);
    EXPECT_EQ(MeshOutline::of(*handle), outline) << "a stopped one lets the one above show";
    // The inner outline is still disabled here, so once this one is gone after the step nothing is
    // left to apply.
    Destroy(outline);
    world.step(kDt);
    EXPECT_EQ(MeshOutline::of(*handle), nullptr);
    EXPECT_FALSE(hasOutlines());
}

TEST_F(MeshOutlineTest, AWidthSetBelowZeroDrawsNothing) {
    // Code can assign a negative width, unlike scene text; drawnWidth turns it into 0 and passes
    // 4.5 through unchanged.
    outline->width = -2.0f;
    EXPECT_EQ(outline->drawnWidth(), 0.0f);
    outline->width = 4.5f;
    EXPECT_EQ(outline->drawnWidth(), 4.5f);
}

TEST(MeshOutlineFields, ASceneWithANegativeWidthFailsToLoadNamingTheField) {
    struct Case {
        const char* width;
        bool ok;
    };
    for (const Case& c : {Case{"-1", false}, Case{"0", true}, Case{"6", true}}) {
        resetGlobals();
        LogCapture quiet;
        World world;
        SceneLoader loader(world, "assets/templates");
        const std::string json =
            R"({"objects": [{"id": "door", "components": [{"type": "MeshOutline", "fields": )"
            R"({"color": [0, 1, 0, 1], "width": )" +
            std::string(c.width) + "}}]}]}";
        const LoadedScene scene = loader.loadText(json, "yard.json");
        if (c.ok) {
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty error list.
            EXPECT_TRUE(scene.ok()) << c.width << ": " << scene.errors.front().format();
            continue;
        }
        ASSERT_EQ(scene.errors.size(), 1u) << c.width;
        EXPECT_EQ(scene.errors[0].file, "yard.json");
        EXPECT_EQ(scene.errors[0].objectId, "door");
        EXPECT_EQ(scene.errors[0].field, "MeshOutline.width");
    }
}

}  // namespace
}  // namespace kz
