/*
 * Shows copies of a template rocket that is hidden on waking: each spawn puts out the previous
 * copy, then clones, places and spawns a new one, which later fire toggles reach.
 */
#include "Game/Objects/Others/RocketsGroupTemp.h"

#include "Game/Objects/Others/Rocket.h"
#include "engine/Core/GameObject.h"

namespace Game::Objects::Others {

void RocketsGroupTemp::Awake() {
    if (Rocket* r = rocket.get()) r->gameObject()->SetActive(false);
}

void RocketsGroupTemp::SpawnRocket(bool activateOnSpawnParticleSystem) {
    Rocket* original = rocket.get();
    if (original == nullptr) return;
    // Has to happen before tempRocket is overwritten below; after that this mount holds no
    // reference through which to put out the old copy.
    if (Rocket* shown = tempRocket.get()) shown->ToggleFireParticleSystem(false);
    Engine::Transform* at = original->transform();
    Rocket* copy = Engine::Object::Instantiate(original, at->parent(), true);
    if (copy == nullptr) return;
    copy->transform()->SetPositionAndRotation(at->position(), at->rotation());
    tempRocket = copy;
    copy->Spawn(activateOnSpawnParticleSystem);
}

void RocketsGroupTemp::ToggleFireParticleSystem(bool on) {
    if (Rocket* r = tempRocket.get()) r->ToggleFireParticleSystem(on);
}

void RocketsGroupTemp::OnCloned(const Engine::CloneMap& map) {
    map.Remap(rocket);
    map.Remap(tempRocket);
}

}  // namespace Game::Objects::Others
