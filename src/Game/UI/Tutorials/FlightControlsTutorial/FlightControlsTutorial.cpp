/*
 * Opens a joystick hint popup in flight after a delay. Entering the InFlight state, a press on the
 * hint and a touch of the joystick all go through TryShow, which starts one cancellable wait;
 * ShowAfterDelay opens the popup when that wait ends. _cts marks the pending wait, and a new wait
 * replaces the old one. Gameplay setup resets the per-flight state, and the saved joystick count
 * ends the hints by clearing the listeners.
 */
#include "Game/UI/Tutorials/FlightControlsTutorial/FlightControlsTutorial.h"

#include <memory>

#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Signals/JoystickInteractedSignal.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "UI/Popups/Tutorials/TutorialJoystickPopup.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"

#include <string>

namespace Game::UI::Tutorials::FlightControlsTutorial {

using Core::GameStates::GameState;
using ::UI::Popups::Tutorials::TutorialJoystickPopup;
using ::UI::Popups::Tutorials::TutorialJoystickPopupProperties;

FlightControlsTutorial::FlightControlsTutorial(Engine::Resolver& resolver)
    : FlightControlsTutorial(Services{resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>(),
                                      resolver.Resolve<Managers::PersistentDataManager>(),
                                      resolver.Resolve<Managers::Upgrades::IUpgradesManager>(),
                                      resolver.Resolve<Managers::Scenes::IScenesManager>(),
                                      resolver.Resolve<Halvorn::UIFramework::UIFrame>(),
                                      resolver.Resolve<Core::GameStates::IGameStateMachine>()}) {}

FlightControlsTutorial::FlightControlsTutorial(Services services) : _services(services) {}

// Dispose drops the listeners and the pending wait; resetting _alive then turns the OnClosed
// callback of a popup that is still open into a no-op.
FlightControlsTutorial::~FlightControlsTutorial() {
    Dispose();
    _alive.reset();
}

const Config::FlightControlsTutorialConfig* FlightControlsTutorial::ConfigRecord() const {
    if (_services.remoteConfigs == nullptr) return nullptr;
    auto config = _services.remoteConfigs->TutorialsConfig();
    return config != nullptr && config->FlightControlsTutorialConfig ? &*config->FlightControlsTutorialConfig
                                                                     : nullptr;
}

bool FlightControlsTutorial::HasPassedTutorial() const {
    const Config::FlightControlsTutorialConfig* config = ConfigRecord();
    // Without its record or a save there is nothing to teach or to count.
    if (config == nullptr || _services.persistentData == nullptr) return true;
    // With a stop count of 3, a saved 2 keeps the hints coming and a saved 3 ends them. A stop
    // count of 0 is already met by a saved 0, so Initialize adds no listener.
    return _services.persistentData->JoystickUsedCount() >= config->JoystickUseCountToStopShowing;
}

void FlightControlsTutorial::Initialize() {
    // The IsListening check keeps a second call from adding the same listeners twice.
    if (HasPassedTutorial() || IsListening()) return;
    _listeners.Add<Signals::GameplaySetupSignal>(this, &FlightControlsTutorial::OnGameplaySetup);
    _listeners.Add<Signals::GameStateChangedSignal>(this, &FlightControlsTutorial::OnGameStateChanged);
    _listeners.Add<Signals::JoystickInteractedSignal>(this, &FlightControlsTutorial::OnJoystickInteracted);
}

void FlightControlsTutorial::Dispose() {
    _listeners.Clear();
    CancelTutorial();
}

void FlightControlsTutorial::CancelTutorial() {
    if (!_cts) return;
    // The source leaves _cts before Cancel, so code that runs during the cancellation already
    // finds no pending hint.
    Engine::CancellationTokenSource cts = std::move(*_cts);
    _cts.reset();
    cts.Cancel();
}

void FlightControlsTutorial::OnGameplaySetup() {
    if (HasPassedTutorial()) {
        _listeners.Clear();
        return;
    }
    _isTutorialPlaying = false;
    _isFirstTutorialInFlightShown = false;
    _shownCountPerFlight = 0;
}

void FlightControlsTutorial::OnGameStateChanged(GameState previous, GameState next) {
    if (next == GameState::InFlight) TryShow();
    if (previous == GameState::InFlight) {
        CancelTutorial();
        CloseHint();
    }
}

bool FlightControlsTutorial::EngineTierAllowsHint() const {
    if (_services.upgrades == nullptr) return false;
    const int tier = _services.upgrades->GetCurrentLevelUpgradeTier(Managers::Upgrades::UpgradeType::Engine);
    std::shared_ptr<Data::LevelData> level =
        _services.scenes != nullptr ? _services.scenes->GetActiveSceneLevelData() : nullptr;
    // Missing level data counts as not using small wings. Tier 1 is then too low, while with small
    // wings it is enough.
    const bool smallWings = level != nullptr && level->IsUsingSmallWings();
    return tier >= (smallWings ? 1 : 2);
}

void FlightControlsTutorial::TryShow() {
    const Config::FlightControlsTutorialConfig* config = ConfigRecord();
    // The count is tested before it grows: with ShowCountPerFlight at 2, counts 0, 1 and 2 pass
    // and 3 stops, which makes three hints.
    if (config == nullptr || HasPassedTutorial() || _shownCountPerFlight > config->ShowCountPerFlight ||
        !EngineTierAllowsHint())
        return;
    CancelTutorial();
    _cts.emplace();
    // The after-launch delay applies until a first hint has opened, so a joystick touch before
    // that starts the same delay again.
    const float delay = _isFirstTutorialInFlightShown ? config->DelayToShowDuringFlightInSeconds
                                                      : config->DelayToShowAfterLaunchInSeconds;
    ShowAfterDelay(delay, _cts->Token()).Forget();
}

Engine::Task<> FlightControlsTutorial::ShowAfterDelay(float seconds, Engine::CancellationToken token) {
    co_await Engine::Tasks::Delay(seconds, false, token);
    // The wait is over, so IsHintPending turns false even if a check below gives up.
    _cts.reset();
    // TryShow does not look at the game state, so it is checked here, when the hint is due.
    // Without a state machine the check is skipped.
    if (_services.gameStateMachine != nullptr && !_services.gameStateMachine->Is(GameState::InFlight))
        co_return;
    if (_services.uiFrame == nullptr) co_return;
    auto properties = std::make_shared<TutorialJoystickPopupProperties>();
    std::weak_ptr<bool> alive = _alive;
    properties->OnClosed = [this, alive] {
        if (!alive.expired()) OnHintPressed();
    };
    _services.uiFrame->Open<TutorialJoystickPopup>(properties);
    _isTutorialPlaying = true;
    _isFirstTutorialInFlightShown = true;
    ++_shownCountPerFlight;
    Engine::Debug::Log("[Tutorials] joystick hint " + std::to_string(_shownCountPerFlight) +
                       " of this flight shown");
}

// Called from the popup's OnClosed, so the flag is dropped without another Close; TryShow decides
// whether a further hint follows.
void FlightControlsTutorial::OnHintPressed() {
    TryShow();
    _isTutorialPlaying = false;
}

void FlightControlsTutorial::CloseHint() {
    if (!_isTutorialPlaying) return;
    // The flag goes down before Close, so a nested call returns at once.
    _isTutorialPlaying = false;
    if (_services.uiFrame != nullptr) _services.uiFrame->Close<TutorialJoystickPopup>();
}

void FlightControlsTutorial::OnJoystickInteracted() {
    CancelTutorial();
    CloseHint();
    // Without a save no use can be counted, and HasPassedTutorial is true as well, so no next hint
    // is due.
    if (_services.persistentData == nullptr) return;
    _services.persistentData->SetJoystickUsedCount(_services.persistentData->JoystickUsedCount() + 1);
    // With a stop count of 3, a touch on a saved 2 stores 3 and removes the listeners; on a saved
    // 1 it stores 2 and asks for the next hint.
    if (HasPassedTutorial()) {
        _listeners.Clear();
        Engine::Debug::Log("[Tutorials] flight controls learnt; no more joystick hints");
    } else {
        TryShow();
    }
}

}  // namespace Game::UI::Tutorials::FlightControlsTutorial
