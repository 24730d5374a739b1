// GameplayHandler: tap to fly, the drag mode and the back button, the launch, the platform watch,
// the distance label and the progress bar.

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Markers/LaunchPlatformColliderMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Models/PlaneModels/PlaneModelPoints.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Objects/Others/FlagPole.h"
#include "Game/Signals/BackToUpgradesPressedSignal.h"
#include "Game/Signals/DragPlaneModeStartedSignal.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Others/ProgressBar.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/Panels/FlyText/FlyTextPanel.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Handlers {

using Features::GameplayCamera::CameraMode;
using Halvorn::SignalHub::SignalHub;

// Measured from the distance label, not from the plane, to the slingshot poles. Whatever the label
// follows, plane or ejected pilot, therefore decides the distance. Returns 0 while either end is
// missing.
int GameplayHandler::GetFlightDistance() const {
    const Engine::Transform* poles = slingshotPolesParent.get();
    const Engine::Transform* from = nullptr;
    if (auto* label = distanceCounterLabel.get()) from = label->transform();
    if (from == nullptr || poles == nullptr) return 0;
    return Objects::Others::FlagPole::FlightDistance(from->position(), poles->position());
}

// Returns the label's z divided by the finish line's z, so progress counts from world z = 0 and
// not from the poles. With the finish at z = 600, a label at 150 gives 0.25 and one at 700 is
// clamped to 1; a label behind the origin gives 0.
float GameplayHandler::GetProgressPercentage() const {
    const auto* label = distanceCounterLabel.get();
    const auto* finish = currentFinishLine();
    if (label == nullptr || finish == nullptr) return 0.0f;
    const float finishZ = finish->transform()->position().z;
    // Guards the division below.
    if (finishZ == 0.0f) return 0.0f;
    return Engine::Mathf::Clamp01(label->transform()->position().z / finishZ);
}

void GameplayHandler::OnPressedTapToFlyButton() {
    // Setup must be done, and no drag mode, launch or tier sequence may be under way.
    if (!_setupDone || _inDragMode || _launched || _tierSequenceRunning) return;
    // Only from the upgrade screen proper: while the level is still loading (the iris opening) the
    // drag mode could not begin.
    if (gameStateMachine != nullptr && !gameStateMachine->Is(Core::GameStates::GameState::Idle)) return;
    // The SDK may answer later, when this handler could be gone, so the callback goes through a
    // Ref and tests it instead of capturing this.
    Engine::Ref<GameplayHandler> self(this);
    Platform::PublisherSdk::PublisherSdk::Get().RequestPlay([self] {
        GameplayHandler* handler = self.get();
        // The state is tested again because _inDragMode is set only in here: two quick taps can
        // both pass the outer check, and the second answer must not start a second transition.
        if (handler == nullptr || handler->_inDragMode || handler->_launched) return;
        handler->_inDragMode = true;
        handler->StartRoutine(handler->DragModeTransitionRoutine());
    });
}

// Clears the upgrade screen at once, then brings in the slingshot screen step by step. After each
// wait it looks at _inDragMode again, since OnPressedBackButton may have cleared it meanwhile. The
// plane becomes grabbable last; on a first launch with no power offer that is after 0.5 seconds.
Engine::Routine GameplayHandler::DragModeTransitionRoutine() {
    SignalHub::Get<Signals::DragPlaneModeStartedSignal>().Dispatch();
    PlaySound("Select1");
    if (auto* button = tapToFlyButton.get()) button->gameObject()->SetActive(false);
    ToggleUpgradeHint(false);
    Game::Utils::LiveOps::PanelState::SetVisible(HUDCanvasGroup.get(), false);
    if (auto* panel = upgradesPanel.get()) panel->Close();
    if (auto* cameras = gameplayCameraController.get()) cameras->SwitchToCameraMode(CameraMode::Slingshot);
    ToggleAllCurrencyCounters(false, false);  // the plane-ticket counter stays
    ToggleBuyRocketButton(false);
    co_await Engine::WaitForSeconds{0.5f};
    // A back press during the wait ended the drag mode: the plane stays out of reach.
    if (!_inDragMode) co_return;
    // A new player's first attempt has no way back: the slingshot is all there is.
    if (!ShouldHideUiOnFirstLaunch()) {
        ToggleBackButton(true);
        co_await Engine::WaitForSeconds{BackButtonFadeSeconds};
        if (!_inDragMode) co_return;
    }
    // The offer is left out once a powerBar exists; OnResetPlane applies the same test, so keep
    // the two in step.
    if (PowerLaunchOffered() && !powerBar) {
        TogglePowerLaunchOffer(true);
        co_await Engine::WaitForSeconds{PowerLaunchOfferFadeSeconds};
        if (!_inDragMode) co_return;
    }
    // Only now can the plane be grabbed: the buttons of the slingshot screen are all in.
    if (auto* drag = planeDragHandler.get()) drag->ToggleTouchArea(true);
}

