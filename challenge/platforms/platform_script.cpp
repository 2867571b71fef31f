/*
 * Breaks a platform in two stages. The delay is chosen from the stored difficulty at start, where
 * a breaking platform's setup is also checked. The player's first entry swaps the platform for its
 * copy, and a routine frees the copy's bodies after the delay.
 */
#include "challenge/platforms/platform_script.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "shell/difficulty_level.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"

void PlatformScript::start() {
    sl = DifficultyLevel::stored();
    // Level 1 gives 0.25 seconds; a level the table doesn't cover keeps the scene's value, passed
    // as the last argument.
    time = DifficultyLevel::byLevel(sl, kBreakDelayByLevel, time);
    if (!isdestroy) return;

    // A breaking platform the scene left half-built would hold for good, or break without falling.
    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": PlatformScript.";
    if (!platform) kz::Log::error("platforms", who + "platform is not set");
    if (!destroy_platform)
        kz::Log::error("platforms", who + "destroy_platform is not set");
    else if (destroy_platform->getComponentsInChildren<kz::Rigidbody>(/*includeInactive=*/true).empty())
        kz::Log::error("platforms", who + "destroy_platform has no Rigidbody, so it would never fall");
    // Hiding the platform would also end the routine that lets the copy fall.
    if (platform && transform().isChildOf(platform->transform()))
        kz::Log::error("platforms",
                       who + "platform holds the PlatformScript; hiding it would stop the break");
}

void PlatformScript::onTriggerEnter(kz::Collider& other) {
    if (!isdestroy || broken_ || !other.compareTag(Tags::kPlayer1)) return;
    // Set before the swap, so a second player collider can't start another fall.
    broken_ = true;
    setShown(platform, false);
    setShown(destroy_platform, true);
    if (kz::AudioSource* crack = gameObject().getComponent<kz::AudioSource>()) crack->Play();
    startRoutine(fall());
}

kz::Routine PlatformScript::fall() {
    co_await kz::wait(time);
    // Tested after the wait, since the copy may be unset or gone by then.
    if (!destroy_platform) co_return;
    // A kinematic body ignores gravity, so clearing the flag lets it drop. Inactive children need
    // no including here, unlike in start, because the copy has been shown by now.
    for (kz::Rigidbody* body : destroy_platform->getComponentsInChildren<kz::Rigidbody>())
        body->isKinematic = false;
}
