#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/ui/text_graphic.h"

namespace kz {

// Space kept free inside a rectangle's edges, in its own units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};
KZ_FIELDS(RectOffset, left, right, top, bottom)

// Places the active children with a RectTransform one after another along
// an axis inside its own rectangle (less the padding), in hierarchy order,
// on every layout pass (after the frame's updates, or on layout()). Inactive
// children take no space. Children keep their size unless the group
// controls it: along the flow they then share the room equally, across it
// they fill it. What is left over, or lacks, is split by childAlignment.
// The group takes over its children's anchors (upper left) and position.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0.0f;  // Between neighbours, in the group's units; may be negative (overlap)
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void awake() override;
    void start() override { layout(); }
    void lateUpdate() override { layout(); }
    // Places the children now.
    void layout();

protected:
    // 0 lays the children out left to right, 1 top to bottom.
    explicit LayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;
    bool warned_ = false;
};
KZ_FIELDS(LayoutGroup, padding, spacing, childAlignment, childControlWidth, childControlHeight)

}  // namespace kz
