/*
 * Waits kHarmlessTime after start() and then enables the BoxCollider on its own object, or warns
 * when it finds none.
 */
#include "survival/pie/snowman_start.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace {
enum Problem { kNoBox };
}  // namespace

void SnowmanStart::start() {
    startRoutine(switchOn());
}

kz::Routine SnowmanStart::switchOn() {
    co_await kz::wait(kHarmlessTime);
    if (kz::BoxCollider* box = gameObject().getComponent<kz::BoxCollider>())
        box->setEnabled(true);
    else
        warned_.warn(*this, kNoBox, "SnowmanStart finds no BoxCollider on its object to switch on");
}
