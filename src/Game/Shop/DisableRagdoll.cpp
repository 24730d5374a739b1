/*
 * Switches a model between physics and animation by polling a public flag: Start gathers the
 * bodies and applies the flag, then Update applies it again only when it differs from the last
 * applied state.
 */
#include "Game/Shop/DisableRagdoll.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Shop {

void DisableRagdoll::OnCloned(const Engine::CloneMap& map) {
    map.Remap(animator);
}

void DisableRagdoll::Start() {
    // Inactive children count too; bodies added after Start are not picked up.
    for (auto* body : GetComponentsInChildren<Engine::Rigidbody>(true))
        _ragdollRigidbodies.emplace_back(body);
    Apply(enableRagdoll);
    _started = true;
}

void DisableRagdoll::Update() {
    if (enableRagdoll != _lastState) Apply(enableRagdoll);
}

void DisableRagdoll::Apply(bool ragdoll) {
    _lastState = ragdoll;
    auto* a = animator.get();
    if (a != nullptr) a->SetEnabled(!ragdoll);
    for (auto& ref : _ragdollRigidbodies)
        if (auto* body = ref.get()) body->SetIsKinematic(!ragdoll);
    if (!ragdoll && a != nullptr) a->Play("Stand Up", -1, 0.0f);
}

}  // namespace Game::Shop
