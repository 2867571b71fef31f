#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "player/first_person_controller.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// Stops the player where they stand when they walk in (a cut-scene's start).
class stopControlTrig : public TagTrigger {
public:
    kz::Ref<FirstPersonController> controller;  // scene-set

    stopControlTrig();

protected:
    void entered(kz::Collider& other) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(stopControlTrig, controller)
