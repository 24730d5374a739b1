#pragma once
// GameplayContexts: what the slingshot drag handler and the gameplay cameras ask of the game's
// services (the active level's data, the upgrade levels bought on it, a spent ticket's analytics,
// the haptics switch, whether a camera target is the flag pole), answered from the scenes and
// upgrades managers and the analytics manager. One instance in the composition root; every
// service it uses may be missing, and then the answer is the neutral one.

#include "Game/Features/GameplayCamera/Seams/IGameplayCameraContext.h"
#include "Game/UI/Handlers/Others/Seams/IPlaneDragHandlerContext.h"

namespace Engine {
class Resolver;
}

namespace Game::Core::DI {

class GameplayContexts final : public UI::Handlers::Others::Seams::IPlaneDragHandlerContext,
                               public Features::GameplayCamera::Seams::IGameplayCameraContext {
public:
    /// Takes the services from the built container (not owned; they outlive every scene).
    void Bind(Engine::Resolver& resolver);

    const Data::LevelData* GetActiveSceneLevelData() override;
    int GetCurrentLevelUpgradeLevel(Managers::Upgrades::UpgradeType type) override;
    void OnItemTransaction(UI::Handlers::Others::Seams::GameItemType item, int amount,
                           UI::Handlers::Others::Seams::PlacementType placement) override;
    /// The preferences key "haptics" (on unless switched off).
    bool hapticsEnabled() override;
    int GetStepsTiersCount() override;
    bool IsFlagPole(const Engine::Transform* target) override;

private:
    Engine::Resolver* _resolver = nullptr;
};

}  // namespace Game::Core::DI
