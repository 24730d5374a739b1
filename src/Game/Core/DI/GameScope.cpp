#include "Game/Core/DI/GameScope.h"

#include "Game/Core/AppState/ApplicationStateListener.h"
#include "Game/Core/AppState/AudioSettingsBridge.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Core/DI/IConditionalInstaller.h"
#include "Game/Core/DI/SceneInjector.h"
#include "Game/Core/GameStates/GameStateMachine.h"
#include "Game/Core/Orchestration/GameplayFlowOrchestrator.h"
#include "Game/Managers/RemoteConfigs/RemoteConfigsManager.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"

namespace Game::Core::DI {

GameScope::~GameScope() {
    DiResolver::ClearContainer(Container());
}

void GameScope::Awake() {
    Engine::Object::DontDestroyOnLoad(this);
}

void GameScope::OnDestroy() {
    DiResolver::ClearContainer(Container());
    LifetimeScope::OnDestroy();
}

void GameScope::InitInstallers(const GameScopeInstallers* installers, Engine::ContainerBuilder& builder,
                               Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager) {
    if (installers == nullptr) return;
    for (const auto& installer : installers->Installers()) {
        if (installer == nullptr) continue;
        if (auto* conditional = dynamic_cast<IConditionalInstaller*>(installer.get()))
            if (!conditional->IsEnabled(remoteConfigsManager)) continue;
        installer->Install(builder);
    }
}

void GameScope::Configure(Engine::ContainerBuilder& builder) {
    _notYetRegistered.clear();
    // 1. From here on DiResolver reaches the built container.
    builder.RegisterBuildCallback([](Engine::Resolver& resolver) { DiResolver::SetContainer(&resolver); });
    // 2. Scene injection first, so it is in place before any other service initialises.
    builder.RegisterEntryPoint<SceneInjector>();
    // 3. RemoteConfigsManager, made and initialised here, before any installer runs.
    auto remoteConfigs = std::make_unique<Managers::RemoteConfigs::RemoteConfigsManager>();
    remoteConfigs->Initialize();
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = remoteConfigs.get();
    builder.RegisterInstance(std::move(remoteConfigs)).As<Managers::RemoteConfigs::IRemoteConfigsManager>();
    // 4. The formula evaluator of the economy.
    builder.RegisterEntryPoint<Utils::Formulas::FormulaCalculator>().AsSelf();
    // 5. The signal hub (every hub object is a view of the one process-wide table).
    builder.Register<Halvorn::SignalHub::SignalHub>().AsSelf();
    // 6. The application-state relay.
    if (applicationStateListener)
        builder.RegisterComponent(applicationStateListener.get()).AsSelf().AsImplementedInterfaces();
    // 7. The bottom banner and its remove-ads button.
    NotYet("BannerNoAdsController");
    // 8. The UI frame.
    InitUIFramework(builder);
    // 9, 10. The installer lists, in list order.
    InitInstallers(managersInstallers.get(), builder, remoteConfigsManager);
    InitInstallers(featureInstallers.get(), builder, remoteConfigsManager);
    // 11-30.
    RegisterManagers(builder);
    // 31, 32. Last, so every service they use has initialised before them.
    builder.RegisterEntryPoint<GameStates::GameStateMachine>().As<GameStates::IGameStateMachine>();
    builder.RegisterEntryPoint<Orchestration::GameplayFlowOrchestrator>();

    std::string missing;
    for (const auto& name : _notYetRegistered) missing += (missing.empty() ? "" : ", ") + name;
    Engine::Debug::Log("[GameScope] " + std::to_string(builder.registrationCount()) +
                       " services registered; not in the game yet: " + missing);
}

void GameScope::InitUIFramework(Engine::ContainerBuilder&) {
    // With UI settings: the frame built from them as a component, and a build callback that gives
    // it a screen factory instantiating through the container, then initialises it.
    NotYet("UIFrame");
}

void GameScope::RegisterManagers(Engine::ContainerBuilder& builder) {
    NotYet("MyAnalyticsManager");                                              // 11
    if (audioManager) builder.RegisterComponent(audioManager.get()).AsSelf();  // 12
    builder.RegisterEntryPoint<AppState::AudioSettingsBridge>();               // 13
    NotYet("CurrencyManager");                                                 // 14
    NotYet("CurrencyDatabase");       // 15, then CurrencyLibrary.Initialize
    NotYet("CurrencyCatalog");        // 16
    NotYet("IAPManager");             // 17
    NotYet("LanguageManager");        // 18
    NotYet("FxDatabase");             // 19
    NotYet("GameAdsManager");         // 20
    NotYet("FxManager");              // 21
    NotYet("LiveEventManager");       // 22
    NotYet("NotificationManager");    // 23
    NotYet("UniversesManager");       // 24
    NotYet("ScenesManager");          // 25
    NotYet("PersistentDataManager");  // 26
    NotYet("TransitionsManager");     // 27
    NotYet("UIManager");              // 28
    NotYet("UpgradesManager");        // 29
    NotYet("CollectibleManager");     // 30
}

}  // namespace Game::Core::DI
