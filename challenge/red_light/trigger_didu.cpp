#include "challenge/red_light/trigger_didu.h"

#include "challenge/red_light/quest_red_light.h"
#include "platform/assets/instantiate.h"
#include "platform/physics/collider.h"
#include "shell/panel_helpers.h"

namespace {
constexpr const char* kPieTag = "pie";
}  // namespace

void TriggerDidu::onTriggerEnter(kz::Collider& other) {
    if (!other.gameObject().compareTag(kPieTag)) return;
    const QuestRedLight* game = QuestRedLight::instance.get();
    if (!game || !game->deathPlayer) return;
    // Where the body stands before the player goes, or this object's place when the scene names no body.
    const kz::Transform& body = playerArmature ? *playerArmature : transform();
    const kz::Vector3 position = body.position();
    const kz::Quaternion rotation = body.rotation();
    setShown(player, false);
    kz::Instantiate(deathTemplate.get(), position, rotation);
}
