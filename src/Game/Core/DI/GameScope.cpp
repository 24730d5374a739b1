/*
 * Composes the game's dependency container and fixes the order in which its services come up.
 * Configure registers scene injection, the remote configuration, the UI frame, the two installer
 * lists and the managers, and ends with the state machine and the flow orchestrator. Work that
 * needs finished services sits in build callbacks, which run once the container is built. A
 * component the scope does not have is skipped, so the remaining services are still registered.
 */
#include "Game/Core/DI/GameScope.h"

#include "Game/Core/AppState/ApplicationStateListener.h"
#include "Game/Core/AppState/AudioSettingsBridge.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Core/DI/GameplayContexts.h"
#include "Game/Core/DI/IConditionalInstaller.h"
#include "Game/Core/DI/PersistentDataManagerInitializer.h"
#include "Game/Core/DI/SceneInjector.h"
#include "Game/Core/GameStates/GameStateMachine.h"
#include "Game/Core/Orchestration/GameplayFlowOrchestrator.h"
#include "Game/Features/BannerAds/BannerNoAdsController.h"
#include "Game/Features/Collectibles/CollectibleManager.h"
#include "Game/Managers/Ads/GameAdsManager.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Currency/CurrencyLibrary.h"
#include "Game/Managers/Currency/CurrencyManager.h"
#include "Game/Managers/FxManager/FxDatabase.h"
#include "Game/Managers/FxManager/FxManager.h"
#include "Game/Managers/IAP/IAPManager.h"
#include "Game/Managers/Language/LanguageManager.h"
#include "Game/Managers/LiveEvent/LiveEventManager.h"
#include "Game/Managers/Notification/NotificationManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/RemoteConfigsManager.h"
#include "Game/Managers/Scenes/PersistentDataServices.h"
#include "Game/Managers/Scenes/ScenesManager.h"
#include "Game/Managers/Transitions/TransitionsManager.h"
#include "Game/Managers/UI/UIManager.h"
#include "Game/Managers/Universes/UniversesManager.h"
#include "Game/Managers/Upgrades/UpgradeFormulaVariables.h"
#include "Game/Managers/Upgrades/UpgradesManager.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Game/qmr/CurrencyCatalog.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "Halvorn/UIFramework/UISettings.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Core::DI {

GameScope::~GameScope() {
    // Covers a scope destroyed without OnDestroy having run. After OnDestroy the call does no
    // harm, because ClearContainer acts only on the container that is currently stored.
    DiResolver::ClearContainer(Container());
}

void GameScope::Awake() {
    // Keeps the scope, and with it the container, alive across scene changes.
    Engine::Object::DontDestroyOnLoad(this);
}

void GameScope::OnDestroy() {
    // The static pointer is cleared before the base class tears down, so code that runs during the
    // teardown gets nullptr from DiResolver instead of this scope's container.
    DiResolver::ClearContainer(Container());
    LifetimeScope::OnDestroy();
}

void GameScope::InitInstallers(const GameScopeInstallers* installers, Engine::ContainerBuilder& builder,
                               Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager) {
    if (installers == nullptr) return;
    for (const auto& installer : installers->Installers()) {
        // Empty entries in the list are tolerated. An installer that implements
        // IConditionalInstaller is asked first and may decline on the strength of the remote
        // configuration; the others are always installed.
        if (installer == nullptr) continue;
        if (auto* conditional = dynamic_cast<IConditionalInstaller*>(installer.get()))
            if (!conditional->IsEnabled(remoteConfigsManager)) continue;
        installer->Install(builder);
    }
}

