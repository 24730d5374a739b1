/*
 * Polls the particle systems on the active objects of the hierarchy after each update; inactive
 * objects do not keep it alive, and with no system at all it goes on the first poll.
 */
#include "engine/Rendering/ParticleAutoDestroy.h"

#include "engine/Core/GameObject.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Engine {

void ParticleAutoDestroy::LateUpdate() {
    bool alive = false;
    gameObject()->ForEachInHierarchy([&alive](const GameObject* go) {
        if (alive || !go->activeInHierarchy()) return;
        for (ParticleSystem* ps : go->GetComponents<ParticleSystem>())
            if (ps->IsAlive(false)) alive = true;
    });
    if (!alive) Object::Destroy(gameObject());
}

}  // namespace Engine
