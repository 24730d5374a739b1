/*
 * Collects the object's colliders and throttles its stay reports. Triggers and collisions follow
 * the same steps, each with its own flag and cooldown, so holding back one kind leaves the other
 * alone.
 */
#include "Game/Utils/Others/ColliderListener.h"

#include "Game/Utils/Others/ExtensionsScene.h"
#include "engine/Physics/Collider.h"

namespace Game::Utils::Others {

void ColliderListener::Setup() {
    // Cleared first, so a repeated Setup does not list colliders twice.
    collidersList.clear();
    for (Engine::Collider* collider : Extensions::GetAllColliderComponents(gameObject()))
        collidersList.emplace_back(collider);
}

void ColliderListener::DeactivateAndActivateColliders() {
    // A listed reference may no longer lead to a collider; such entries are skipped.
    for (const auto& ref : collidersList)
        if (Engine::Collider* collider = ref.get()) Extensions::DeactivateAndActivate(collider);
}

void ColliderListener::OnTriggerStay(Engine::Collider* other) {
    if (!_isDetectingTriggerStay) return;
    triggerStayEvent.Invoke(this, other);
    if (triggerStayDetectionCooldown < 0.0f) return;
    // Off from the next frame, so the other reports of this physics step still pass.
    InvokeActionNextFrame([this] { DisableTriggerStayDetection(); });
    // The delay is requested here, not at the switch-off, and each report that passes before the
    // switch-off requests its own pair of calls.
    InvokeActionAfterSeconds([this] { EnableTriggerStayDetection(); }, triggerStayDetectionCooldown, true);
}

void ColliderListener::OnCollisionStay(const Engine::Collision& collision) {
    if (!_isDetectingCollisionStay) return;
    collisionStayEvent.Invoke(this, collision);
    if (collisionStayDetectionCooldown < 0.0f) return;
    InvokeActionNextFrame([this] { DisableCollisionStayDetection(); });
    InvokeActionAfterSeconds([this] { EnableCollisionStayDetection(); }, collisionStayDetectionCooldown,
                             true);
}

}  // namespace Game::Utils::Others