void GameScope::Configure(Engine::ContainerBuilder& builder) {
    // Both lists are refilled during this call. Without the reset, a second Configure on the same
    // scope would inject and report entries left from the first.
    _notYetRegistered.clear();
    _injectAtBuild.clear();
    // 1. From here on DiResolver reaches the built container; the manager components get their
    // services before the initialise hooks (registered with the scene injector below) run.
    builder.RegisterBuildCallback([this](Engine::Resolver& resolver) {
        // Stored before the injection loop, so a component that reaches for DiResolver while it is
        // being injected already finds the container.
        DiResolver::SetContainer(&resolver);
        // The list is read when the container is built, not when this callback is registered,
        // which is why it can be registered while the list is still empty. The callback captures
        // this, so the scope must still exist at build time.
        for (const auto& component : _injectAtBuild)
            if (Engine::Object* c = component.get()) resolver.Inject(c);
    });
    // 2. Scene injection first, so it is in place before any other service initialises.
    builder.RegisterEntryPoint<SceneInjector>();
    // 3. RemoteConfigsManager, made and initialised here, before any installer runs.
    auto remoteConfigs = std::make_unique<Managers::RemoteConfigs::RemoteConfigsManager>();
    // Called by hand because the installers are asked further down in this same method, before a
    // container exists that could initialise the manager for them.
    remoteConfigs->Initialize();
    // Taken before the move below, which leaves remoteConfigs empty. The manager itself stays at
    // its address, so the pointer remains usable for the installer lists.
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
    if (bannerNoAdsController)
        RegisterManagerComponent(builder, bannerNoAdsController.get()).AsSelf().AsImplementedInterfaces();
    else
        NotYet("BannerNoAdsController");
    // 8. The UI frame.
    InitUIFramework(builder);
    // 9, 10. The installer lists, in list order.
    InitInstallers(managersInstallers.get(), builder, remoteConfigsManager);
    // Runs after the managers' list, so registrations made there are already in the builder when
    // the feature installers run.
    InitInstallers(featureInstallers.get(), builder, remoteConfigsManager);
    // 11-30.
    RegisterManagers(builder);
    // 31, 32. Last, so every service they use has initialised before them.
    builder.RegisterEntryPoint<GameStates::GameStateMachine>().As<GameStates::IGameStateMachine>();
    builder.RegisterEntryPoint<Orchestration::GameplayFlowOrchestrator>();

    std::string missing;
    // The separator goes before each name except the first: BannerNoAdsController followed by
    // UIFrame gives "BannerNoAdsController, UIFrame".
    for (const auto& name : _notYetRegistered) missing += (missing.empty() ? "" : ", ") + name;
    Engine::Debug::Log("[GameScope] " + std::to_string(builder.registrationCount()) +
                       " services registered; not in the game yet: " + missing);
}

void GameScope::InitUIFramework(Engine::ContainerBuilder& builder) {
    // Without settings there is nothing to build a frame from, so neither the frame nor its build
    // callback is registered, and uiFrame() has no new frame to return.
    if (!uiSettings) {
        NotYet("UIFrame");
        return;
    }
    // One frame per process: a rebuilt container takes the frame already made.
    auto* frame = dynamic_cast<Halvorn::UIFramework::UIFrame*>(_uiFrame.get());
    // _uiFrame is held as a plain Object reference, so the cast restores its type. It gives null
    // when no frame is held, and only then is one built.
    if (frame == nullptr) {
        frame = uiSettings->BuildUIFrame();
        _uiFrame = Engine::Ref<Engine::Object>(frame);
    }
    builder.RegisterComponent(frame).AsSelf();
    // The callback keeps a Ref rather than the raw pointer and looks the frame up again at build
    // time, giving up when there is none.
    Engine::Ref<Halvorn::UIFramework::UIFrame> frameRef(frame);
    builder.RegisterBuildCallback([frameRef](Engine::Resolver& resolver) {
        Halvorn::UIFramework::UIFrame* built = frameRef.get();
        if (built == nullptr) return;
        // Screens are made through the container, so their components receive their services.
        // The container of the moment (DiResolver), since the frame outlives a rebuilt scope.
        (void)resolver;
        // The factory is set before Initialize below, so a screen created during initialisation
        // would already be made through it.
        built->SetScreenFactory([](Halvorn::UIFramework::UIScreenBase* screenTemplate,
                                   Engine::Transform* parent) -> Engine::GameObject* {
            if (screenTemplate == nullptr) return nullptr;
            // Read on each call, so a screen opened after a rebuild uses the new container. With
            // no container stored, the screen is still created below, but as a plain copy without
            // injection through the container.
            if (Engine::Resolver* container = DiResolver::container)
                return container->Instantiate(screenTemplate->gameObject(), parent, false);
            return Engine::Object::Instantiate(screenTemplate->gameObject(), parent, false);
        });
        // A frame taken over from an earlier build is already initialised and must not go through
        // it a second time; only its factory is set again.
        if (!built->IsInitialized()) built->Initialize();
    });
}