// The character shop button shares the back button's visibility, so each caller switches both.
void GameplayHandler::ToggleBackButton(bool show) {
    Game::Utils::LiveOps::PanelState::SetVisible(backButtonCanvasGroup.get(), show);
    if (auto* group = backButtonCanvasGroup.get()) group->gameObject()->SetActive(show);
    ToggleCharacterShopButton(show);
}

void GameplayHandler::OnPressedBackButton() {
    if (!_inDragMode || _launched) return;
    auto* drag = planeDragHandler.get();
    // Once the plane is held or its launch has begun, going back would pull the slingshot screen
    // away in mid-action.
    if (drag != nullptr && (drag->inputtingDragPlane || drag->startedLaunchingPlane)) return;
    // Cleared right away and not in BackRoutine, so that a DragModeTransitionRoutine still waiting
    // sees it at its next check and stops before enabling the touch area.
    _inDragMode = false;
    ToggleBackButton(false);
    TogglePowerLaunchOffer(false);
    SignalHub::Get<Signals::BackToUpgradesPressedSignal>().Dispatch();
    StartRoutine(BackRoutine());
}

// The plane is put out of reach first; the upgrade interface returns one second later, after the
// camera has been told to switch.
Engine::Routine GameplayHandler::BackRoutine() {
    PlaySound("Cancel1");
    if (auto* drag = planeDragHandler.get()) drag->ToggleTouchArea(false);
    if (auto* cameras = gameplayCameraController.get()) cameras->SwitchToCameraMode(CameraMode::Upgrade);
    co_await Engine::WaitForSeconds{1.0f};
    if (_inDragMode || _launched) co_return;  // tapped to fly again meanwhile
    ShowUpgradeModeInterface(true);
}

// Hides both offers while the plane is held; OnResetPlane brings them back if it is let go without
// a launch.
void GameplayHandler::OnDraggingPlane() {
    ToggleBackButton(false);
    TogglePowerLaunchOffer(false);
}

void GameplayHandler::OnResetPlane() {
    // A reset on the upgrade screen must not bring up the slingshot buttons.
    if (gameStateMachine != nullptr && gameStateMachine->Is(Core::GameStates::GameState::Idle)) return;
    // The conditions mirror those in DragModeTransitionRoutine, so a first launch still gets no
    // back button here.
    if (_inDragMode && !_launched) {
        if (!ShouldHideUiOnFirstLaunch()) ToggleBackButton(true);
        if (PowerLaunchOffered() && !powerBar) TogglePowerLaunchOffer(true);
    }
}

// Hands over from slingshot to flight: slingshot controls go away, flight UI comes in and four
// routines start. The flight model itself is not enabled here; PlatformWatchRoutine does that once
// the plane is clear of the deck.
void GameplayHandler::OnLaunchedPlane() {
    PlaneVehicle* vehicle = plane.get();
    if (vehicle == nullptr || _launched) return;
    // Blocks a second launch and also closes the tap-to-fly, back and reset paths, which all test
    // it.
    _launched = true;
    ToggleBackButton(false);
    TogglePowerLaunchOffer(false);
    if (auto* drag = planeDragHandler.get()) drag->ToggleTouchArea(false);
    if (auto* cameras = gameplayCameraController.get()) cameras->SwitchToCameraMode(CameraMode::Fly);
    if (auto* flight = vehicle->planeController.get())
        if (auto* joystick = flight->joystickHandler.get()) joystick->gameObject()->SetActive(true);
    if (auto* bar = progressBar.get())
        if (auto* group = bar->canvasGroup.get()) group->SetAlpha(1.0f);
    if (auto* label = distanceCounterLabel.get()) {
        label->Show();
        // With a pilot aboard the label (and so the distance) goes with the pilot, who may eject.
        if (Engine::Transform* root = characterRootM.get();
            root != nullptr && Core::Config::ABConfigsHandler::planeTestConfig.addCharacter)
            label->followTarget = root;
    }
    // This handle is kept so the finish sequence can freeze the label, and the next one so the
    // time-out can end the watch.
    updateDistanceCounterLabelDistanceRoutine = StartRoutine(UpdateDistanceCounterLabelRoutine());
    _platformWatchRoutine = StartRoutine(PlatformWatchRoutine());
    StartRoutine(PlatformTimeOutRoutine());
    StartRoutine(UpdateProgressBarRoutine());
}

