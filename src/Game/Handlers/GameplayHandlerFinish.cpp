// GameplayHandler: the finish line, the level-complete popup and the way to the next level.

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/LevelData.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/UI/Canvases/DoubleIncomeCanvas.h"
#include "Game/UI/Canvases/UniversesCanvas.h"
#include "Game/UI/Others/ALevelEndEvent.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "Game/UI/Others/ProgressBar.h"
#include "Game/UI/Popups/LevelComplete/LevelCompletePopup.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Handlers {

using Engine::BigInteger;
using Engine::Vector3;
using Managers::Analytics::MyAnalyticsManager;

// VIP levels and hangar replays give false whatever the other arguments are. With
// persistCoinsEnabled set, any other level gives true, even the last of a universe; with it off,
// that last level gives false. So isLastOfUniverse = true yields true with persisted coins and
// false without. The caller also uses the result to decide whether the continue button or the
// routine itself leads on.
bool GameplayHandler::ShouldShowLevelCompleteRewardText(bool isVipLevel, bool isHangarReplay,
                                                        bool isLastOfUniverse, bool persistCoinsEnabled) {
    if (isVipLevel) return false;
    if (isHangarReplay || persistCoinsEnabled) return !isHangarReplay;
    return !isLastOfUniverse;
}

// Takes the same path as a real crossing, guard included, so calling it after the plane has
// already finished does nothing.
void GameplayHandler::EmulateFinishLevel() {
    OnPlaneReachedFinishLine();
}

void GameplayHandler::OnPlaneReachedFinishLine() {
    // FinishSequenceRoutine sets this flag as its first step; a later crossing must not record the
    // run or pay its coins again.
    if (planeReachedFinishLine) return;
    if (planeCrashed) {
        // A crashed plane sliding over the line still completes the level.
        StopRoutine(onCrashedRoutine);
        if (auto* panel = afterCrashPanel.get(); panel != nullptr && panel->isShown()) panel->Hide();
    }
    _finishRoutine = StartRoutine(FinishSequenceRoutine());
}

