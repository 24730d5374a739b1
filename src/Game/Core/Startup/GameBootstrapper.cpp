/*
 * Turns three possible triggers, the SDK's report, an SDK that is already initialised and a
 * timeout, into one run of the start-up sequence. Awake sets up the triggers,
 * OnCorvaneSauceInitialized runs the numbered steps behind _sequenceStarted, and GoToNextScene
 * chooses the first scene. The order of the steps matters: the A/B records are filled before the
 * graphics settings read them, and the service pointers stay null until the built container has
 * injected them. A missing service skips its step or takes a fallback, while a missing container
 * ends the sequence.
 */
#include "Game/Core/Startup/GameBootstrapper.h"

#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/GameScope.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Core/Startup/DeveloperStart.h"
#include "Game/Core/Startup/GameStartupSettings.h"
#include "Game/Managers/LiveEvent/LiveEventManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Core::Startup {

namespace {
// One log line per finished step, so a start that stalls shows in the log how far it came.
void Step(const std::string& text) {
    Engine::Debug::Log("[GameBootstrapper] " + text);
}
}  // namespace

void GameBootstrapper::Awake() {
    _sdk = &Platform::PublisherSdk::PublisherSdk::Get();
    // The targeting asks for the skill segment when it builds its request, at the SDK's report.
    _sdk->RemoteConfig().SetSegmentationVariables(&_playerSegmentation);
    // The handler captures this, so the subscription is kept in a member and dropped by
    // Unsubscribe before the object goes away.
    _sdkSubscription =
        _sdk->InitializationFinished().Subscribe([this](bool result) { OnCorvaneSauceInitialized(result); });
    _subscribed = true;
    // Applied here and not in the sequence, so that frame rate and screen sleep already hold
    // during the wait for the SDK.
    if (GameStartupSettings* settings = gameStartupSettings.get()) settings->ApplyApplicationSettings();
    Step("waiting for the publisher SDK");
    if (_sdk->IsInitialized()) {
        // It reported before we listened: start on the next frame, as if it had just reported.
        InvokeActionNextFrame([this] { OnCorvaneSauceInitialized(true); });
    } else {
        InvokeActionAfterSeconds([this] { OnSdkTimeout(); }, sdkInitializationTimeoutSeconds, false);
    }
}

void GameBootstrapper::OnDestroy() {
    Unsubscribe();
    // The SDK was given the address of a member, which must not stay there once this object is
    // gone. _sdk is still null if Awake never ran.
    if (_sdk != nullptr) _sdk->RemoteConfig().SetSegmentationVariables(nullptr);
}

void GameBootstrapper::Unsubscribe() {
    _sdkSubscription.Reset();
    _subscribed = false;
}

void GameBootstrapper::OnSdkTimeout() {
    // The timer is not cancelled when the SDK reports in time, so it can still fire after a normal
    // start and must then do nothing.
    if (_sequenceStarted) return;
    Engine::Debug::LogWarning(
        "[GameBootstrapper] the publisher SDK did not report its initialisation within " +
        std::to_string(static_cast<int>(sdkInitializationTimeoutSeconds)) + " s; starting without it");
    OnCorvaneSauceInitialized(false);
}

void GameBootstrapper::Inject(Engine::Resolver& resolver) {
    _audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
    _persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    _liveEventManager = resolver.Resolve<Managers::LiveEvent::LiveEventManager>();
}