// Waits in two stages: until the plane is over the platform, then until it no longer is. Without
// the first stage, a plane that starts short of the deck would count as having left it and get its
// flight model too early. Checks run on the fixed step, in time with the physics. A plane that
// never reaches the deck stays in the first loop until PlatformTimeOutRoutine stops it.
Engine::Routine GameplayHandler::PlatformWatchRoutine() {
    planeLeftLaunchPlatform = false;
    while (plane && !PlaneOverLaunchPlatform()) co_await Engine::WaitForFixedUpdate{};
    while (plane && PlaneOverLaunchPlatform()) co_await Engine::WaitForFixedUpdate{};
    // A plane that was destroyed, crashed or already finished must not have its flight model
    // switched on.
    if (!plane || planeCrashed || planeReachedFinishLine) co_return;
    planeLeftLaunchPlatform = true;
    EnableFlightController();
}

// Prefers the model's check point, but only if it is a child of the main body and so moves with
// it; otherwise it casts a ray through the body's position. Without a main body the answer is
// false.
bool GameplayHandler::PlaneOverLaunchPlatform() {
    PlaneVehicle* vehicle = plane.get();
    Models::PlaneModels::PlaneModel* model = vehicle != nullptr ? vehicle->GetPlaneModel() : nullptr;
    Engine::Rigidbody* main = model != nullptr ? model->mainRigidbody.get() : nullptr;
    if (main == nullptr) return false;
    const Engine::Transform* point =
        model->planeModelPoints ? model->planeModelPoints->overLaunchPlatformCheckPoint.get() : nullptr;
    if (point != nullptr && point->IsChildOf(main->transform())) return vehicle->IsOnLaunchPlatformArea();
    // A check point that does not ride with the plane would never leave the deck: ask from the body.
    for (const auto& hit : Engine::Physics::RaycastAll(main->position() + Engine::Vector3::up() * 1000.0f,
                                                       Engine::Vector3::down(), Engine::Mathf::Infinity,
                                                       Engine::Physics::AllLayers))
        if (hit.collider != nullptr &&
            hit.collider->GetComponentInParent<Markers::LaunchPlatformColliderMarker>(true))
            return true;
    return false;
}

// Last step of PlatformWatchRoutine; without a plane or controller it returns silently and nothing
// is logged.
void GameplayHandler::EnableFlightController() {
    PlaneVehicle* vehicle = plane.get();
    Features::PlaneFlight::PlaneFlightController* flight =
        vehicle != nullptr ? vehicle->planeController.get() : nullptr;
    if (flight == nullptr) return;
    flight->SetEnabled(true);
    Engine::Debug::Log("[GameplayHandler] the plane left the launch platform; flight model on");
}

// Started together with the watch, it gives the plane a fixed time to clear the deck. Leaving the
// platform or reaching the finish line before then makes it end without effect.
Engine::Routine GameplayHandler::PlatformTimeOutRoutine() {
    co_await Engine::WaitForSeconds{PlatformTimeOutSeconds};
    if (!planeLeftLaunchPlatform && !planeReachedFinishLine) {
        Engine::Debug::Log("[GameplayHandler] the plane did not leave the launch platform within 3 s");
        // The watch is stopped first, so it cannot enable the flight model on a plane that is
        // already in the crash sequence.
        StopRoutine(_platformWatchRoutine);
        StartCrashSequence();
    }
}

// Has no end of its own and runs until its stored handle is stopped, as FinishSequenceRoutine does
// before fixing the final number.
Engine::Routine GameplayHandler::UpdateDistanceCounterLabelRoutine() {
    while (true) {
        if (auto* label = distanceCounterLabel.get()) label->SetDistance(GetFlightDistance());
        co_await Engine::NextFrame{};
    }
}

// The finish sequence fades the bar but does not stop this loop; the clamp in
// GetProgressPercentage keeps the value at 1 while the label moves on past the line.
Engine::Routine GameplayHandler::UpdateProgressBarRoutine() {
    while (true) {
        if (auto* bar = progressBar.get()) bar->SetProgress(GetProgressPercentage());
        co_await Engine::NextFrame{};
    }
}

void GameplayHandler::OnPlaneInitialStabilizationFinished() {
    if (auto* panel = flyTextPanel.get()) panel->Show();
}

}  // namespace Game::Handlers
