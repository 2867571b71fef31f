#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "village/chore.h"

// The dough trough. Stocked with one item of each dough ingredient, a first
// use starts the kneading; ten more uses, each at least kKneadPause apart,
// fill the bar and put a fresh dough on the shaping table.
class TestoMes : public Chore {
public:
    static inline kz::Ref<TestoMes> instance;
    static constexpr int kFirstIngredientSlot = 0;
    static constexpr int kSecondIngredientSlot = 8;
    static constexpr int kKneads = 10;
    // Seconds of scaled time after a knead before the next one counts.
    static constexpr float kKneadPause = 0.8f;

    kz::Ref<kz::Animator> animPot;        // state "mes" at each knead
    kz::Ref<kz::GameObject> testoMesUI;   // shown while kneading
    kz::Ref<kz::Image> progressBar;       // kneading progress, fill in [0, 1]
    bool zamesStart = false;              // kneading under way
    bool testoFinish = false;             // the dough is ready and not used up yet
    bool timerFin = true;                 // a knead counts now
    kz::Ref<kz::GameObject> pods1;        // hint: no first ingredient
    kz::Ref<kz::GameObject> pods2;        // hint: no second ingredient
    kz::Ref<kz::GameObject> pods3;        // hint: the dough is made already

    void awake() override;
    void onEnable() override;
    void Interact() override;
    // The dough is used up: the trough can knead a new one.
    void testoReload();
    void podsnowfalse();

private:
    void startKneading();
    void knead();
    void hint(const kz::Ref<kz::GameObject>& which, const char* field);
    kz::Routine kneadPause();

    int kneads_ = 0;
    ChoreStep pause_;
};
KZ_FIELDS_BASE(TestoMes, Chore, animPot, testoMesUI, progressBar, zamesStart, testoFinish, timerFin, pods1,
               pods2, pods3)
KZ_OPS(TestoMes, Interact, testoReload, podsnowfalse)
