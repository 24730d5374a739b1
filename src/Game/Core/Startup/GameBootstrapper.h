#pragma once
// GameBootstrapper: drives the start-up. Nothing of the game runs before the publisher SDK
// reports its initialisation; then, once per process: the A/B records, the container, the
// bootstrapper's own injection, the graphics settings, event subscription, audio, the managers
// woken under their root, the player sent to the current level, and the SDK told the game is
// interactable.
//
// An SDK that never reports (offline, stuck) must not leave the player on a blank boot screen:
// after sdkInitializationTimeoutSeconds of real time the sequence runs anyway, with a warning.
// An SDK that reported before the bootstrapper woke is noticed, and a second report does nothing.

#include <string>

#include "Game/Core/Config/PlayerSegmentation.h"
#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Managers {
class PersistentDataManager;
namespace Scenes {
class IScenesManager;
}
namespace LiveEvent {
class LiveEventManager;
}
}  // namespace Game::Managers
namespace Platform::PublisherSdk {
class IPublisherSdk;
}

namespace Game::Core {
class EventSubscriber;
namespace DI {
class GameScope;
}
}  // namespace Game::Core

namespace Game::Core::Startup {

class GameStartupSettings;

class GameBootstrapper : public GameBehaviour, public Engine::IInjectable {
public:
    Engine::Ref<GameStartupSettings> gameStartupSettings;
    Engine::Ref<DI::GameScope> gameScope;
    Engine::Ref<Engine::GameObject> managersRoot;
    Engine::Ref<EventSubscriber> eventSubscriber;
    /// Filled by the bootstrapper's own injection (step 4).
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    /// Real seconds to wait for the SDK before starting without it.
    float sdkInitializationTimeoutSeconds = 10.0f;
    /// The scene loaded in place of the level while the scene flow is not in the game.
    std::string placeholderLevelScene = "Scenes/PlaceholderLevel";

    /// Fills the services the bootstrapper uses (step 4 of the sequence).
    void Inject(Engine::Resolver& resolver) override;
    /// Sends the player to the level of the current level counter.
    void GoToNextScene();

    /// The start-up sequence; runs once per bootstrapper, whoever calls it again.
    void OnCorvaneSauceInitialized(bool result);
    bool sequenceStarted() const { return _sequenceStarted; }
    Halvorn::AudioFramework::AudioManager* audioManager() const { return _audioManager; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void OnSdkTimeout();
    /// The developer start in the live event's level; false when no event runs.
    bool GoToEventLevel();

    Platform::PublisherSdk::IPublisherSdk* _sdk = nullptr;
    Halvorn::AudioFramework::AudioManager* _audioManager = nullptr;
    Managers::PersistentDataManager* _persistentDataManager = nullptr;
    Managers::LiveEvent::LiveEventManager* _liveEventManager = nullptr;
    /// Handed to the SDK's remote configuration for its targeting while the bootstrapper lives.
    Config::PlayerSegmentation _playerSegmentation;
    bool _subscribed = false;
    bool _sequenceStarted = false;
    Engine::Subscription _sdkSubscription;
};

}  // namespace Game::Core::Startup
