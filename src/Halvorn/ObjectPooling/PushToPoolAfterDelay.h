#pragma once

#include "engine/Core/Behaviour.h"

namespace Halvorn::ObjectPooling {

/// Returns its scene object to the SceneObjectPool that made it DespawnAfter seconds of game time
/// (scaled) after it was last enabled; while the time scale is 0 the count stands still. An object
/// that belongs to no pool is destroyed instead, with a warning (it was not set up to be pooled).
class PushToPoolAfterDelay : public Engine::Clonable<PushToPoolAfterDelay, Engine::Behaviour> {
public:
    /// Seconds of scaled time; templates may set another value.
    float DespawnAfter = 1.0f;

    /// Returns the object to its pool now.
    void Despawn();

    bool isDespawned() const { return _isDespawned; }
    float lifeTime() const { return _lifeTime; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool _isDespawned = false;
    float _lifeTime = 0.0f;
};

}  // namespace Halvorn::ObjectPooling
