/*
 * Builds textures from JSON descriptions and checks single pixels, then follows textures by name
 * into materials and sprites. A description either paints a pattern or adds its problems to a list
 * of errors, and the tests read both sides. Lookup by name has a fallback: a valid name without a
 * file yields a generated checker and a log line, while a path containing \"..\" is refused. The
 * scene test checks that such a refusal surfaces as a load error naming the field.
 */
#include <gtest/gtest.h>

#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"

namespace kz {
namespace {

// Problems in the description are added to errors, which the caller may share between calls; text
// that is not JSON at all fails the running test instead.
Texture fromJson(std::string_view json, std::vector<std::string>& errors) {
    Value v;
    std::string error;
    EXPECT_TRUE(Value::parseJson(json, v, error)) << error;
    Texture t;
    Texture::fromJson(v, "test", t, errors);
    return t;
}

TEST(Texture, PatternsPaintTheirCellsInTheirColours) {
    std::vector<std::string> errors;
    const Texture checker = fromJson(
        R"({"pattern": "checker", "width": 4, "height": 4, "cells": 2, "colors": ["#ff0000", "#0000ff"]})",
        errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(checker.GetPixel(0, 0), Color32(255, 0, 0, 255));
    // Two cells across 4 pixels make each cell 2 wide, so x = 2 is the first pixel of the second
    // cell; moving one cell along y as well brings back the first colour.
    EXPECT_EQ(checker.GetPixel(2, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(checker.GetPixel(2, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(checker.GetPixel(-1, 0), checker.GetPixel(3, 0)) << "coordinates wrap";

    const Texture stripes = fromJson(
        R"({"pattern": "stripes", "direction": "vertical", "width": 4, "height": 1, "cells": 4, "colors": [[1, 1, 1], [0, 0, 0]]})",
        errors);
    EXPECT_EQ(stripes.GetPixel(0, 0), Color32(255, 255, 255, 255));
    EXPECT_EQ(stripes.GetPixel(1, 0), Color32(0, 0, 0, 255));

    const Texture solid =
        fromJson(R"({"pattern": "solid", "width": 2, "height": 2, "colors": ["#10203040"]})", errors);
    EXPECT_EQ(solid.GetPixel(1, 1), Color32(0x10, 0x20, 0x30, 0x40));
    // The same list went through all three calls, so this covers the stripes and the solid texture
    // too.
    EXPECT_TRUE(errors.empty());
}

TEST(Texture, ADiscIsTheFirstColourInsideAndTheSecondOutsideWithASoftRim) {
    std::vector<std::string> errors;
    // Both colours are white and differ only in alpha, so alpha alone tells how far the first
    // colour covers a pixel.
    const Texture disc = fromJson(
        R"({"pattern": "disc", "width": 32, "height": 32, "colors": ["#ffffffff", "#ffffff00"]})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(disc.GetPixel(16, 16).a, 255) << "centre";
    EXPECT_EQ(disc.GetPixel(0, 0).a, 0) << "corner";
    EXPECT_EQ(disc.GetPixel(16, 1).a, 255) << "just inside the edge's middle";
    const uint8_t rim = disc.GetPixel(16, 0).a;
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 255) << "the rim blends";
    // Columns 5 and 26 mirror each other, since 5 + 26 = 31, the last column.
    EXPECT_EQ(disc.GetPixel(5, 16), disc.GetPixel(26, 16)) << "symmetric";
}

TEST(Texture, NoiseIsTheSameEveryTime) {
    std::vector<std::string> errors;
    const std::string json = R"({"pattern": "noise", "width": 8, "height": 8, "seed": 3})";
    EXPECT_EQ(fromJson(json, errors).pixels(), fromJson(json, errors).pixels());
}

TEST(Texture, ABadDescriptionNamesEachProblem) {
    std::vector<std::string> errors;
    // Four separate faults in one description: reading must go on after the first for all of them
    // to be named.
    fromJson(R"({"pattern": "plaid", "width": 0, "colors": ["red"], "shade": 1})", errors);
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    for (const char* part :
         {"pattern: expected", "width: expected a whole number from 1", "colors[0]", "shade: unknown key"})
        EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;
}

TEST(Texture, ANameWithNoFileGetsAGeneratedCheckerOfItsOwn) {
    LogCapture log;
    std::string error;
    const Texture a = Texture::get("skins/not_drawn_yet", error);
    const Texture b = Texture::get("skins/other_not_drawn", error);
    ASSERT_TRUE(a) << error;
    EXPECT_TRUE(a.generated());
    EXPECT_EQ(a.name(), "skins/not_drawn_yet");
    EXPECT_NE(a.GetPixel(0, 0), b.GetPixel(0, 0)) << "different names look different";
    EXPECT_TRUE(Texture::get("skins/not_drawn_yet", error) == a) << "made once";
    EXPECT_TRUE(log.contains("using a generated checker"));
    // A path that climbs upwards gets no texture at all, not even the generated checker.
    EXPECT_FALSE(Texture::get("../../etc/passwd", error));
}

TEST(Texture, MaterialsAndSpritesNameTexturesInScenes) {
    LogCapture quiet;
    World world;
    SceneLoader loader(world, "assets/templates");
    LoadedScene scene = loader.loadText(R"({"objects": [{"id": "box", "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Capsule",
          "materials": [{"color": [1, 0, 0], "mainTexture": "skin0", "mainTextureScale": [2, 2]}]}}]}]})",
                                        "skins.json");
    ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
    auto* renderer = scene.roots.front()->getComponent<MeshRenderer>();
    EXPECT_EQ(renderer->primitive, PrimitiveType::Capsule);
    EXPECT_EQ(renderer->material().mainTexture.name(), "skin0");
    EXPECT_EQ(renderer->material().color, Color::red());

    LoadedScene bad = loader.loadText(R"({"objects": [{"id": "box", "components": [
        {"type": "MeshRenderer", "fields": {"materials": [{"mainTexture": "a/../b"}]}}]}]})",
                                      "bad.json");
    ASSERT_EQ(bad.errors.size(), 1u);
    // The path in the message carries the array index, so a scene with several materials shows
    // which one is wrong.
    EXPECT_NE(bad.errors.front().format().find("MeshRenderer.materials[0].mainTexture"), std::string::npos)
        << bad.errors.front().format();

    std::string error;
    const Sprite sprite = Sprite::get("skin0", error);
    EXPECT_EQ(sprite.rect(), Vector4(0.0f, 0.0f, 64.0f, 64.0f));
    EXPECT_EQ(sprite.pivot(), Vector2(0.5f, 0.5f));
}

}  // namespace
}  // namespace kz
