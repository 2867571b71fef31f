/*
 * One routine walks along kuzdras, switching on each copy and placing a blast at its position. x
 * is both the cursor and a scene field, so a preset x skips the entries before it.
 */
#include "village/kuzdra_kt_spawner.h"

#include <string>

#include "platform/assets/instantiate.h"
#include "village/field_rules.h"
#include "village/list_index.h"

namespace {
enum Problem { kNoCopies, kNoExplosion, kEmptyCopy };
}  // namespace

void KuzdraKTspawner::checkFields(const KuzdraKTspawner& spawner, kz::LoadContext& ctx) {
    requireNotNegative(ctx, "timer", spawner.timer);
}

void KuzdraKTspawner::start() {
    if (kuzdras.empty()) {
        warned_.warn(*this, kNoCopies, "KuzdraKTspawner: kuzdras is empty; nothing appears");
        return;
    }
    startRoutine(spawnn());
}

kz::Routine KuzdraKTspawner::spawnn() {
    // x may come from the scene: a start outside the row shows nothing.
    while (inList(kuzdras, x)) {
        // Empty entries cost a wait too: with timer 2 and entry 1 empty, entries 0 and 2 appear
        // after about 2 and 6 seconds.
        co_await kz::wait(timer);
        kz::GameObject* copy = entryAt(kuzdras, x);
        // Advanced before the empty check, so the continue below goes on to the next entry instead
        // of meeting the same one again.
        ++x;
        if (!copy) {
            warned_.warn(*this, kEmptyCopy, "KuzdraKTspawner: an entry of kuzdras is empty; skipped");
            continue;
        }
        copy->setActive(true);
        if (vzryv)
            kz::Instantiate(vzryv.get(), copy->transform().position(), copy->transform().rotation());
        else
            warned_.warn(*this, kNoExplosion,
                         "KuzdraKTspawner: vzryv is not set; the copies appear without a blast");
    }
}
