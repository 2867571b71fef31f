#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// A row of Kuzdra copies that appear one by one, each with an explosion where it stands, `timer` seconds
// apart, starting `timer` seconds after the first frame.
class KuzdraKTspawner : public kz::Behaviour {
public:
    std::vector<kz::Ref<kz::GameObject>> kuzdras;  // scene-set: the copies, hidden at first
    kz::Ref<kz::GameObject> vzryv;                 // scene-set: template of the explosion
    float timer = 0.0f;                            // scene-set: seconds of scaled time between two copies
    int x = 0;                                     // the next copy to show

    static void checkFields(const KuzdraKTspawner& spawner, kz::LoadContext& ctx);

    void start() override;

private:
    kz::Routine spawnn();

    WarnedOnce warned_;
};
KZ_FIELDS(KuzdraKTspawner, kuzdras, vzryv, timer, x)
KZ_VALIDATE(KuzdraKTspawner, KuzdraKTspawner::checkFields)