// Runs in phases: halt the flight, record the distance, wait for the show, pay coins on ordinary
// levels, then show the event panel or the popup. It ends in one of three ways: the event panel
// takes over, the continue button takes over, or the routine changes the level itself.
Engine::Routine GameplayHandler::FinishSequenceRoutine() {
    // Set before any wait because PlatformWatchRoutine and PlatformTimeOutRoutine read it: after
    // this the watch no longer turns the flight model on and the time-out no longer starts a
    // crash.
    planeReachedFinishLine = true;
    if (auto* cameras = gameplayCameraController.get()) cameras->SetCurrentCameraFollow(nullptr);
    if (PlaneVehicle* vehicle = plane.get())
        if (auto* flight = vehicle->planeController.get()) flight->gameObject()->SetActive(false);
    // The effect is skipped unless its template is registered. It appears at the main rigidbody,
    // or at the vehicle's own transform when the model or its body is missing.
    if (PlaneVehicle* vehicle = plane.get();
        vehicle != nullptr &&
        Engine::Templates::IsRegistered(onReachedFinishLineParticleSystemTemplate.name())) {
        Models::PlaneModels::PlaneModel* model = vehicle->GetPlaneModel();
        Engine::Rigidbody* body = model != nullptr ? model->mainRigidbody.get() : nullptr;
        InstantiateAndDestroyAfterSeconds(
            onReachedFinishLineParticleSystemTemplate,
            body != nullptr ? body->position() : vehicle->transform()->position(),
            Engine::Quaternion::identity(), nullptr, FinishLineParticlesSeconds);
    }
    PlaySound("Explosion1", 1.25f);
    if (auto* bar = progressBar.get())
        if (auto* group = bar->canvasGroup.get())
            Engine::Tweening::Tweens::Fade(group, 0.0f, 0.5f).SetLink(group->gameObject());
    ToggleFloatingUseRocketButton(false);

    // Read once, so the label, the saved best, the run meters, the signal and the log all carry
    // the same number. The label is still moving, so a second reading later could differ.
    const int m = GetFlightDistance();
    // The label keeps what is recorded: the plane flies on past the line while the show runs.
    StopRoutine(updateDistanceCounterLabelDistanceRoutine);
    if (auto* label = distanceCounterLabel.get()) label->SetDistance(m);
    const std::string path = ActiveScenePath();
    // The progress passed along is a fraction from 0 to 1, not a number out of 100.
    if (persistentDataManager != nullptr)
        persistentDataManager->SetLevelCurrentBestDistance(static_cast<float>(m), path,
                                                           GetProgressPercentage());
    Wing_AddRunMeters(static_cast<float>(m));
    // Goes out after the distance has been handed to the persistent data, so listeners react to a
    // run that is already recorded.
    Halvorn::SignalHub::SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().Dispatch(m);
    Engine::Debug::Log("[GameplayHandler] reached the finish line at " + std::to_string(m) + " m");

    co_await Engine::WaitForSeconds{1.25f};
    if (auto* line = currentFinishLine()) line->FadeWall();
    StopRoutine(updateDistanceCounterLabelDistanceRoutine);
    // The camera let the plane go: its label leaves the screen with it, clear of the popup.
    if (auto* label = distanceCounterLabel.get()) label->Hide();

    auto level = scenesManager != nullptr ? scenesManager->GetActiveSceneLevelData() : nullptr;
    // These three flags are read once and kept across the waits below. That matters for the replay
    // flag, which is cleared in the persistent data before this routine ends. A missing manager
    // leaves its flag false, so the level counts as an ordinary one.
    const bool vip = level && level->IsVIPLevelData();
    const bool replay = persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar();
    const bool last = universesManager != nullptr && universesManager->ActiveSceneIsLastLeveInAUniverse();
    // Coins are paid here on ordinary levels only; on the others _lastCollectedCoins keeps its
    // earlier value.
    if (!last && !vip && !replay) {
        ToggleAllCurrencyCounters(true);
        PlaySound("Collect2");
        currencyObjectsReferenceList.clear();
        Vector3 spot = transform()->position();
        // The coins burst 40 units in front of the camera: from (0, 10, 500) looking along +z that
        // is (0, 10, 540). The assigned camera is preferred to the engine's main one, and with
        // neither the handler's own position is used.
        if (Engine::Camera* camera = mainCamera.get() ? mainCamera.get() : Engine::Camera::main())
            spot = camera->transform()->position() + camera->transform()->forward() * 40.0f;
        co_await SpreadCoinsRoutine(GetCurrencyAmountToAddAtCurrentDistance(), spot, spot);
        co_await Engine::WaitForSeconds{0.5f};
        // Filled in by the awaited routine, so it holds the collected total only once that await
        // is over.
        BigInteger flown;
        co_await FlyCoinsToCounterRoutine(flown);
        _lastCollectedCoins = flown;
        // The analytics amount is a double, which rounds very large totals; _lastCollectedCoins
        // keeps the exact BigInteger.
        if (myAnalyticsManager != nullptr)
            myAnalyticsManager->OnItemTransaction(MyAnalyticsManager::GameItemType::Coin, flown.ToDouble(),
                                                  MyAnalyticsManager::PlacementType::CompleteLevel);
        ToggleAllCurrencyCounters(false);
    }

    // An event scene without an assigned levelEndEvent falls through to the normal popup, so the
    // level still has a way out.
    if (scenesManager != nullptr && scenesManager->IsEvent() && levelEndEvent.get() != nullptr) {
        // The event's panel decides what follows.
        levelEndEvent->Show();
        co_return;
    }

    const bool p = Core::Config::ABConfigsHandler::persistCoinsConfig.enabled;
    const bool shown = ShouldShowLevelCompleteRewardText(vip, replay, last, p);
    auto* popup = levelCompletePopup.get();
    if (popup != nullptr) {
        popup->Open({[this] { OnPressedLevelFinishedPanelContinueButton(); }});
        co_await popup->PlaySequence(shown, shown, [this] { PlaySound("Victory1"); });
    }
    // Both conditions are needed: without a popup there is no button to press, so the routine must
    // carry on by itself even when shown is true.
    if (shown && popup != nullptr) co_return;  // the continue button leads on
    if (popup != nullptr) popup->Close();
    // Tested before vip, so a replayed VIP level goes back to the level counter's level and not to
    // the VIP select menu.
    if (replay) {
        if (transitionsManager != nullptr) co_await transitionsManager->PlayTransitionOutRoutine(0.5f);
        // Cleared before the load, so that finishing the next level is not taken for a replay.
        if (persistentDataManager != nullptr) persistentDataManager->SetReplayingLevelFromHangar(false);
        if (scenesManager != nullptr) scenesManager->GoToCurrentLevelCounterLevel();
    } else if (vip && scenesManager != nullptr) {
        if (transitionsManager != nullptr) co_await transitionsManager->PlayTransitionOutRoutine(0.5f);
        // Must be set before either load below, since it tells the scene that comes next to open
        // the VIP menu.
        scenesManager->SetShouldEnableVIPLevelSelectMenuAfterLoadingLevel(true);
        if (auto before = scenesManager->LevelBeforeEnteringVIPLevelLevelData()) {
            scenesManager->GoToLevel(before);
        } else {
            // Entered without a level to return to (a developer start): the level counter's level.
            Engine::Debug::LogWarning("[GameplayHandler] no level to return to from the VIP level");
            scenesManager->GoToCurrentLevelCounterLevel();
        }
    } else {
        // Reached by ordinary levels that have no popup to wait on, and by the last level of a
        // universe when coins do not persist.
        co_await GoToNextLevelRoutine();
    }
}

