#pragma once

#include <memory>
#include <string>

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/dropdown.h"
#include "player/trevik/i_saver.h"
#include "player/trevik/player_input_tuner.h"

namespace Trevik {

// The input-type drop-down of the settings panel: it lists every input type,
// shows the shared one and writes a choice to it, which switches the player's
// and the settings' sources together. With isSaveInputType the choice is
// stored and applied again at the next start.
struct InputTypeSetup {
    kz::Ref<kz::Dropdown> inputTypeDropdown;
    bool isSaveInputType = false;

    // `owner` names the holder in warnings; an unset drop-down is skipped
    // with one warning, and the stored type still applies.
    void Initialize(std::shared_ptr<InputTypeProperty> currentInputType, const std::string& owner);
    // Stops following the drop-down (the holder goes before it).
    void Release();
    // One option per input type, in value order, named as the type.
    static void FillDropdown(kz::Dropdown& dropdown);
    void Load();
    void Save();
    void ChangeDropdownOption(int index);

private:
    std::shared_ptr<InputTypeProperty> _currentInputType;
    std::unique_ptr<ISaver> _saver;
    std::string owner_;
};
KZ_FIELDS(InputTypeSetup, inputTypeDropdown, isSaveInputType)

}  // namespace Trevik
