/*
 * Points a popup at the cheapest affordable upgrade card after a delay, while the upgrades panel
 * is open and no popup is. Gameplay setup decides whether the tutorial is still wanted and adds
 * the state and screen listeners; the screen ones are removed on leaving Idle and added again on
 * entering it. Screen changes, upgrade level changes and touches lead back to TryShowTutorial,
 * which replaces the pending wait through one shared cancellation source. Once the upgrade levels
 * reach the configured total, StopForGood removes the listeners and blocks a restart.
 */
#include "Game/UI/Tutorials/UpgradesTutorial/UpgradesTutorial.h"

#include <algorithm>
#include <memory>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/UI/Others/UpgradeCard.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "UI/Popups/Tutorials/TutorialPointerPopup.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Tutorials::UpgradesTutorial {

using Core::GameStates::GameState;
using ::UI::Popups::Tutorials::TutorialPointerPopup;
using ::UI::Popups::Tutorials::TutorialPointerPopupProperties;

void UpgradesTutorial::Inject(Engine::Resolver& resolver) {
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
    remoteConfigsManager = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    // Listening starts at the first injection, before any Start of the scene.
    StartListening();
}

void UpgradesTutorial::StartListening() {
    // The first flag prevents a second setup listener if injection happens again; the other keeps
    // a finished tutorial finished.
    if (_listeningToSetup || _stoppedForGood) return;
    const Config::UpgradesTutorialConfig* config = ConfigRecord();
    if (config == nullptr || !config->Enabled) return;
    _listeningToSetup = true;
    _setupListener.Add<Signals::GameplaySetupSignal>(this, &UpgradesTutorial::OnGameplaySetup);
}

const Config::UpgradesTutorialConfig* UpgradesTutorial::ConfigRecord() const {
    if (remoteConfigsManager == nullptr) return nullptr;
    auto config = remoteConfigsManager->TutorialsConfig();
    return config != nullptr && config->UpgradesTutorialConfig ? &*config->UpgradesTutorialConfig : nullptr;
}

bool UpgradesTutorial::ShouldTryToShowTutorial() const {
    const Config::UpgradesTutorialConfig* config = ConfigRecord();
    if (config == nullptr || persistentDataManager == nullptr) return false;
    if (persistentDataManager->CurrentLevelCounter() != 0) return false;
    const int levels = persistentDataManager->GetDisplayingUpgradeLevel(UpgradeType::Slingshot) +
                       persistentDataManager->GetDisplayingUpgradeLevel(UpgradeType::Engine) +
                       persistentDataManager->GetDisplayingUpgradeLevel(UpgradeType::Income);
    // The three levels are summed: with a limit of 3, levels 1, 1 and 0 still show the pointer,
    // while 1, 1 and 1 stop it.
    return levels < config->UpgradesCountToStopShowing;
}

// Every type other than Point gets the turned pointer. A missing record falls back to Point and so
// to an angle of 0.
float UpgradesTutorial::GetPointerAngle() const {
    return GetPointerAnimationType() != Config::TutorialPointerAnimationType::Point ? -160.0f : 0.0f;
}

Config::TutorialPointerAnimationType UpgradesTutorial::GetPointerAnimationType() const {
    const Config::UpgradesTutorialConfig* config = ConfigRecord();
    return config != nullptr ? config->PointerAnimationType : Config::TutorialPointerAnimationType::Point;
}

// Keeps the three upgrade types that ShouldTryToShowTutorial counts, then those at the lowest
// price, and draws one at random. With Slingshot at 50 and Engine and Income at 30, Slingshot is
// erased and Engine or Income is drawn. Returns nullopt when none of the three is affordable.
std::optional<UpgradesTutorial::UpgradeType> UpgradesTutorial::PickCheapest(const Affordable& affordable,
                                                                            Engine::RandomStream& random) {
    Affordable candidates;
    for (const auto& entry : affordable)
        if (entry.first == UpgradeType::Slingshot || entry.first == UpgradeType::Engine ||
            entry.first == UpgradeType::Income)
            candidates.push_back(entry);
    if (candidates.empty()) return std::nullopt;
    Engine::BigInteger lowest = candidates.front().second;
    for (const auto& entry : candidates) lowest = std::min(lowest, entry.second);
    std::erase_if(candidates, [&](const auto& entry) { return entry.second != lowest; });
    // The result is used directly as an index, so the upper bound of Range has to be exclusive.
    const int index = random.Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<size_t>(index)].first;
}

// Asked both before the wait starts and after it ends. A null uiFrame gives false, which is why
// ShowAfterDelay can use uiFrame without a check of its own.
bool UpgradesTutorial::CanPointNow() const {
    if (uiFrame == nullptr || uiFrame->IsAnyPopupOpened()) return false;
    const Panel::Upgrades::UpgradesPanel* panel = upgradesPanel.get();
    return panel != nullptr && panel->isOpen() && panel->gameObject()->activeInHierarchy();
}

void UpgradesTutorial::OnGameplaySetup() {
    // Unlike StopForGood, this leaves _stoppedForGood alone, so a later StartListening can add the
    // setup listener again.
    if (!ShouldTryToShowTutorial()) {
        _setupListener.Clear();
        _listeningToSetup = false;
        return;
    }
    // Setup can arrive more than once; the flag keeps the state listener single, as the empty
    // check in AddScreenListeners does for the screen ones.
    if (!_listeningToStates) {
        _listeningToStates = true;
        _stateListener.Add<Signals::GameStateChangedSignal>(this, &UpgradesTutorial::OnGameStateChanged);
    }
    _shownCount = 0;
    AddScreenListeners();
    TryShowTutorial();
}

