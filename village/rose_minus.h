#pragma once

#include "platform/assets/fields.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// The hand-over place of the roses, a trigger volume: the player's "Player1" collider walking in hands every
// rose over (the rose slot empties, and leaves the hand if it was held) and marks the rose task done.
class roseMinus : public TagTrigger {
public:
    roseMinus();

protected:
    void entered(kz::Collider& other) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(roseMinus)
