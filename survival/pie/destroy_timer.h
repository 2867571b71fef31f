#pragma once

#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Removes its object `timer` seconds after its first frame (thrown pies that missed).
class destroyTimer : public kz::Behaviour {
public:
    float timer = 5.0f;  // scene-set: seconds of scaled time [Limit: >= 0]

    static void checkFields(const destroyTimer& timed, kz::LoadContext& ctx);
    void start() override;

private:
    kz::Routine destroyLater();
};
KZ_FIELDS(destroyTimer, timer)
KZ_VALIDATE(destroyTimer, destroyTimer::checkFields)
