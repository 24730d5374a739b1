#pragma once
// RocketsGroupTemp: a mount for the temporary rockets a gravity gate shows for its duration: a
// hidden template rocket and the copy currently shown. Temporary rockets burn but never push.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"

namespace Game::Objects::Others {

class Rocket;

class RocketsGroupTemp final : public Engine::Clonable<RocketsGroupTemp, Core::GameBehaviour> {
public:
    Engine::Ref<Rocket> rocket;
    Engine::Ref<Rocket> tempRocket;

    /// A shown copy has its fire put out (it detaches); a new copy of the template is shown.
    void SpawnRocket(bool activateOnSpawnParticleSystem);
    /// On the current copy.
    void ToggleFireParticleSystem(bool on);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
};

}  // namespace Game::Objects::Others
