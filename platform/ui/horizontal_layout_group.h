#pragma once

#include "platform/assets/fields.h"
#include "platform/ui/layout_group.h"

namespace kz {

// A row: children from left to right (see LayoutGroup).
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};
KZ_FIELDS_BASE(HorizontalLayoutGroup, LayoutGroup)

}  // namespace kz
