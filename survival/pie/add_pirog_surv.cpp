#include "survival/pie/add_pirog_surv.h"

#include "survival/pie/death_surv_manager.h"
#include "survival/pie/swan_survival.h"
#include "village/scene_ref.h"

namespace {
enum Problem { kNoManager, kNoSpawner };
}  // namespace

void AddPirogSurv::checkFields(const AddPirogSurv& pie, kz::LoadContext& ctx) {
    checkSpeed(pie.speed, ctx);
}

void AddPirogSurv::give() {
    // The field counts the pie gone once, when it is taken, so the spawner replaces exactly it.
    if (auto* field = orWarn(swanSurvival::instance, warned_, *this, kNoSpawner,
                             "the scene has no swanSurvival; the field is not told the pie is gone"))
        field->pieTaken();
    if (auto* run = orWarn(deathSurvManager::instance, warned_, *this, kNoManager,
                           "the scene has no deathSurvManager; the pie is lost"))
        run->addPirog();
}
