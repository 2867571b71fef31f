#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "player/trevik/i_saver.h"

namespace Trevik {

// Keeps settings in the game's store, each under its local name followed by
// the owner's suffix ("sensivitySlider" + "SensivitySetup"). Every save is
// written to disk at once, so a setting survives a crash right after it moves.
class PlayerPrefsSaver final : public ISaver {
public:
    explicit PlayerPrefsSaver(std::string globalSaveKey) : _globalSaveKey(std::move(globalSaveKey)) {}

    std::string GetKey(std::string_view localKey) const override {
        return std::string(localKey) + _globalSaveKey;
    }

protected:
    void write(std::string_view key, const kz::StoreValue& value) override;
    std::optional<kz::StoreValue> read(std::string_view key) const override;

private:
    std::string _globalSaveKey;
};

}  // namespace Trevik
