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
    currentInputType_ = std::make_shared<InputTypeProperty>(type);
    if (PlayerInputTuner* tuner = playerInputTuner.get())
        tuner->Initialize(currentInputType_);
    else
        warn("playerInputTuner is not set; the controller gets no input");
    if (Player* p = player.get())
        p->Initialize(playerInputTuner.get());
    else
        warn("player is not set; nothing moves");
}

}  // namespace Trevik
