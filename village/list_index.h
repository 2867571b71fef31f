#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/ref.h"

// Whether an index computed from scene data names an entry of the list.
template <class T>
bool inList(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// The object at an index computed from scene data; null when the index is outside the list or the entry
// is empty.
template <class T>
T* entryAt(const std::vector<kz::Ref<T>>& list, int index) {
    return inList(list, index) ? list[static_cast<size_t>(index)].get() : nullptr;
}
