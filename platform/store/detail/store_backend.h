#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/store.h"

namespace kz::detail {

using StoreEntries = std::vector<std::pair<std::string, StoreValue>>;

// One transaction's worth of changes: an optional wipe, then writes in order.
struct StoreChanges {
    struct Write {
        std::string_view key;
        // Null deletes the key.
        const StoreValue* value;
    };
    bool clearAll = false;
    std::vector<Write> writes;
};

// Where a Store makes its values durable.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // Applies every change or, on failure, none of them; then error says why.
    virtual bool commit(const StoreChanges& changes, std::string& error) = 0;
    // What warnings call this backend, e.g. its file path.
    virtual std::string name() const = 0;
};

}  // namespace kz::detail
