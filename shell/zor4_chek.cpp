#include "shell/zor4_chek.h"

#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "shell/keys.h"

// The stored flag replaces any scene value of chek, and a missing one counts as 0, not yet closed.
void ZOR4Chek::start() {
    chek = kz::Store::current().getInt(Keys::kAnnouncementClosed, 0);
    if (chek == 0 && zor4UI) zor4UI->setActive(true);
}

void ZOR4Chek::close() {
    kz::Store::current().setInt(Keys::kAnnouncementClosed, 1);
}
