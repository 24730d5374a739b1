/*
 * Runs the iris sequences as detached tasks and tracks whether the screen counts as covered. The
 * interface methods start a task with the destroy token, and the Async methods do the work.
 * Covered is reported before the iris starts closing and uncovered only after it has opened, so
 * listeners see the whole movement as covered. The scene-change sequence ends with the iris still
 * closed; opening it takes a separate call to TryToPlayTransitionIn.
 */
#include "Game/Managers/Transitions/TransitionsManager.h"

#include <memory>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/Transition.h"
#include "Game/Signals/LoadingScreenVisibilityChangedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Canvas.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Managers::Transitions {

namespace {
using Core::Config::ABConfigsHandler;
}  // namespace

void TransitionsManager::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Scenes::IScenesManager>();
    signalHub = resolver.Resolve<Halvorn::SignalHub::SignalHub>();
}

// Cancelled by destruction, not by disabling.
Engine::CancellationToken TransitionsManager::DestroyToken() const {
    return Engine::GetCancellationTokenOnDestroy(this);
}

// The offset is added to the order the canvas already has: 800 becomes 1300.
void TransitionsManager::Awake() {
    if (ABConfigsHandler::oGOptimizationConfig.enabled)
        if (Engine::UI::Canvas* c = canvas.get())
            c->SetSortingOrder(c->sortingOrder() + OptimizationSortingOrderOffset);
}

// An overlay that is already active at the start has had no out-transition to report it, so it is
// reported here.
void TransitionsManager::Start() {
    if (Transition* t = transition.get(); t != nullptr && t->gameObject()->activeInHierarchy())
        SetTransitionVisibleState(true);
}

void TransitionsManager::OnDisable() {
    SetTransitionVisibleState(false);
    GameBehaviour::OnDisable();
}

// The flag changes before the dispatch, so a listener that asks transitionVisible() gets the new
// value. Without a hub the flag is still kept.
void TransitionsManager::SetTransitionVisibleState(bool visible) {
    if (visible == _transitionVisible) return;
    _transitionVisible = visible;
    if (signalHub != nullptr)
        signalHub->Get<Signals::LoadingScreenVisibilityChangedSignal>().Dispatch(visible);
}

Engine::Task<> TransitionsManager::PlayTransitionOutAsync(float seconds, Engine::CancellationToken token) {
    // Raised before the checks below, so listeners hear of the request even when there is no iris
    // to play.
    OnAboutToPlayTransitionOut.Invoke();
    Transition* t = transition.get();
    if (t == nullptr || token.IsCancellationRequested()) co_return;
    SetTransitionVisibleState(true);
    t->gameObject()->SetActive(true);
    co_await t->PlayTransitionOutAsync(seconds, token);
}

Engine::Task<> TransitionsManager::PlayTransitionInAsync(Engine::CancellationToken token) {
    Transition* t = transition.get();
    if (t == nullptr || token.IsCancellationRequested()) co_return;
    co_await t->PlayTransitionInAsync(token);
    if (token.IsCancellationRequested()) co_return;  // we are gone
    SetTransitionVisibleState(false);
}

// Lets a routine wait for a task by polling it. The task lives in this routine's own frame, so the
// pointer stays valid between polls.
Engine::Routine TransitionsManager::PlayTransitionOutRoutine(float seconds) {
    Engine::Task<> out = PlayTransitionOutAsync(seconds, DestroyToken());
    out.Forget();
    const Engine::Task<>* task = &out;
    co_await Engine::WaitUntil([task] { return task->IsCompleted(); });
}

void TransitionsManager::TryToPlayTransitionIn() {
    PlayTransitionInAsync(DestroyToken()).Forget();
}

void TransitionsManager::PlayTransitionOutAndGoToScene(std::string_view sceneNameOrPath, bool noAd) {
    bool skipAd = noAd || Platform::PublisherSdk::PublisherSdk::Get().IsPremium();
    float seconds = ABConfigsHandler::transitionsConfig.transitionSeconds;
    // The path is copied into a string because the task outlives this call, and the caller's text
    // may not.
    PlayTransitionOutAndGoToSceneAsync(std::string(sceneNameOrPath), seconds, skipAd, DestroyToken())
        .Forget();
}

Engine::Task<> TransitionsManager::PlayTransitionOutAndGoToSceneAsync(std::string sceneNameOrPath,
                                                                      float seconds, bool noAd,
                                                                      Engine::CancellationToken token) {
    co_await PlayTransitionOutAsync(seconds, token);
    // The manager may have been destroyed during the wait, so the token is checked after each step
    // before any member is used.
    if (token.IsCancellationRequested()) co_return;
    if (!noAd) co_await ShowInterstitialAsync(token);
    if (token.IsCancellationRequested()) co_return;
    if (scenesManager != nullptr)
        scenesManager->GoToScene(sceneNameOrPath, false);
    else
        Engine::Debug::LogError("[TransitionsManager] no scene flow to go to '" + sceneNameOrPath + "'");
}

Engine::Task<> TransitionsManager::ShowInterstitialAsync(Engine::CancellationToken token) {
    // Shared with the callback, which may come after the timeout, when this task has ended; the
    // flag must still exist then. The callback's own result is ignored: any report counts as the
    // end.
    auto done = std::make_shared<bool>(false);
    Platform::PublisherSdk::PublisherSdk::Get().Ads().ShowInterstitial([done](bool) { *done = true; }, false,
                                                                       {});
    // Measured on the real-time clock: with the default 8 seconds, a wait begun at 100.0 gives up
    // at 108.0.
    const double deadline = Engine::Time::realtimeSinceStartupAsDouble() + interstitialTimeoutSeconds;
    const bool* finished = done.get();
    co_await Engine::Tasks::WaitUntil(
        [finished, deadline] {
            return *finished || Engine::Time::realtimeSinceStartupAsDouble() >= deadline;
        },
        token);
    if (!*done)
        Engine::Debug::LogWarning("[TransitionsManager] the interstitial did not report its end within " +
                                  std::to_string(static_cast<int>(interstitialTimeoutSeconds)) +
                                  " s; going on without it");
}

}  // namespace Game::Managers::Transitions
