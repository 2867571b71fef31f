#pragma once

#include <filesystem>
#include <map>

#include "platform/core/globals.h"

namespace kz {

// The assets of one kind loaded so far, by file; each is read once per run.
// resetGlobals empties it, so a fresh run sees the files as they are now.
template <class T>
std::map<std::filesystem::path, T>& assetCache() {
    static std::map<std::filesystem::path, T> cache;
    [[maybe_unused]] static const bool registered = registerGlobalReset([] { assetCache<T>().clear(); });
    return cache;
}

}  // namespace kz
