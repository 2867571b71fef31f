#pragma once

#include "platform/assets/fields.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// Holds or releases the aggression bar when the player walks in (or voidAgr is called): it sets the
// controller's questProcess, never the quest board's own flag.
class dontAgressiveTrig : public TagTrigger {
public:
    bool dontAgressive = false;  // scene-set: the value questProcess takes

    dontAgressiveTrig();

    void voidAgr();

protected:
    void entered(kz::Collider& other) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(dontAgressiveTrig, dontAgressive)
KZ_OPS(dontAgressiveTrig, voidAgr)
