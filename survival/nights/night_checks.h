#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/core/component.h"

// One scene-set reference a nights component checks on its first frame.
struct SceneRef {
    const char* name;
    bool set;
};

// A scene problem of a nights component: "\"Path/To/Object\": <message>", under the tag "nights".
void nightsWarning(const kz::Component& who, std::string_view message);

// One warning naming every reference of `refs` the scene left empty ("Type has no a, b; ..."), so a
// half-wired object says at once which steps it will skip. Nothing when all are set.
void warnUnset(const kz::Component& who, std::string_view type, std::initializer_list<SceneRef> refs);
