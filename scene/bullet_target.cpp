#include "scene/bullet_target.h"

#include <algorithm>
#include <string>

#include "platform/physics/rigidbody.h"
#include "shell/tags.h"

BulletTarget::BulletTarget() : TagTrigger(Tags::kBullet) {}

void BulletTarget::checkFields(const BulletTarget& target, kz::LoadContext& ctx) {
    if (target.hits < 0) ctx.fieldError("hits", "must be 0 or more, got " + std::to_string(target.hits));
}

void BulletTarget::start() {
    showCount();
}

void BulletTarget::entered(kz::Collider& other) {
    // A projectile may carry several colliders: it is its body that counts.
    kz::Rigidbody* body = other.attachedRigidbody();
    kz::GameObject& projectile = body ? body->gameObject() : other.gameObject();
    // Projectiles gone since read empty; dropping them keeps the list to those in flight.
    std::erase_if(counted_, [](const kz::Ref<kz::GameObject>& shot) { return !shot; });
    if (std::ranges::find(counted_, &projectile) != counted_.end()) return;
    counted_.emplace_back(projectile);
    ++hits;
    showCount();
    if (hits == 1) onFirstHit.Invoke();
}

void BulletTarget::showCount() {
    if (kz::Text* shown = label.get()) shown->text = std::to_string(hits);
}