void UpgradesTutorial::TryShowTutorial() {
    const Config::UpgradesTutorialConfig* config = ConfigRecord();
    // With ReplayTutorialCountPerFlight at 1, counts 0 and 1 pass and 2 stops: one showing and one
    // replay. Only OnGameplaySetup sets the count back to 0.
    if (config == nullptr || _shownCount > config->ReplayTutorialCountPerFlight) return;
    if (!CanPointNow() || upgradesManager == nullptr) return;
    std::optional<UpgradeType> chosen = PickCheapest(upgradesManager->GetAffordableUpgrades(), _random);
    if (!chosen) return;
    _chosen = chosen;
    _isWaitingToShowTutorial = true;
    // CancelPending and not CancelTutorial, which would clear the waiting flag set just above.
    CancelPending();
    _tutorialPointerCts.emplace();
    ShowAfterDelay(*chosen, config->DelayToShowTutorialInSeconds, _tutorialPointerCts->Token()).Forget();
}

Engine::Task<> UpgradesTutorial::ShowAfterDelay(UpgradeType type, float seconds,
                                                Engine::CancellationToken token) {
    co_await Engine::Tasks::Delay(seconds, false, token);
    // The panel may have closed or a popup opened during the delay. Leaving here keeps the waiting
    // flag set, so the next release seen by Update tries again.
    if (!CanPointNow()) co_return;
    _isWaitingToShowTutorial = false;
    auto properties = std::make_shared<TutorialPointerPopupProperties>();
    if (const Panel::Upgrades::UpgradesPanel* panel = upgradesPanel.get())
        properties->Position = panel->GetUpgradeButtonTutorialPoint(type);
    properties->Angle = GetPointerAngle();
    properties->AnimationType = GetPointerAnimationType();
    uiFrame->Open<TutorialPointerPopup>(properties);
    ++_shownCount;
    Engine::Debug::Log(std::string("[Tutorials] upgrade pointer at the ") +
                       Others::UpgradeCard::TypeName(type) + " card");
}

// Ends the wait only; a pointer already on screen stays open.
void UpgradesTutorial::CancelTutorial() {
    _isWaitingToShowTutorial = false;
    CancelPending();
}

void UpgradesTutorial::CancelPending() {
    if (!_tutorialPointerCts) return;
    // Emptying the member before Cancel means that code run by the cancellation sees no pending
    // source.
    Engine::CancellationTokenSource cts = std::move(*_tutorialPointerCts);
    _tutorialPointerCts.reset();
    cts.Cancel();
}

// Acts only while the waiting flag is set; ShowAfterDelay clears it on showing, so a release then
// no longer schedules anything from here.
void UpgradesTutorial::Update() {
    // Any touch on the upgrade screen restarts the wait (and may choose another card).
    if (!_isWaitingToShowTutorial || !Engine::Input::GetMouseButtonUp(0)) return;
    CancelTutorial();
    TryShowTutorial();
}

void UpgradesTutorial::OnScreenChanged() {
    // The pointer is a popup too and would make CanPointNow false, so changes are ignored while it
    // is visible. A change that finds it gone can schedule the replay.
    if (uiFrame != nullptr && uiFrame->IsVisible<TutorialPointerPopup>()) return;
    if (CanPointNow()) {
        TryShowTutorial();
    } else {
        CancelTutorial();
    }
}

// The type does not matter, because the levels are summed afresh. With a limit of 3, going from a
// total of 2 to 3 ends the tutorial.
void UpgradesTutorial::OnUpgradeLevelChanged(UpgradeType) {
    CancelTutorial();
    if (ShouldTryToShowTutorial()) {
        TryShowTutorial();
        return;
    }
    StopForGood();
}

void UpgradesTutorial::OnGameStateChanged(GameState previous, GameState next) {
    // Leaving Idle removes the screen listeners, so panels and popups opened in other states start
    // no wait. Coming back adds them again but keeps _shownCount.
    if (previous == GameState::Idle) {
        CancelTutorial();
        RemoveScreenListeners();
    } else if (next == GameState::Idle) {
        AddScreenListeners();
        TryShowTutorial();
    }
}

void UpgradesTutorial::AddScreenListeners() {
    // A filled list means the listeners are already in place; adding them again would run each
    // handler twice per event.
    if (!_screenListeners.empty()) return;
    if (uiFrame != nullptr) {
        _screenListeners.push_back(
            uiFrame->OnScreenOpened.Subscribe([this](std::type_index) { OnScreenChanged(); }));
        _screenListeners.push_back(
            uiFrame->OnScreenClosed.Subscribe([this](std::type_index) { OnScreenChanged(); }));
    }
    if (persistentDataManager != nullptr)
        _screenListeners.push_back(persistentDataManager->OnUpgradeLevelChanged.Subscribe(
            [this](UpgradeType type) { OnUpgradeLevelChanged(type); }));
}

void UpgradesTutorial::RemoveScreenListeners() {
    _screenListeners.clear();
}

// Does not cancel a pending wait itself: both callers do that first, and a new caller must do the
// same.
void UpgradesTutorial::StopForGood() {
    _stoppedForGood = true;
    RemoveScreenListeners();
    _setupListener.Clear();
    _stateListener.Clear();
    _listeningToSetup = false;
    _listeningToStates = false;
}

void UpgradesTutorial::OnDestroy() {
    // The wait goes first, since its coroutine uses this object's members when it resumes; the
    // subscriptions also capture this and must go with it.
    CancelPending();
    StopForGood();
}

}  // namespace Game::UI::Tutorials::UpgradesTutorial
