/*
 * Ties a drop-down to the shared input-type property and to a saver. Initialize runs first and
 * sets up the property and saver that the other methods need: it fills the options, loads the
 * stored type into the property, then shows the result and starts listening. From then on a picked
 * option goes through ChangeDropdownOption into the property and on to Save.
 */
#include "player/trevik/input_type_setup.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "player/trevik/player_prefs_saver.h"

namespace Trevik {

namespace {
constexpr const char* kInputTypeKey = "currentInputType";

const kz::EnumInfo& inputTypes() {
    // The null pointer is there only for its type, which selects the overload for InputType.
    return kzEnumInfo(static_cast<const InputType*>(nullptr));
}

// The input types in value order, which is the order of the options.
std::vector<std::pair<std::string, int>> inputTypesInOrder() {
    // A copy, so sorting leaves the shared enum table as it was.
    std::vector<std::pair<std::string, int>> members = inputTypes().values;
    std::sort(members.begin(), members.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    return members;
}
}  // namespace

void InputTypeSetup::Initialize(std::shared_ptr<InputTypeProperty> currentInputType,
                                const std::string& owner) {
    // Drops the listener of an earlier call, so initialising twice does not handle each choice
    // twice.
    Release();
    owner_ = owner;
    _saver = std::make_unique<PlayerPrefsSaver>("InputTypeSetup");
    _currentInputType = std::move(currentInputType);
    kz::Dropdown* dropdown = inputTypeDropdown.get();
    if (dropdown)
        FillDropdown(*dropdown);
    else
        kz::Log::warning(
            "Trevik", owner_ + ": inputTypeSetup.inputTypeDropdown is not set; no way to switch the input");
    // Comes before the drop-down is set, so that it shows the loaded type; this relies on the
    // saver calling back before Load returns.
    Load();
    if (!dropdown || !_currentInputType) return;
    // The options run 0, 1, ... in value order, so a type's value is its option.
    dropdown->SetValueWithoutNotify(static_cast<int>(_currentInputType->value()));
    dropdown->onValueChanged.AddListener(this, &InputTypeSetup::ChangeDropdownOption);
}

void InputTypeSetup::Release() {
    if (kz::Dropdown* dropdown = inputTypeDropdown.get())
        dropdown->onValueChanged.RemoveListener(this, &InputTypeSetup::ChangeDropdownOption);
}

void InputTypeSetup::FillDropdown(kz::Dropdown& dropdown) {
    // Old options would push the new ones off their indices, and an index is read as a place in
    // value order.
    dropdown.ClearOptions();
    std::vector<std::string> names;
    for (const auto& member : inputTypesInOrder()) names.push_back(member.first);
    dropdown.AddOptions(names);
}

void InputTypeSetup::Load() {
    if (!isSaveInputType || !_saver || !_currentInputType) return;
    _saver->Load<int>(kInputTypeKey, [this](int stored) {
        // A type this build does not know would leave a phone without its
        // settings button: keep the one the game started with.
        if (!inputTypes().nameOf(stored)) {
            kz::Log::warning("Trevik",
                             owner_ + ": the stored \"" + _saver->GetKey(kInputTypeKey) +
                                 "\" = " + std::to_string(stored) + " is no input type; kept " +
                                 *inputTypes().nameOf(static_cast<int>(_currentInputType->value())));
            return;
        }
        _currentInputType->set(static_cast<InputType>(stored));
    });
}

void InputTypeSetup::Save() {
    if (!isSaveInputType || !_saver || !_currentInputType) return;
    // The number is stored, not the name, so renumbering InputType would change what stored
    // choices mean.
    _saver->Save(kInputTypeKey, static_cast<int>(_currentInputType->value()));
}

void InputTypeSetup::ChangeDropdownOption(int index) {
    if (!_currentInputType) return;
    const auto members = inputTypesInOrder();
    if (index < 0 || index >= static_cast<int>(members.size())) {
        kz::Log::warning("Trevik",
                         owner_ + ": drop-down option " + std::to_string(index) + " is no input type");
        return;
    }
    // The option index is looked up in the same sorted list that filled the drop-down: option 1
    // gives KeyboardMouse. The property is set before Save, which reads it back.
    _currentInputType->set(static_cast<InputType>(members[static_cast<size_t>(index)].second));
    Save();
}

}  // namespace Trevik