Halvorn::UIFramework::UIFrame* GameScope::uiFrame() const {
    // Null until InitUIFramework has run with settings present.
    return dynamic_cast<Halvorn::UIFramework::UIFrame*>(_uiFrame.get());
}

void GameScope::RegisterManagers(Engine::ContainerBuilder& builder) {
    // The data folder is set only when the running SDK is the local one, since the cast gives null
    // for another kind, and when the platform reports a non-empty data path. It is set here,
    // during registration, so the path is in place before the container is built.
    if (myAnalyticsManager) {  // 11
        // The local SDK writes its analytics next to the save game.
        if (auto* local = dynamic_cast<Platform::PublisherSdk::LocalPublisherSdk*>(
                &Platform::PublisherSdk::PublisherSdk::Get());
            local != nullptr && !Engine::Application::persistentDataPath().empty())
            local->LocalAnalytics().SetDataFolder(Engine::Application::persistentDataPath());
        RegisterManagerComponent(builder, myAnalyticsManager.get())
            .AsSelf()
            .As<::Game::Objects::Others::Seams::IItemTransactionReporter>();
    } else {
        NotYet("MyAnalyticsManager");
    }
    // An absent audio manager is left out without a NotYet entry, so it does not appear in the
    // summary logged by Configure. The same holds for the currency database, the currency catalog,
    // the language manager and the effects database.
    if (audioManager) builder.RegisterComponent(audioManager.get()).AsSelf();  // 12
    builder.RegisterEntryPoint<AppState::AudioSettingsBridge>();               // 13
    using namespace Managers;
    if (currencyManager)  // 14
        RegisterManagerComponent(builder, currencyManager.get()).As<Currency::ICurrencyManager>().AsSelf();
    else
        NotYet("CurrencyManager");
    if (currencyDatabase) {  // 15
        builder.RegisterInstance(*currencyDatabase).AsSelf();
        // A static call made during registration, so CurrencyLibrary has its database before the
        // container is built and does not depend on anything being resolved.
        Currency::CurrencyLibrary::Initialize(currencyDatabase.get());
    }
    if (currencyCatalog) builder.RegisterInstance(*currencyCatalog).AsSelf();  // 16
    if (iapManager)                                                            // 17
        RegisterManagerComponent(builder, iapManager.get())
            .As<IAP::IIAPManager>()
            .AsSelf()
            .AsImplementedInterfaces();
    else
        NotYet("IAPManager");
    if (languageManager) RegisterManagerComponent(builder, languageManager.get()).AsSelf();  // 18
    if (fxDatabase) builder.RegisterInstance(*fxDatabase).AsSelf();                          // 19
    builder.RegisterEntryPoint<Ads::GameAdsManager>().AsSelf();                              // 20
    builder.RegisterEntryPoint<FxManager::FxManager>().AsSelf();                             // 21
    if (liveEventManager)                                                                    // 22
        RegisterManagerComponent(builder, liveEventManager.get()).As<LiveEvent::ILiveEventManager>().AsSelf();
    else
        NotYet("LiveEventManager");
    builder.RegisterEntryPoint<Notification::NotificationManager>().AsSelf();  // 23
    if (universesManager)                                                      // 24
        RegisterManagerComponent(builder, universesManager.get())
            .As<Universes::IUniversesManager>()
            .AsSelf()
            .AsImplementedInterfaces();
    else
        NotYet("UniversesManager");
    if (scenesManager)  // 25
        RegisterManagerComponent(builder, scenesManager.get())
            .As<Scenes::IScenesManager>()
            .AsSelf()
            .AsImplementedInterfaces();
    else
        NotYet("ScenesManager");
    // 26. The save game, over the running game's levels, tiers and clock.
    auto services = std::make_unique<Scenes::PersistentDataServices>();
    // The reference is taken before the move empties the pointer. The object keeps its address
    // when its ownership passes on, so PersistentDataManager can be constructed on it two lines
    // below.
    Scenes::PersistentDataServices& servicesRef = *services;
    builder.RegisterInstance(std::move(services)).AsSelf();
    builder.RegisterInstance(std::make_unique<PersistentDataManager>(servicesRef)).AsSelf();
    builder.RegisterEntryPoint<PersistentDataManagerInitializer>();
    if (transitionsManager)  // 27
        RegisterManagerComponent(builder, transitionsManager.get())
            .As<Transitions::ITransitionsManager>()
            .AsSelf();
    else
        NotYet("TransitionsManager");
    if (uiManager)  // 28
        RegisterManagerComponent(builder, uiManager.get())
            .As<Managers::UI::IUIManager>()
            .AsSelf()
            .AsImplementedInterfaces();
    else
        NotYet("UIManager");
    if (upgradesManager)  // 29
        RegisterManagerComponent(builder, upgradesManager.get()).As<Upgrades::IUpgradesManager>().AsSelf();
    else
        NotYet("UpgradesManager");
    // The economy formulas read the game's values through the universes and upgrades managers.
    builder.RegisterBuildCallback([](Engine::Resolver& resolver) {
        // UpgradeFormulaVariables is registered only after this callback, which works because the
        // lookup happens when the container is built. If either object is missing, the calculator
        // is left without this variable source.
        auto* calculator = resolver.Resolve<Utils::Formulas::FormulaCalculator>();
        auto* variables = resolver.Resolve<Upgrades::UpgradeFormulaVariables>();
        if (calculator == nullptr || variables == nullptr) return;
        // Both managers are assigned before SetVariableSource, so the calculator is not handed a
        // source whose fields are still waiting to be filled.
        variables->universesManager = resolver.Resolve<Universes::IUniversesManager>();
        variables->upgradesManager = resolver.Resolve<Upgrades::IUpgradesManager>();
        calculator->SetVariableSource(variables);
    });
    builder.RegisterInstance(std::make_unique<Upgrades::UpgradeFormulaVariables>()).AsSelf();
    builder
        .RegisterEntryPoint<Features::Collectibles::CollectibleManager>()  // 30
        .As<Features::Collectibles::ICollectibleManager>()
        .AsSelf();
    // What the drag handler and the gameplay cameras ask of the services above.
    auto contexts = std::make_unique<GameplayContexts>();
    // Kept because the unique_ptr is moved into the builder on the next line, while the callback
    // below still needs the object. Bind waits for that callback since it resolves services, which
    // cannot be done until the container exists.
    GameplayContexts* contextsRef = contexts.get();
    builder.RegisterInstance(std::move(contexts))
        .As<::Game::UI::Handlers::Others::Seams::IPlaneDragHandlerContext>()
        .As<::Game::Features::GameplayCamera::Seams::IGameplayCameraContext>()
        .AsSelf();
    builder.RegisterBuildCallback([contextsRef](Engine::Resolver& resolver) { contextsRef->Bind(resolver); });
}

}  // namespace Game::Core::DI
