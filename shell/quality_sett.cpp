#include "shell/quality_sett.h"

#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/quality_labels.h"

void QualitySett::start() {
    warnUnsetLabels(gameObject(), "textsQuality", textsQuality);
    // With nothing stored, level 2 is used, and the call below then writes it to the store.
    qualityIndex = kz::Store::current().getInt(Keys::kQuality, kDefaultQuality);
    QualityChange(qualityIndex);
}

void QualitySett::QualityChange(int level) {
    chooseQuality(textsQuality, level);
}
