#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// A tray model: one pie per place, each with a sausage shown when the table's
// filling is the sausage one.
class trayConnect : public kz::Behaviour {
public:
    static inline kz::Ref<trayConnect> instance;  // the last one created

    std::vector<kz::Ref<kz::GameObject>> pirozhki;  // a pie per place
    std::vector<kz::Ref<kz::GameObject>> sosiski;   // a sausage per place

    void awake() override;
    // Shows the first `index` pies, as many as the tray has places; 0 or less leaves it empty.
    void connectPirog(int index);

private:
    WarnedOnce warned_;
};
KZ_FIELDS(trayConnect, pirozhki, sosiski)
KZ_OPS(trayConnect, connectPirog)
