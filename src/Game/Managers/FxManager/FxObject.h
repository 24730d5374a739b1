#pragma once
// FxObject: the component on every pooled effect. Spawn plays its particle systems; while spawned
// it checks each frame whether to go back to its pool: after maxLifeTime seconds of game time in
// any mode but None, or (WaitForParticles) as soon as none of its systems is alive any more, so
// live particles always finish. StopAndAutoDespawn stops the emission and lets it go back by
// itself. The component is disabled while idle, so idle effects cost nothing per frame.

#include <vector>

#include "Game/Managers/FxManager/FxEnum.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Game::Managers::FxManager {

class FxObject : public Engine::Clonable<FxObject, Engine::Behaviour> {
public:
    enum class AutoDespawnMode : int32_t { None = 0, WaitForParticles = 1, AfterDelay = 2 };

    Engine::Event<FxObject*> OnSpawned;
    Engine::Event<FxObject*> OnDespawned;

    FxEnum fxEnum = FxEnum::CollectiblePick;
    AutoDespawnMode autoDespawnMode = AutoDespawnMode::WaitForParticles;
    /// Seconds of game time.
    float maxLifeTime = 5.0f;
    /// The effect's systems: every particle system on and below the object unless set.
    std::vector<Engine::Ref<Engine::ParticleSystem>> particles;

    FxEnum FxType() const { return fxEnum; }
    float MaxLifeTime() const { return maxLifeTime; }
    bool IsSpawned() const { return _isSpawned; }
    float SpawnTime() const { return _spawnTime; }

    /// Fills particles with every particle system on and below the object.
    void CollectParticles();
    /// Idle state: component disabled, every system stopped and cleared.
    void Init();
    void Spawn();
    virtual void Despawn();
    void StopAndAutoDespawn();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    /// The per-frame check.
    void Update() override;

private:
    bool AnySystemAlive() const;

    bool _isSpawned = false;
    float _spawnTime = 0.0f;
};

}  // namespace Game::Managers::FxManager