void GameplayHandler::OnPressedWorldMapButton() {
    // Input is cut before the transition starts, so no further button of the canvas can be pressed
    // while the screen closes.
    if (auto* group = mainCanvasGroup.get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (transitionsManager != nullptr)
        transitionsManager->PlayTransitionOutAndGoToScene("LevelSelect", false);
}

// The flag is raised before the routine starts, so a double tap cannot run ContinueRoutine twice
// and skip a level.
void GameplayHandler::OnPressedLevelFinishedPanelContinueButton() {
    if (_continuing) return;
    _continuing = true;
    StartRoutine(ContinueRoutine());
}

// Button-driven counterpart of the automatic exit in FinishSequenceRoutine; both end in
// GoToNextLevelRoutine. The ShowSeconds wait happens even when there is no income canvas.
Engine::Routine GameplayHandler::ContinueRoutine() {
    if (auto* popup = levelCompletePopup.get()) popup->Close();
    // The income the player earned with shows before the map takes over.
    if (auto* income = doubleIncomeCanvas.get()) {
        income->SetCurrentGraphic();
        income->Show();
    }
    co_await Engine::WaitForSeconds{UI::Canvases::DoubleIncomeCanvas::ShowSeconds};
    co_await GoToNextLevelRoutine();
}

// The order is fixed: map and chest reward, a one-second pause, the closing transition, the reset
// of the finished level, then the load. Each manager is optional and its step is skipped when it
// is null.
Engine::Routine GameplayHandler::GoToNextLevelRoutine() {
    if (auto* map = universesCanvas.get()) co_await map->OnFinishedLevelRoutine(chestRewardController.get());
    co_await Engine::WaitForSeconds{1.0f};
    if (transitionsManager != nullptr)
        co_await transitionsManager->PlayTransitionOutRoutine(
            Core::Config::ABConfigsHandler::transitionsConfig.transitionSeconds);
    // The path must be taken while the finished level is still the active scene; after
    // GoToNextLevel it could name the new level, and the wrong data would be reset.
    const std::string path = ActiveScenePath();
    if (persistentDataManager != nullptr) persistentDataManager->ResetLevelData(path);
    Engine::Debug::Log("[GameplayHandler] going to the next level");
    if (scenesManager != nullptr) scenesManager->GoToNextLevel();
}

// The alternative line is chosen only when the level's theme is City, the level order config asks
// for it and the object is assigned; otherwise the regular one is returned. The result can be
// null, so callers check it. Progress and the wall fade both use this choice and therefore agree
// on the line.
Objects::Others::FinishLine* GameplayHandler::currentFinishLine() const {
    auto level = scenesManager != nullptr ? scenesManager->GetActiveSceneLevelData() : nullptr;
    auto order = remoteConfigs != nullptr ? remoteConfigs->LevelOrderConfig() : nullptr;
    bool alternative =
        level && level->Theme() == Data::LevelTheme::City && order && order->UseAlternativeCityLevel;
    return alternative && alternativeFinishLine ? alternativeFinishLine.get() : finishLine.get();
}

}  // namespace Game::Handlers
