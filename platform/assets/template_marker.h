#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/core/component.h"

namespace kz {

// Marks the root of a template (a prototype kept hidden for Instantiate).
// Copies come out active as the template was written, without this marker.
class TemplateMarker final : public Component {
public:
    bool instanceActive = true;
    std::string source;  // "@name" for template files, the scene file otherwise
};
KZ_FIELDS(TemplateMarker, instanceActive, source)

}  // namespace kz
