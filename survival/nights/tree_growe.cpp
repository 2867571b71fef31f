/*
 * Shows one tree model picked at random, then enlarges the whole object through a chain of
 * treeGrow ticks. When growth ends, grown() turns true and the chosen model gets the tag that
 * opens it to chopping.
 */
#include "survival/nights/tree_growe.h"

#include "platform/core/random.h"
#include "shell/panel_helpers.h"
#include "survival/nights/night_checks.h"
#include "survival/nights/scale_growth.h"

void TreeGrowe::start() {
    if (trees.empty()) {
        nightsWarning(*this, "TreeGrowe has no tree models; it grows into nothing to chop");
    } else {
        rand = kz::Random::Range(0, static_cast<int>(trees.size()));
        for (size_t i = 0; i < trees.size(); ++i) setShown(trees[i], static_cast<int>(i) == rand);
    }
    startRoutine(treeGrow());
}

kz::Routine TreeGrowe::treeGrow() {
    co_await kz::wait(kGrowTick);
    if (growOneStep(transform(), target.x, shag)) {
        startRoutine(treeGrow());
        co_return;
    }
    grown_ = true;
    // With no models rand keeps whatever value it was set to, so it is checked before it is used
    // as an index.
    if (rand >= 0 && static_cast<size_t>(rand) < trees.size())
        if (kz::GameObject* model = trees[static_cast<size_t>(rand)].get()) model->setTag("Interactive");
}
