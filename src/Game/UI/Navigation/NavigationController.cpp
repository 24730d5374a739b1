/*
 * Drives the navigation bar: Start wires the buttons and sets the highlight, two signals fade the
 * bar out and in, and the hangar calls change the scene. Whether the player is in the hangar is
 * not stored here but worked out on each call from the active scene and the persistent replay
 * flag. The static exitHangarTo carries a request over the scene change: ExitHangarTo writes it,
 * and the next Start to run reads and clears it.
 */
#include "Game/UI/Navigation/NavigationController.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Signals/DragPlaneModeStartedSignal.h"
#include "Game/Signals/UpgradesShownSignal.h"
#include "Game/UI/Buttons/Others/NavigationButton.h"
#include "Game/UI/Utils/FirstLaunchMenus.h"
#include "Game/qmr/QMRUtilities.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"
#include "engine/Di/Resolver.h"

using Halvorn::SignalHub::SignalHub;

void NavigationController::Inject(Engine::Resolver& resolver) {
    transitionsManager = resolver.Resolve<Game::Managers::Transitions::ITransitionsManager>();
    scenesManager = resolver.Resolve<Game::Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Game::Managers::PersistentDataManager>();
    remoteConfigs = resolver.Resolve<Game::Managers::RemoteConfigs::IRemoteConfigsManager>();
}

void NavigationController::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void NavigationController::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void NavigationController::SubscribeToEvents() {
    // The flag makes repeated calls harmless: each listener is added once and removed once per
    // enable and disable pair.
    if (_subscribed) return;
    _subscribed = true;
    SignalHub::Get<Game::Signals::DragPlaneModeStartedSignal>().AddListener(
        this, &NavigationController::OnDragStarted);
    SignalHub::Get<Game::Signals::UpgradesShownSignal>().AddListener(this,
                                                                     &NavigationController::OnUpgradesShown);
}

void NavigationController::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    SignalHub::Get<Game::Signals::DragPlaneModeStartedSignal>().RemoveListener(
        this, &NavigationController::OnDragStarted);
    SignalHub::Get<Game::Signals::UpgradesShownSignal>().RemoveListener(
        this, &NavigationController::OnUpgradesShown);
}

NavigationController::NavigationButton* NavigationController::Button(size_t index) const {
    // A bar with fewer buttons yields null for the absent ones, which the callers here accept.
    return index < navigationButtons.size() ? navigationButtons[index].get() : nullptr;
}
NavigationController::NavigationButton* NavigationController::shopBtn() const {
    return Button(0);
}
NavigationController::NavigationButton* NavigationController::homeBtn() const {
    return Button(1);
}
NavigationController::NavigationButton* NavigationController::hangarBtn() const {
    return Button(2);
}

bool NavigationController::isHangar() const {
    const bool replaying =
        persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar();
    const std::string active = scenesManager != nullptr ? scenesManager->GetActiveScenePath() : std::string();
    // A level replayed from the hangar counts as the hangar although a level scene is active.
    // OpenHangar therefore does nothing during a replay, and ExitHangar still leaves for the
    // current level.
    return active == hangarScene || replaying;
}

void NavigationController::Start() {
    // The buttons get their controller before anything below can click one.
    for (const auto& ref : navigationButtons)
        if (NavigationButton* b = ref.get()) b->navController = this;
    // Home is the starting highlight; the hangar branch replaces it, and the shop branch leaves
    // any change to the shop button's click.
    Select(homeBtn());
    if (isHangar()) {
        if (transitionsManager != nullptr) transitionsManager->TryToPlayTransitionIn();
        Select(hangarBtn());
    } else if (exitHangarTo == 1) {
        if (NavigationButton* shop = shopBtn()) shop->OnClick();
    }
    // Cleared on every path, the hangar one included, because the static outlives this object and
    // would otherwise open the shop again at a later start.
    exitHangarTo = 0;
    if (Game::UI::Utils::FirstLaunchMenus::Hidden(persistentDataManager, remoteConfigs))
        Game::UI::Utils::FirstLaunchMenus::HideAtOnce(navigationCanvas.get());
}

void NavigationController::Select(NavigationButton* button) {
    // Exactly the given button is lit; null matches no live button and so clears the whole bar.
    for (const auto& ref : navigationButtons)
        if (NavigationButton* b = ref.get()) b->SetSelected(b == button);
}

void NavigationController::Show() {
    Game::qmr::QMRUtilities::Fade(navigationCanvas.get(), true, FadeSeconds);
}

void NavigationController::Hide() {
    Game::qmr::QMRUtilities::Fade(navigationCanvas.get(), false, FadeSeconds);
}

void NavigationController::OpenHangar() {
    if (isHangar()) return;
    if (!Engine::SceneManager::IsRegistered(hangarScene)) {
        // The hangar is not in the game yet: the bar stays on the level.
        Engine::Debug::LogWarning("[NavigationController] no scene \"" + hangarScene +
                                  "\"; staying on the level");
        Select(homeBtn());
        return;
    }
    if (transitionsManager != nullptr) transitionsManager->PlayTransitionOutAndGoToScene(hangarScene, true);
}

void NavigationController::ExitHangar() {
    // The scene call must come before the flag is cleared: during a replay only that flag makes
    // isHangar true, so clearing it first would skip the return to the current level.
    if (isHangar() && scenesManager != nullptr) scenesManager->GoToCurrentLevelCounterLevel();
    if (persistentDataManager != nullptr) persistentDataManager->SetReplayingLevelFromHangar(false);
}

void NavigationController::ExitHangarTo(int target) {
    // Stored before leaving, so it is in place whenever the next scene's controller starts.
    // Outside the hangar no scene change follows, and the value waits for the next Start.
    exitHangarTo = target;
    ExitHangar();
}

void NavigationController::CloseAll() {
    ExitHangar();
    // The shop's close button raises its onPressed here once the shop is in the game.
}

void NavigationController::OnDragStarted() {
    Hide();
}

void NavigationController::OnUpgradesShown() {
    // Checked again here because this signal would otherwise fade in the bar that Start had
    // hidden.
    if (Game::UI::Utils::FirstLaunchMenus::Hidden(persistentDataManager, remoteConfigs))
        Game::UI::Utils::FirstLaunchMenus::HideAtOnce(navigationCanvas.get());
    else
        Show();
}

void NavigationController::OnCloned(const Engine::CloneMap& map) {
    map.Remap(navigationCanvas);
    for (auto& ref : navigationButtons) map.Remap(ref);
    // The clone has registered no listeners of its own; a flag copied as true would make
    // SubscribeToEvents return early and leave it deaf to both signals.
    _subscribed = false;
}
