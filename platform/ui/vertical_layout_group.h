#pragma once

#include "platform/assets/fields.h"
#include "platform/ui/layout_group.h"

namespace kz {

// A column: children from top to bottom (see LayoutGroup).
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};
KZ_FIELDS_BASE(VerticalLayoutGroup, LayoutGroup)

}  // namespace kz
