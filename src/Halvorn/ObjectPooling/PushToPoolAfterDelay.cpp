/*
 * Adds up scaled frame time after OnEnable and, once DespawnAfter is reached, gives the object
 * back through Despawn.
 */
#include "Halvorn/ObjectPooling/PushToPoolAfterDelay.h"

#include "Halvorn/ObjectPooling/SceneObjectPool.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"

namespace Halvorn::ObjectPooling {

void PushToPoolAfterDelay::OnEnable() {
    _isDespawned = false;
    _lifeTime = 0.0f;
}

void PushToPoolAfterDelay::LateUpdate() {
    if (_isDespawned) return;
    _lifeTime += Engine::Time::deltaTime();
    if (_lifeTime >= DespawnAfter) {
        // Set before Despawn, whose Push deactivates the object; the next Pop activates it again,
        // and OnEnable restarts the count from 0.
        _isDespawned = true;
        Despawn();
    }
}

void PushToPoolAfterDelay::Despawn() {
    Engine::GameObject* go = gameObject();
    if (auto pool = SceneObjectPool::GetPoolOfInstance(go)) {
        pool->Push(go);
        return;
    }
    Engine::Debug::LogWarning("PushToPoolAfterDelay: '" + go->name() + "' belongs to no pool; destroying it",
                              go);
    Engine::Object::Destroy(go);
}

}  // namespace Halvorn::ObjectPooling
