#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// The choice between the two endings, made once on the ending scene's first frame: the good one on the
// hard levels when the stored thirst is above half, the bad one otherwise. The ending seen is stored.
class Konzovka : public kz::Behaviour {
public:
    static constexpr int kDefaultLevel = 2;           // "sl" absent: the village's own default
    static constexpr int kGoodEndingLevel = 2;        // the lowest level that can end well
    static constexpr float kDefaultThirst = 1.0f;     // "zhazhda" absent
    static constexpr float kGoodEndingThirst = 0.5f;  // the good ending needs more than this

    kz::Ref<kz::GameObject> good;  // scene-set
    kz::Ref<kz::GameObject> bad;   // scene-set

    void start() override;
};
KZ_FIELDS(Konzovka, good, bad)
