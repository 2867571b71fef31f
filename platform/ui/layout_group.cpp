/*
 * Lays out children in two passes over the same list. The first settles every size and their sum,
 * because alignment needs the total before the first child can be placed; the second walks along
 * the axis and writes anchors, size and position. Both work on a main and a cross index, so one
 * body serves rows and columns.
 */
#include "platform/ui/layout_group.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace kz {

namespace {

// How far along the free room an alignment puts the children: 0 at the
// start (left, top), 1 at the end (right, bottom).
Vector2 alignmentFraction(TextAnchor anchor) {
    // Reads the anchor as a row-by-row index, three to a row: 5 gives column 2 and row 1, so (1,
    // 0.5).
    const int index = static_cast<int>(anchor);
    return {0.5f * static_cast<float>(index % 3), 0.5f * static_cast<float>(index / 3)};
}

// One NaN or infinity here would spread through the sums to every child's position.
void keepFinite(const LayoutGroup& group, const char* field, float& value) {
    if (std::isfinite(value)) return;
    Log::error("ui", "\"" + World::pathOf(group.gameObject()) + "\": " + field + " must be a number; using 0");
    value = 0.0f;
}

}  // namespace

void LayoutGroup::awake() {
    keepFinite(*this, "LayoutGroup.spacing", spacing);
    keepFinite(*this, "LayoutGroup.padding.left", padding.left);
    keepFinite(*this, "LayoutGroup.padding.right", padding.right);
    keepFinite(*this, "LayoutGroup.padding.top", padding.top);
    keepFinite(*this, "LayoutGroup.padding.bottom", padding.bottom);
}

void LayoutGroup::layout() {
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    if (!own) {
        // layout() runs on every lateUpdate, so the flag keeps this to one warning per group.
        if (!warned_)
            Log::warning("ui", "\"" + World::pathOf(gameObject()) + "\": LayoutGroup needs a RectTransform; not laying out");
        warned_ = true;
        return;
    }
    const RectPlacement placement = own->placement();
    std::vector<RectTransform*> children;
    for (const Transform* t : gameObject().transform().children())
        if (t->gameObject().activeSelf())
            if (auto* rt = t->gameObject().getComponent<RectTransform>()) children.push_back(rt);
    if (children.empty()) return;

    // Flow coordinates: x from the inner left edge rightwards, y from the inner top edge downwards.
    const Vector2 inner(std::fmax(0.0f, placement.rect.width - padding.left - padding.right),
                        std::fmax(0.0f, placement.rect.height - padding.top - padding.bottom));
    const int main = axis_;
    const int cross = 1 - axis_;
    const bool controls[2] = {childControlWidth, childControlHeight};
    const float count = static_cast<float>(children.size());
    const float gaps = spacing * (count - 1.0f);

    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    float total = gaps;
    for (const RectTransform* child : children) {
        // Measured with the anchors the child has now. The second pass makes them a single point
        // and stores this size in sizeDelta, so later passes start from it.
        Vector2 size = child->placeIn(placement, Vector2::one()).rect.size();
        // With 330 of room, 4 children and spacing 10, the gaps take 30 and each child gets 75.
        if (controls[main]) size[main] = std::fmax(0.0f, (inner[main] - gaps) / count);
        if (controls[cross]) size[cross] = inner[cross];
        total += size[main];
        sizes.push_back(size);
    }

    const Vector2 align = alignmentFraction(childAlignment);
    const Vector2 start(padding.left, padding.top);
    // The free room may be negative: 100 of room for a total of 140, centred, starts the flow 20
    // before the inner edge.
    float along = start[main] + (inner[main] - total) * align[main];
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Vector2 size = sizes[i];
        Vector2 corner;  // The child's upper-left corner in flow coordinates
        corner[main] = along;
        corner[cross] = start[cross] + (inner[cross] - size[cross]) * align[cross];
        along += size[main] + spacing;
        child.anchorMin = child.anchorMax = {0.0f, 1.0f};
        child.sizeDelta = size;
        // Flow y runs down and anchored y up, hence the minus. Corner (10, 20), size (100, 40) and
        // a centre pivot give (60, -40).
        child.anchoredPosition = {corner.x + child.pivot.x * size.x, -(corner.y + (1.0f - child.pivot.y) * size.y)};
    }
}

}  // namespace kz
