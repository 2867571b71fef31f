#pragma once

#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "player/warned_once.h"
#include "scene/stand_to_gather.h"

// A pie lying on the survival's field, taken by standing on it: once its ring has emptied (`speed` every
// 0.3 s; 0.05 takes 6 s) the pie goes into the hand and the field counts one pie fewer, once.
class AddPirogSurv : public StandToGather {
public:
    static void checkFields(const AddPirogSurv& pie, kz::LoadContext& ctx);

protected:
    void give() override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS_BASE(AddPirogSurv, StandToGather)
KZ_VALIDATE(AddPirogSurv, AddPirogSurv::checkFields)
