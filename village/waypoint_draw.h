#pragma once

// The next point of a walker that must not go to `excluded` [a point index, or any value for none]: a
// uniform draw among the `count` points other than `excluded`. With no such point the walker keeps `current`,
// where a draw until the result differs would never end.
int drawWaypointExcept(int count, int excluded, int current);
