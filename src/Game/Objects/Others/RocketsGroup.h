#pragma once
// RocketsGroup: a rocket mount of a plane model. It holds one rocket per rocket upgrade level and
// shows the one of the current level (index clamped, so a locked level shows the first).

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::Objects::Others {

class Rocket;

class RocketsGroup final : public Engine::Clonable<RocketsGroup, Core::GameBehaviour>,
                           public Engine::IInjectable {
public:
    /// Not owned; from the container. Without it the level reads as locked (-1).
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    /// The rockets below the mount, one per level; filled when it wakes.
    std::vector<Engine::Ref<Rocket>> rocketsList;

    /// Hides all, then spawns the rocket of the current level.
    void SpawnCurrentRocketUpgradeLevelRocket(bool activateOnSpawnParticleSystem);
    /// The rocket of the current level; null (logged) for a mount without rockets.
    Rocket* GetCurrentRocketUpgradeLevelRocket();
    /// The first shown rocket that is not spent, or null.
    Rocket* GetActiveRocket() const;
    bool HasAnActiveRocket() const { return GetActiveRocket() != nullptr; }

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void HideAll();
};

}  // namespace Game::Objects::Others
