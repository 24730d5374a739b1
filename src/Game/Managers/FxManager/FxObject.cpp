/*
 * Takes one pooled effect from idle to playing and back. Init leaves it disabled and cleared,
 * Spawn enables it, notes the time and plays its systems, and Update then decides each frame
 * whether Despawn should send it back to its pool. The _isSpawned flag guards both directions, so
 * a repeated Spawn or Despawn does nothing.
 */
#include "Game/Managers/FxManager/FxObject.h"

#include "Game/Managers/FxManager/FxObjectPool.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Game::Managers::FxManager {

void FxObject::CollectParticles() {
    particles.clear();
    for (Engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
        particles.emplace_back(system);
}

// Points the clone's references at its own copies of the systems, so a list filled on the template
// needs no new collecting in Init.
void FxObject::OnCloned(const Engine::CloneMap& map) {
    for (auto& system : particles) map.Remap(system);
}

void FxObject::Init() {
    if (particles.empty()) CollectParticles();
    SetEnabled(false);
    for (const auto& ref : particles)
        if (Engine::ParticleSystem* system = ref.get()) {
            system->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
            system->Clear(true);
        }
}

void FxObject::Spawn() {
    if (_isSpawned) return;
    SetEnabled(true);
    _isSpawned = true;
    _spawnTime = Engine::Time::time();
    for (const auto& ref : particles)
        if (Engine::ParticleSystem* system = ref.get()) system->Play(true);
    OnSpawned.Invoke(this);
}

bool FxObject::AnySystemAlive() const {
    for (const auto& ref : particles)
        if (const Engine::ParticleSystem* system = ref.get(); system != nullptr && system->IsAlive(false))
            return true;
    return false;
}

void FxObject::Update() {
    if (autoDespawnMode == AutoDespawnMode::None || !_isSpawned) return;
    // The age limit comes first and cuts off live particles too: spawned at 10 with a limit of 5,
    // the effect goes at the first frame past 15.
    if (Engine::Time::time() > _spawnTime + maxLifeTime) {
        Despawn();
        return;
    }
    if (autoDespawnMode == AutoDespawnMode::WaitForParticles && !AnySystemAlive()) Despawn();
}

void FxObject::Despawn() {
    if (!_isSpawned) return;
    SetEnabled(false);
    // Cleared before the Push below, because Push calls Despawn again and that second call has to
    // return at once.
    _isSpawned = false;
    for (const auto& ref : particles)
        if (Engine::ParticleSystem* system = ref.get()) {
            system->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
            system->Clear(true);
        }
    if (auto pool = FxObjectPool::GetPoolOfInstance(this)) pool->Push(this);
    OnDespawned.Invoke(this);
}

void FxObject::StopAndAutoDespawn() {
    for (const auto& ref : particles)
        if (Engine::ParticleSystem* system = ref.get())
            system->Stop(true, Engine::ParticleStopBehavior::StopEmitting);
    autoDespawnMode = AutoDespawnMode::WaitForParticles;
}

}  // namespace Game::Managers::FxManager
