/*
 * Maps a typed setting to the matching call of the current store and reads it back under the same
 * suffixed key.
 */
#include "player/trevik/player_prefs_saver.h"

#include <variant>

namespace Trevik {

void PlayerPrefsSaver::write(std::string_view key, const kz::StoreValue& value) {
    kz::Store& store = kz::Store::current();
    const std::string storeKey = GetKey(key);
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Chosen at compile time for each alternative of the variant. Whatever is neither
            // int32_t nor float goes to setString, so a new alternative must fit that call or get
            // its own branch.
            if constexpr (std::is_same_v<V, int32_t>)
                store.setInt(storeKey, v);
            else if constexpr (std::is_same_v<V, float>)
                store.setFloat(storeKey, v);
            else
                store.setString(storeKey, v);
        },
        value);
    store.save();
}

std::optional<kz::StoreValue> PlayerPrefsSaver::read(std::string_view key) const {
    return kz::Store::current().value(GetKey(key));
}

}  // namespace Trevik
