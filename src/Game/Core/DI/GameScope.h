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
// Manager components are injected right after the build, before the initialise hooks run, since
// their object wakes (and is injected by the scene injector) only later in the start-up.

#include <memory>
#include <string>
#include <vector>

#include "Game/Core/DI/GameScopeInstallers.h"
#include "engine/Core/Ref.h"
#include "engine/Di/LifetimeScope.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Halvorn::UIFramework {
class UISettings;
class UIFrame;
}  // namespace Halvorn::UIFramework
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::Core::AppState {
class ApplicationStateListener;
}
namespace Game::Managers::Analytics {
class MyAnalyticsManager;
}
namespace Game::Managers::Currency {
class CurrencyManager;
struct CurrencyDatabase;
}  // namespace Game::Managers::Currency
namespace Game::Managers::FxManager {
class FxDatabase;
}
namespace Game::Managers::IAP {
class IAPManager;
}
namespace Game::Features::BannerAds {
class BannerNoAdsController;
}
namespace Game::Managers::Language {
class LanguageManager;
}
namespace Game::Managers::Scenes {
class ScenesManager;
}
namespace Game::Managers::Transitions {
class TransitionsManager;
}
namespace Game::Managers::UI {
class UIManager;
}
namespace Game::Managers::Universes {
class UniversesManager;
}
namespace Game::Managers::Upgrades {
class UpgradesManager;
}
namespace Game::qmr {
class CurrencyCatalog;
}
namespace Game::Managers::LiveEvent {
class LiveEventManager;
}

namespace Game::Core::DI {

class GameScope : public Engine::LifetimeScope {
public:
    ~GameScope() override;

    std::shared_ptr<GameScopeInstallers> managersInstallers;
    std::shared_ptr<GameScopeInstallers> featureInstallers;
    Engine::Ref<Halvorn::AudioFramework::AudioManager> audioManager;
    Engine::Ref<AppState::ApplicationStateListener> applicationStateListener;
    Engine::Ref<Managers::Analytics::MyAnalyticsManager> myAnalyticsManager;
    Engine::Ref<Managers::Currency::CurrencyManager> currencyManager;
    Engine::Ref<Managers::IAP::IAPManager> iapManager;
    /// Kept across scene loads on an object of its own.
    Engine::Ref<Features::BannerAds::BannerNoAdsController> bannerNoAdsController;
    Engine::Ref<Managers::Language::LanguageManager> languageManager;
    Engine::Ref<Managers::LiveEvent::LiveEventManager> liveEventManager;
    Engine::Ref<Managers::Scenes::ScenesManager> scenesManager;
    Engine::Ref<Managers::Transitions::TransitionsManager> transitionsManager;
    Engine::Ref<Managers::UI::UIManager> uiManager;
    Engine::Ref<Managers::Universes::UniversesManager> universesManager;
    Engine::Ref<Managers::Upgrades::UpgradesManager> upgradesManager;
    std::shared_ptr<Managers::FxManager::FxDatabase> fxDatabase;
    std::shared_ptr<Managers::Currency::CurrencyDatabase> currencyDatabase;
    std::shared_ptr<qmr::CurrencyCatalog> currencyCatalog;
    /// The screen framework's settings; none: no UI frame is registered.
    std::shared_ptr<Halvorn::UIFramework::UISettings> uiSettings;

    /// The frame built at the last Configure (null without settings or once destroyed).
    Halvorn::UIFramework::UIFrame* uiFrame() const;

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
    /// Registers a manager component and remembers it, so it is injected right after the build,
    /// before any initialise hook runs (the managers' object is still inactive then).
    template <class T>
    auto RegisterManagerComponent(Engine::ContainerBuilder& builder, T* component) {
        _injectAtBuild.emplace_back(component);
        return builder.RegisterComponent(component);
    }

    std::vector<std::string> _notYetRegistered;
    Engine::Ref<Engine::Object> _uiFrame;
    std::vector<Engine::Ref<Engine::Object>> _injectAtBuild;
};

}  // namespace Game::Core::DI
