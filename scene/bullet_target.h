#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_event.h"
#include "scene/tag_trigger.h"

// A target on a range: a trigger volume that counts the projectiles (tagged
// "bullet") flying into it. A projectile counts once, however often it comes
// back in; the count shows on `label`, and the first hit calls `onFirstHit`.
class BulletTarget : public TagTrigger {
public:
    kz::Ref<kz::Text> label;       // scene-set, optional: shows the count
    kz::WidgetEvent<> onFirstHit;  // scene-set: called once, on the first hit
    int hits = 0;                  // projectiles counted so far

    BulletTarget();
    static void checkFields(const BulletTarget& target, kz::LoadContext& ctx);

    void start() override;

protected:
    void entered(kz::Collider& other) override;

private:
    void showCount();

    std::vector<kz::Ref<kz::GameObject>> counted_;  // projectiles still flying that have counted
};
KZ_FIELDS(BulletTarget, label, onFirstHit, hits)
KZ_VALIDATE(BulletTarget, BulletTarget::checkFields)
