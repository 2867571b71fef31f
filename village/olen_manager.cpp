/*
 * Each time the player enters, reads the completion flags of the parrot, mushroom and key counters
 * and switches the matching scene objects. Nothing is polled in between, so a task completed while
 * the player stands in the trigger shows at the next entry. Nothing here switches the objects
 * back.
 */
#include "village/olen_manager.h"

#include "scene/object_list.h"
#include "shell/tags.h"
#include "village/scene_ref.h"
#include "village/schechik_gribov.h"
#include "village/schet_parrot.h"
#include "village/schetchi_key.h"

namespace {
enum Problem { kNoParrots, kNoMushrooms };
}  // namespace

OlenManager::OlenManager() : TagTrigger(Tags::kPlayer1) {}

void OlenManager::awake() {
    warnUnset(*this, {{"zadanie1Comolete", zadanie1Comolete},
                      {"zadanie2Comolete", zadanie2Comolete},
                      {"podarky", podarky},
                      {"zadanie3", zadanie3},
                      {"keyUI", keyUI},
                      {"ograda", ograda},
                      {"kt_Finish", kt_Finish}});
}

void OlenManager::entered(kz::Collider&) {
    const SchetParrot* parrots =
        orWarn(SchetParrot::instance, warned_, *this, kNoParrots,
               "there is no SchetParrot in the scene; the parrot task is never done");
    const SchechikGribov* mushrooms =
        orWarn(SchechikGribov::instance, warned_, *this, kNoMushrooms,
               "there is no SchechikGribov in the scene; the mushroom task is never done");
    // A missing counter counts as not done, so the steps that depend on it are skipped while the
    // other task can still be ticked.
    const bool parrotsDone = parrots && parrots->complete;
    const bool mushroomsDone = mushrooms && mushrooms->complete;
    if (parrotsDone) setAllActive({zadanie1Comolete}, true);
    if (mushroomsDone) setAllActive({zadanie2Comolete, podarky}, true);
    if (parrotsDone && mushroomsDone) {
        setAllActive({zadanie3, keyUI}, true);
        // The fence goes only in this branch: with parrots done and mushrooms not, it stays and
        // only the first tick shows.
        setAllActive({ograda}, false);
    }
    // A scene may have no keys to count.
    if (const SchetchiKey* keys = SchetchiKey::instance.get(); keys && keys->complete)
        setAllActive({kt_Finish}, true);
}
