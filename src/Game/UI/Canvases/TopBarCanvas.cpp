/*
 * Fades the top bar and the currency counters in step with the flight. The bar goes at launch and
 * returns at idle, while the counters are only ever faded in, by a crash or by reaching the finish
 * line. On a first launch Start hides both at once, and the same check keeps the bar hidden at
 * idle. The _subscribed flag keeps the three signal listeners to one registration per enabled
 * period.
 */
#include "Game/UI/Canvases/TopBarCanvas.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Signals/CrashDistanceSignal.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/UI/Utils/FirstLaunchMenus.h"
#include "Game/qmr/QMRUtilities.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"

namespace Game::UI::Canvases {

using Halvorn::SignalHub::SignalHub;

void TopBarCanvas::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    remoteConfigs = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
}

void TopBarCanvas::Start() {
    GameBehaviour::Start();
    if (Utils::FirstLaunchMenus::Hidden(persistentDataManager, remoteConfigs)) {
        Utils::FirstLaunchMenus::HideAtOnce(canvasTopBar.get());
        // The crash's payout brings the counters back.
        Utils::FirstLaunchMenus::HideAtOnce(canvasCurrencies.get());
    }
}

void TopBarCanvas::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void TopBarCanvas::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void TopBarCanvas::SubscribeToEvents() {
    // A repeated call would otherwise add the listeners twice and run each handler twice per
    // signal.
    if (_subscribed) return;
    _subscribed = true;
    SignalHub::Get<Signals::GameStateChangedSignal>().AddListener(this, &TopBarCanvas::OnGameStateChanged);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().AddListener(
        this, &TopBarCanvas::OnPlaneReachedFinishLine);
    SignalHub::Get<Signals::CrashDistanceSignal>().AddListener(this, &TopBarCanvas::OnCrashDistance);
}

void TopBarCanvas::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    // These removals must mirror the additions above; a signal added there needs its line here
    // too.
    SignalHub::Get<Signals::GameStateChangedSignal>().RemoveListener(this, &TopBarCanvas::OnGameStateChanged);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().RemoveListener(
        this, &TopBarCanvas::OnPlaneReachedFinishLine);
    SignalHub::Get<Signals::CrashDistanceSignal>().RemoveListener(this, &TopBarCanvas::OnCrashDistance);
}

void TopBarCanvas::Show() {
    qmr::QMRUtilities::Fade(canvasTopBar.get(), true, BarFadeSeconds);
}

void TopBarCanvas::Hide() {
    qmr::QMRUtilities::Fade(canvasTopBar.get(), false, BarFadeSeconds);
}

void TopBarCanvas::ShowCurrencies() {
    FadeCurrencies(true);
}

void TopBarCanvas::FadeCurrencies(bool on) {
    Engine::UI::CanvasGroup* group = canvasCurrencies.get();
    if (group == nullptr) return;
    // Ends a fade still running on the group, so that two tweens do not drive the same alpha. A
    // finish followed by a crash simply restarts the fade from the current alpha.
    Engine::Tweening::Tweens::Kill(group);
    Engine::Tweening::Tweens::Fade(group, on ? 1.0f : 0.0f, CurrenciesFadeSeconds).SetLink(group);
}

// The previous state is ignored. States other than Launch and Idle leave the bar as it is.
void TopBarCanvas::OnGameStateChanged(Core::GameStates::GameState, Core::GameStates::GameState next) {
    if (next == Core::GameStates::GameState::Launch)
        Hide();
    else if (next == Core::GameStates::GameState::Idle &&
             !Utils::FirstLaunchMenus::Hidden(persistentDataManager, remoteConfigs))
        Show();
}

// The signal's value is not needed; its arrival alone brings the counters back.
void TopBarCanvas::OnPlaneReachedFinishLine(int) {
    ShowCurrencies();
}

// Shows the counters for any crash, whatever the distance; if they are already visible the fade
// changes nothing.
void TopBarCanvas::OnCrashDistance(Engine::BigInteger, float, bool) {
    ShowCurrencies();
}

void TopBarCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasTopBar);
    map.Remap(canvasCurrencies);
    // A clone has no listeners of its own yet. Were the flag true, SubscribeToEvents would return
    // early and the clone would hear none of the signals.
    _subscribed = false;
}

}  // namespace Game::UI::Canvases
