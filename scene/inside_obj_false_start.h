#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

// Hides its objects 1.5 s (scaled time) after the scene starts: props that
// only dress the opening moment.
class InsideObjFalseStart : public kz::Behaviour {
public:
    static constexpr float kDelay = 1.5f;
    std::vector<kz::Ref<kz::GameObject>> objects;

    void start() override;

private:
    kz::Routine hideLater();
};
KZ_FIELDS(InsideObjFalseStart, objects)
