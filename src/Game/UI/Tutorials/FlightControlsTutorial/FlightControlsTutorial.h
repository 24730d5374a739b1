#pragma once
// FlightControlsTutorial: during a flight, a joystick hint after a delay, until the player has
// touched the joystick a configured number of times in total (the count is saved). A press on the
// hint closes it and may schedule the next one of the same flight, up to ShowCountPerFlight + 1
// hints per flight; leaving the flight cancels a pending hint and closes one on screen. Planes of
// too low an engine tier to steer well get no hint. A service of the run, registered only when its
// configuration is on.

#include <memory>
#include <optional>

#include "Game/Core/GameStates/GameState.h"
#include "Game/UI/Tutorials/SignalListeners.h"
#include "engine/Core/CancellationToken.h"
#include "engine/Core/Task.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class Resolver;
}
namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Game::Core::GameStates {
class IGameStateMachine;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::UI::Tutorials::FlightControlsTutorial::Config {
struct FlightControlsTutorialConfig;
}

namespace Game::UI::Tutorials::FlightControlsTutorial {

class FlightControlsTutorial : public Engine::IInitializable, public Engine::IDisposable {
public:
    struct Services {
        Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs = nullptr;
        Managers::PersistentDataManager* persistentData = nullptr;
        Managers::Upgrades::IUpgradesManager* upgrades = nullptr;
        Managers::Scenes::IScenesManager* scenes = nullptr;
        Halvorn::UIFramework::UIFrame* uiFrame = nullptr;
        Core::GameStates::IGameStateMachine* gameStateMachine = nullptr;
    };

    explicit FlightControlsTutorial(Engine::Resolver& resolver);
    explicit FlightControlsTutorial(Services services);
    ~FlightControlsTutorial() override;

    void Initialize() override;
    void Dispose() override;

    /// The saved joystick-use count reached JoystickUseCountToStopShowing.
    bool HasPassedTutorial() const;
    void CancelTutorial();

    bool IsListening() const { return !_listeners.empty(); }
    bool isTutorialPlaying() const { return _isTutorialPlaying; }
    int shownCountPerFlight() const { return _shownCountPerFlight; }
    bool IsHintPending() const { return _cts.has_value(); }

    void OnGameplaySetup();
    void OnGameStateChanged(Core::GameStates::GameState previous, Core::GameStates::GameState next);
    void OnJoystickInteracted();

private:
    const Config::FlightControlsTutorialConfig* ConfigRecord() const;
    bool EngineTierAllowsHint() const;
    void TryShow();
    void OnHintPressed();
    void CloseHint();
    Engine::Task<> ShowAfterDelay(float seconds, Engine::CancellationToken token);

    Services _services;
    std::optional<Engine::CancellationTokenSource> _cts;
    int _shownCountPerFlight = 0;
    bool _isTutorialPlaying = false;
    bool _isFirstTutorialInFlightShown = false;
    SignalListeners _listeners;
    /// The hint's callback outlives nothing: it checks this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Game::UI::Tutorials::FlightControlsTutorial
