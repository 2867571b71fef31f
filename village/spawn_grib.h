#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// Scatters food at start: every object tagged "spawnPoint" rolls [0, 10);
// 0 to 3 put potatoes there (unturned), 5 to 7 sausages (turned as the
// spawner), the rest nothing: 40 % potatoes, 30 % sausages.
class spawnGrib : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> potatoes;  // template
    kz::Ref<kz::GameObject> sosiski;   // template

    void start() override;

private:
    void place(const kz::Ref<kz::GameObject>& prototype, const kz::GameObject& point, bool turned,
               int problem, const char* field);

    WarnedOnce warned_;
};
KZ_FIELDS(spawnGrib, potatoes, sosiski)
