#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// The next point of a walker that must not go to `excluded` [a point index, or any value for none]: a
// uniform draw among the `count` points other than `excluded`. With no such point the walker keeps `current`,
// where a draw until the result differs would never end.
int drawWaypointExcept(int count, int excluded, int current);

// The waypoint a walker heads for: `points[index]`, or null after one warning (`problem` of `who`, whose
// class is `owner` in the message) when the index is outside the list or the point is gone.
const kz::GameObject* waypointAt(const std::vector<kz::Ref<kz::GameObject>>& points, int index,
                                 const kz::Component& who, WarnedOnce& warned, int problem,
                                 std::string_view owner);
