/*
 * Sets up the controller around one shared input type. A missing reference costs a warning and the
 * later steps still run, with a null tuner handed on when there is no input tuner.
 */
#include "player/trevik/trevik_bootstrap.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace Trevik {

void TrevikBootstrap::awake() {
    const auto warn = [this](const char* what) {
        kz::Log::warning("Trevik", "TrevikBootstrap on '" + gameObject().name + "': " + what);
    };
    InputType type;
    if (inputConfigData) {
        type = inputConfigData->GetCurrentInputType();
    } else {
        warn("inputConfigData is not set; choosing the input by the platform");
        type = InputConfig{}.GetCurrentInputType();
    }
    // Created before the Initialize calls, because the tuner and the settings must hold the same
    // object for a change made by one to reach the other.
    currentInputType_ = std::make_shared<InputTypeProperty>(type);
    PlayerInputTuner* tuner = playerInputTuner.get();
    if (tuner)
        tuner->Initialize(currentInputType_);
    else
        warn("playerInputTuner is not set; the controller gets no input");
    if (Player* p = player.get())
        p->Initialize(tuner);
    else
        warn("player is not set; nothing moves");
    // Last: the settings need both tuners and the shared type.
    if (Settings* panel = settings.get())
        panel->Initialize(tuner, settingsInputTuner.get(), currentInputType_);
    else
        warn("settings is not set; the controller has no settings panel");
}

}  // namespace Trevik
