#pragma once

#include <cstddef>
#include <vector>

// Whether an index computed from scene data names an entry of the list.
template <class T>
bool inList(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
