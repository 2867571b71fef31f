#pragma once

#include "platform/core/transform.h"

// One growth step of a plant that grows by scale: below `target` (its x compared) every axis grows by
// `step` and true is returned; at the target, or with a step that would never reach it (0 or less),
// false: the plant is grown.
bool growOneStep(kz::Transform& plant, float target, float step);
