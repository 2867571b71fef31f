/*
 * Loads the look sensitivity and the quality level when the panel starts and applies later
 * changes. start sets the frame rate, finds the controller if none is set, fills the slider and
 * sends the stored level through QualitySet, the path the level buttons take too. sensCamera
 * checks, stores and passes on a new sensitivity.
 */
#include "shell/settings.h"

#include <cmath>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/chek_far_cameras.h"
#include "shell/keys.h"
#include "shell/quality_labels.h"

void Settings::start() {
    kz::Application::setTargetFrameRate(kFrameRate);
    if (!controller) controller = gameObject().world().findObjectOfType<FirstPersonController>();
    warnUnsetLabels(gameObject(), "txtLights", txtLights);
    // Without notifying: the slider's handler would store the value shown before the player touched it.
    if (setCam)
        setCam->SetValueWithoutNotify(kz::Store::current().getFloat(Keys::kLookSensitivity, kDefaultLook));
    else
        kz::Log::warning("settings", "\"" + kz::World::pathOf(gameObject()) +
                                         "\": setCam is not set; the panel shows no look sensitivity");
    qualityIndex = kz::Store::current().getInt(Keys::kQuality, kDefaultQuality);
    QualitySet(qualityIndex);
}

void Settings::QualitySet(int ind) {
    chooseQuality(txtLights, ind);
    // chekQuality is given no level, so chooseQuality has to run before it.
    if (ChekFarCameras* check = ChekFarCameras::instance.get()) {
        check->chekQuality();
    } else if (!warnedNoFarCheck_) {
        // One warning per panel, however often a level is pressed.
        warnedNoFarCheck_ = true;
        kz::Log::warning("settings",
                         "\"" + kz::World::pathOf(gameObject()) +
                             "\": no ChekFarCameras in the scene; draw distances stay as they are");
    }
}

void Settings::sensCamera(float Look) {
    // A slider never sends one, but a script can; stored, it would break looking in every later scene.
    if (!std::isfinite(Look)) {
        kz::Log::warning("settings", "\"" + kz::World::pathOf(gameObject()) +
                                         "\": sensCamera ignores a look sensitivity that is not a number");
        return;
    }
    // lookSensSet takes no value, so the new one is put in the store before the call.
    kz::Store::current().setFloat(Keys::kLookSensitivity, Look);
    if (FirstPersonController* player = controller.get()) player->lookSensSet();
}
