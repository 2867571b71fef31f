#pragma once

#include <string>
#include <string_view>

#include "platform/ads/simulated_ads.h"
#include "platform/core/game_object.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/text_graphic.h"

// What the series' tests share: fixtures load with reset globals and an empty store that a test fills
// before the first frame.
namespace challenge_test {

inline kz::SimWorld fixture(std::string_view name, uint64_t seed = 1) {
    return kz::SimWorld::load("tests/challenge/fixtures/" + std::string(name), seed);
}

// The text of the label on the object; "<no label>" when there is none, so a wrong path fails loudly.
inline std::string text(const kz::SimWorld& w, std::string_view path) {
    const kz::GameObject* go = w.find(path);
    const kz::TextGraphic* label = go ? go->getComponent<kz::TextGraphic>() : nullptr;
    return label ? label->text : "<no label>";
}

inline int interstitials(kz::SimWorld& w) {
    return w.world().service<kz::SimulatedAds>().shownCount(kz::AdKind::Interstitial);
}

// Calls an operation and fails the test when the object or operation is not there.
inline void call(kz::SimWorld& w, std::string_view path, std::string_view operation,
                 const kz::Value& arg = {}) {
    std::string error;
    if (!w.call(path, operation, arg, error)) ADD_FAILURE() << path << " " << operation << ": " << error;
}

}  // namespace challenge_test
