#pragma once
// GameScope: the composition root. Its Configure registers every service of the game in one
// fixed order; the bootstrapper builds it once, when the publisher SDK has initialised. The scope's
// object survives scene loads; destroying it clears DiResolver (when it holds this scope's
// container) and then disposes the container.
//
// Order: DiResolver's build callback, SceneInjector, remote configs, formula calculator, signal
// hub, application-state listener, banner controller, UI frame, the two installer lists, analytics,
// audio manager, AudioSettingsBridge, currency manager and assets, IAP, language, effects
// database, ads, effects manager, live events, notifications, universes, scenes, save game,
// transitions, UI manager, upgrades, collectibles, GameStateMachine, GameplayFlowOrchestrator.
// A manager that is not in the game yet is skipped at its place and named in one log line.

#include <memory>
#include <string>
#include <vector>

#include "Game/Core/DI/GameScopeInstallers.h"
#include "engine/Core/Ref.h"
#include "engine/Di/LifetimeScope.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::Core::AppState {
class ApplicationStateListener;
}

namespace Game::Core::DI {

class GameScope : public Engine::LifetimeScope {
public:
    ~GameScope() override;

    std::shared_ptr<GameScopeInstallers> managersInstallers;
    std::shared_ptr<GameScopeInstallers> featureInstallers;
    Engine::Ref<Halvorn::AudioFramework::AudioManager> audioManager;
    Engine::Ref<AppState::ApplicationStateListener> applicationStateListener;

    /// Runs the installers of the list in order: empty entries skipped, a conditional installer
    /// whose IsEnabled answers false registers nothing. A missing list does nothing.
    static void InitInstallers(const GameScopeInstallers* installers, Engine::ContainerBuilder& builder,
                               Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager);

    /// The managers that were skipped at the last Configure because they are not in the game yet.
    const std::vector<std::string>& notYetRegistered() const { return _notYetRegistered; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Configure(Engine::ContainerBuilder& builder) override;

private:
    void InitUIFramework(Engine::ContainerBuilder& builder);
    void RegisterManagers(Engine::ContainerBuilder& builder);
    void NotYet(std::string name) { _notYetRegistered.push_back(std::move(name)); }

    std::vector<std::string> _notYetRegistered;
};

}  // namespace Game::Core::DI
