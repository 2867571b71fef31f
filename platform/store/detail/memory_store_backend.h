#pragma once

#include "platform/store/detail/store_backend.h"

namespace kz::detail {

// Keeps nothing: the store's own map is the only copy, gone with the process.
class MemoryStoreBackend final : public StoreBackend {
public:
    bool commit(const StoreChanges&, std::string&) override { return true; }
    std::string name() const override { return "memory"; }
};

}  // namespace kz::detail
