#pragma once

#include <string_view>

#include "platform/core/routine.h"
#include "platform/physics/collider.h"
#include "scene/tag_trigger.h"

// The base of a quest's one-shot pieces (dirt spots, grass patches, targets): the first entry of the tool's
// tag uses the piece and turns its box collider off, until the quest board arms it again. Dirt spots also
// hide themselves a moment later.
class QuestPieceTrigger : public TagTrigger {
public:
    static constexpr float kNoHide = -1.0f;

protected:
    QuestPieceTrigger(std::string_view tag, float hideDelay) : TagTrigger(tag), hideDelay_(hideDelay) {}
    // What the piece does when used, before its box collider goes off.
    virtual void used(kz::Collider& tool) = 0;

private:
    void entered(kz::Collider& other) final;
    kz::Routine hideLater();

    float hideDelay_;
    bool warnedNoBox_ = false;
};
