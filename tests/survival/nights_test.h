#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads/simulated_ads.h"
#include "platform/core/game_object.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text_graphic.h"
#include "tests/player/scene_test.h"

// What the nights tests share: a fixture loads with reset globals and an empty store, which a test may fill
// (and whose components it may set) before the first frame.
namespace nights_test {

inline kz::SimWorld fixture(std::string_view name, uint64_t seed = 1) {
    return kz::SimWorld::load("tests/survival/fixtures/" + std::string(name), seed);
}

template <class T>
T& part(const kz::SimWorld& w, std::string_view path) {
    return kz::test::componentAt<T>(w, path);
}

// The label's text; "<no label>" when there is none, so a wrong path fails loudly.
inline std::string text(const kz::SimWorld& w, std::string_view path) {
    const kz::GameObject* go = w.find(path);
    const kz::TextGraphic* label = go ? go->getComponent<kz::TextGraphic>() : nullptr;
    return label ? label->text : "<no label>";
}

inline float fill(const kz::SimWorld& w, std::string_view path) {
    return part<kz::Image>(w, path).fillAmount();
}

inline int interstitials(kz::SimWorld& w) {
    return w.world().service<kz::SimulatedAds>().shownCount(kz::AdKind::Interstitial);
}

// Shown objects carrying the tag.
inline size_t tagged(kz::SimWorld& w, std::string_view tag) {
    return w.world().findGameObjectsWithTag(tag).size();
}

}  // namespace nights_test