// The result is ignored: a failed initialisation starts the game just as a successful one does.
// _sequenceStarted is set before the first step and never cleared, so a report that arrives in the
// middle of the sequence returns at once.
void GameBootstrapper::OnCorvaneSauceInitialized(bool) {
    // 1. Once per process: the SDK may report again, or after the timeout started us.
    Unsubscribe();
    if (_sequenceStarted) return;
    _sequenceStarted = true;
    Step("1. publisher SDK initialised; start-up sequence begins");

    // 2. Boot count, every A/B record, the ad-revenue listener, the offer flag.
    if (!Config::ABConfigsHandler::subscribeAdRevenueAnalytics && _sdk != nullptr) {
        // The hook is static and can outlive this object, so it captures a copy of the SDK pointer
        // and not this. A hook that is already set is kept.
        Platform::PublisherSdk::IPublisherSdk* sdk = _sdk;
        Config::ABConfigsHandler::subscribeAdRevenueAnalytics = [sdk] { sdk->SubscribeAdRevenueAnalytics(); };
    }
    Config::ABConfigsHandler::Setup();
    Step("2. A/B configuration records filled");

    // 3. The container, with its build callbacks and initialise hooks.
    DI::GameScope* scope = gameScope.get();
    // A missing scope and a failed build both end as a null container, handled once below.
    Engine::Resolver* container = scope != nullptr ? scope->Build() : nullptr;
    if (container == nullptr) {
        Engine::Debug::LogError("[GameBootstrapper] no game scope: the game cannot start");
        // Final for this bootstrapper: the flag stays set, so a later SDK report does not try
        // again, and the SDK is never told that the game is interactable.
        return;
    }
    Step("3. game scope built");

    // 4. Our own services.
    container->Inject(*this);
    Step("4. bootstrapper injected");

    // 5.
    if (GameStartupSettings* settings = gameStartupSettings.get()) settings->ApplyGraphicsSettings();
    Step("5. graphics settings applied");

    // 6. Subscription after injection: the scene injector hooked the enable event in step 3.
    if (EventSubscriber* subscriber = eventSubscriber.get()) subscriber->Init();
    Step("6. event subscriber ready");

    // 7.
    if (_audioManager != nullptr) _audioManager->Init();
    Step("7. audio ready");

    // 8. Each manager is injected, then subscribed, as it is enabled.
    if (Engine::GameObject* root = managersRoot.get()) root->SetActive(true);
    Step("8. managers woken");

    // 9.
    GoToNextScene();

    // 10.
    if (_sdk != nullptr) _sdk->NotifyGameInteractable();
    Step("10. game interactable");
}

// The requests are tried in order: event level, named scene, level number, then the plain level
// counter. A refused event level falls through to the others.
void GameBootstrapper::GoToNextScene() {
    if (DeveloperStart::RequestedEventLevel() && GoToEventLevel()) return;
    if (std::optional<std::string> scene = DeveloperStart::RequestedScene()) {
        Step("9. developer start in scene \"" + *scene + "\"");
        if (scenesManager != nullptr)
            scenesManager->GoToScene(*scene, false);
        else
            Engine::SceneManager::LoadScene(*scene);
        return;
    }
    // The index is 0-based: index 2 is logged as level 3 and sets the counter to 2. This has to
    // happen before GoToCurrentLevelCounterLevel, which goes by the counter. Without the
    // persistent data manager the request is passed over.
    if (std::optional<int> level = DeveloperStart::RequestedLevelIndex();
        level && _persistentDataManager != nullptr) {
        Step("developer start at level " + std::to_string(*level + 1));
        _persistentDataManager->SetCurrentLevelCounter(*level);
    }
    if (scenesManager != nullptr) {
        Step("9. going to the level of the level counter");
        scenesManager->GoToCurrentLevelCounterLevel();
        return;
    }
    // Reached only without a scenes manager. The counter serves the log line alone; the same
    // placeholder scene loads whatever its value.
    int levelCounter = _persistentDataManager != nullptr ? _persistentDataManager->CurrentLevelCounter() : 0;
    Step("9. going to the level of level counter " + std::to_string(levelCounter) + " (level " +
         std::to_string(levelCounter + 1) + ", placeholder scene)");
    Engine::SceneManager::LoadScene(placeholderLevelScene);
}

}  // namespace Game::Core::Startup

namespace Game::Core::Startup {

// Makes the event choice first, then takes the front entry of the event level list. An empty list
// or an empty front entry counts as no event, and the false result lets GoToNextScene carry on
// with its other choices.
bool GameBootstrapper::GoToEventLevel() {
    // The manager chooses its event when it starts, which may be after this first scene change.
    if (_liveEventManager != nullptr) _liveEventManager->ChooseEvent();
    if (scenesManager == nullptr || scenesManager->EventLevelDatasList().empty() ||
        !scenesManager->EventLevelDatasList().front()) {
        Step("developer start in the event level refused: no live event runs; going to the level counter");
        return false;
    }
    Step("developer start in the live event's level");
    scenesManager->GoToLevel(scenesManager->EventLevelDatasList().front());
    return true;
}

}  // namespace Game::Core::Startup
