/*
 * Restarts a particle effect from empty in OnEnable, and stops and empties it in OnDisable; both
 * handlers do nothing when no particle system was assigned or found on the object.
 */
#include "Game/Others/Others/ParticlesReplayWhenEnabled.h"

#include "engine/Core/GameObject.h"

namespace Game::Others::Others {

void ParticlesReplayWhenEnabled::Awake() {
    if (!particles) particles = GetComponent<Engine::ParticleSystem>();
}

void ParticlesReplayWhenEnabled::OnEnable() {
    if (!particles) particles = GetComponent<Engine::ParticleSystem>();
    if (Engine::ParticleSystem* p = particles.get()) {
        p->Clear();
        p->Play();
    }
}

void ParticlesReplayWhenEnabled::OnDisable() {
    if (Engine::ParticleSystem* p = particles.get()) {
        p->Stop();
        p->Clear();
    }
}

}  // namespace Game::Others::Others
