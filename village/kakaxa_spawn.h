#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// Lays droppings at a marker, one every timeInterval seconds, until maxValue are made (at least one).
class kakaxaSpawn : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> kaka;   // scene-set: the dropping's template
    kz::Ref<kz::GameObject> point;  // scene-set: where, and turned how, each copy lies
    float timeInterval = 0.0f;      // scene-set: seconds of scaled time before each copy
    int maxValue = 0;               // scene-set: copies to make
    int x = 0;                      // copies made

    void start() override;

private:
    kz::Routine spawn();

    WarnedOnce warned_;
};
KZ_FIELDS(kakaxaSpawn, kaka, point, timeInterval, maxValue, x)
