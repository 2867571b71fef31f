#include "platform/store/detail/store_file_system.h"

#include "platform/core/globals.h"

namespace kz::detail {

namespace {

// SQLite finds out by itself when the operating system refuses a write.
constexpr StoreFileSystem kOperatingSystem = {
    [](const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec) {
        std::filesystem::rename(from, to, ec);
    },
    [](const std::filesystem::path&) { return false; },
};

StoreFileSystem gInUse = kOperatingSystem;
const bool kInUseReset = registerGlobalReset([] { gInUse = kOperatingSystem; });

}  // namespace

StoreFileSystem& storeFileSystem() {
    return gInUse;
}

}  // namespace kz::detail
