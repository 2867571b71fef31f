/*
 * Keeps a piece's armed state in its box collider's enabled flag: armPieces() sets it, and a used
 * piece has it cleared through setBoxCollider(), after which boxColliderOn() reports it as off.
 */
#include "village/quest_pieces.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"

void setBoxCollider(kz::GameObject& piece, bool enabled) {
    if (kz::BoxCollider* box = piece.getComponent<kz::BoxCollider>()) box->setEnabled(enabled);
}

bool boxColliderOn(const kz::GameObject& piece) {
    const kz::BoxCollider* box = piece.getComponent<kz::BoxCollider>();
    return box && box->enabled();
}

void armPieces(const std::vector<kz::Ref<kz::GameObject>>& pieces) {
    for (const kz::Ref<kz::GameObject>& ref : pieces) {
        kz::GameObject* piece = ref.get();
        if (!piece) continue;
        piece->setActive(true);
        setBoxCollider(*piece, true);
    }
}

void playOwnSound(const kz::Component& owner) {
    if (kz::AudioSource* sound = owner.gameObject().getComponent<kz::AudioSource>()) sound->Play();
}

bool targetReached(int count, int target) {
    // Without the max, a target of 0 would be met by a count of 0, before anything was done.
    return count >= std::max(target, 1);
}
