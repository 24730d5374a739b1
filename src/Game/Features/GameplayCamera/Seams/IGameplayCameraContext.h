#pragma once
// What the gameplay camera needs of services that are not in the game yet: the active level's data
// (the scenes manager), the engine upgrade level and the tier step (the upgrades manager), and
// whether an object is the flag pole (a gameplay object). The composition root registers one
// implementation; without it the cameras keep their scene settings.

#include "Game/Managers/Upgrades/UpgradeType.h"

namespace Engine {
class Transform;
}
namespace Game::Data {
class LevelData;
}

namespace Game::Features::GameplayCamera::Seams {

class IGameplayCameraContext {
public:
    virtual ~IGameplayCameraContext() = default;
    /// The active scene's level data, or null.
    virtual const Data::LevelData* GetActiveSceneLevelData() = 0;
    /// The upgrade level of the type bought on the current level.
    virtual int GetCurrentLevelUpgradeLevel(Managers::Upgrades::UpgradeType type) = 0;
    /// Upgrade levels per tier.
    virtual int GetStepsTiersCount() = 0;
    /// target carries the flag pole component.
    virtual bool IsFlagPole(const Engine::Transform* target) = 0;
};

}  // namespace Game::Features::GameplayCamera::Seams
