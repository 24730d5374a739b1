/*
 * Opens a drag hint after a delay in the Launch state and takes it away when the player drags,
 * goes back to the upgrades or meets the out-of-tickets screen. Events that call for the hint go
 * through Schedule, which replaces a pending wait; those that end it go through Hide.
 * _isLaunchState decides whether a plane reset or the closing of the tickets screen may bring it
 * back, and _delayCts is set only while a wait is pending.
 */
#include "Game/UI/Tutorials/DragToLaunchTutorial/DragToLaunchTutorial.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/BackToUpgradesPressedSignal.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/OutOfTicketsScreenVisibilityChangedSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::UI::Tutorials::DragToLaunchTutorial {

using Core::GameStates::GameState;
using Handlers::Others::PlaneDragHandler;
using ::UI::Popups::Tutorials::TutorialDragToLaunchPopup;
using ::UI::Popups::Tutorials::TutorialDragToLaunchPopupProperties;

DragToLaunchTutorial::DragToLaunchTutorial(Engine::Resolver& resolver)
    : DragToLaunchTutorial(resolver.Resolve<Managers::PersistentDataManager>(),
                           resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>(),
                           resolver.Resolve<Halvorn::UIFramework::UIFrame>()) {}

DragToLaunchTutorial::DragToLaunchTutorial(Managers::PersistentDataManager* persistentData,
                                           Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs,
                                           Halvorn::UIFramework::UIFrame* frame)
    : persistentDataManager(persistentData), remoteConfigsManager(remoteConfigs), uiFrame(frame) {}

// The drag callbacks capture this, so they must be removed before the object goes. Calling Dispose
// earlier as well does no harm, since the second run finds empty lists and no wait.
DragToLaunchTutorial::~DragToLaunchTutorial() {
    Dispose();
}

// Null when the manager, the config or its launch part is absent. The pointer leads into the
// config itself, so callers use it at once and do not keep it.
const Config::LaunchTutorialConfig* DragToLaunchTutorial::ConfigRecord() const {
    if (remoteConfigsManager == nullptr) return nullptr;
    auto config = remoteConfigsManager->TutorialsConfig();
    return config != nullptr && config->LaunchTutorialConfig ? &*config->LaunchTutorialConfig : nullptr;
}

// Enabled is needed in every case. A first level attempt then suffices; later attempts also need
// ShowDragTutorialAfterFirstLaunch.
bool DragToLaunchTutorial::CanShowTutorial() const {
    const Config::LaunchTutorialConfig* config = ConfigRecord();
    if (config == nullptr || !config->Enabled || persistentDataManager == nullptr) return false;
    return persistentDataManager->IsFirstLevelAttempt() || config->ShowDragTutorialAfterFirstLaunch;
}

void DragToLaunchTutorial::Initialize() {
    // A second call would register each handler twice, and each event would then schedule or hide
    // twice.
    if (_listening) return;
    _listening = true;
    _signalListeners.Add<Signals::GameStateChangedSignal>(this, &DragToLaunchTutorial::OnGameStateChanged);
    _signalListeners.Add<Signals::BackToUpgradesPressedSignal>(
        this, &DragToLaunchTutorial::OnBackToUpgradesPressed);
    _signalListeners.Add<Signals::PlaneCreatedSignal>(this, &DragToLaunchTutorial::OnPlaneCreated);
    _signalListeners.Add<Signals::OutOfTicketsScreenVisibilityChangedSignal>(
        this, &DragToLaunchTutorial::OnOutOfTicketsScreenVisibilityChanged);
    _subscriptions.push_back(PlaneDragHandler::onDraggingPlane.Subscribe([this] { OnDraggingPlane(); }));
    _subscriptions.push_back(PlaneDragHandler::onResetPlane.Subscribe([this] { OnResetPlane(); }));
}

void DragToLaunchTutorial::Dispose() {
    RemoveListeners();
    CancelPending();
}

// Clearing _listening lets a later Initialize register everything again. A pending wait is not
// touched here; Dispose cancels it separately.
void DragToLaunchTutorial::RemoveListeners() {
    _listening = false;
    _signalListeners.Clear();
    _subscriptions.clear();
}

void DragToLaunchTutorial::OnGameStateChanged(GameState, GameState next) {
    // The first state change that finds the tutorial not allowed ends the listening, and only
    // another Initialize resumes it.
    if (!CanShowTutorial()) {
        RemoveListeners();
        return;
    }
    if (next == GameState::Launch) {
        _isLaunchState = true;
        Schedule();
    } else {
        _isLaunchState = false;
    }
}

void DragToLaunchTutorial::OnBackToUpgradesPressed() {
    _isLaunchState = false;
    Hide();
}

void DragToLaunchTutorial::OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* plane) {
    Models::PlaneModels::PlaneModel* model = plane != nullptr ? plane->GetPlaneModel() : nullptr;
    _planeBody = model != nullptr ? model->Rigidbody() : nullptr;
    // Marks the properties as stale, so that the next Schedule builds new ones from this plane's
    // body instead of reusing the last plane's position.
    _areTutorialPropertiesSet = false;
}

void DragToLaunchTutorial::OnOutOfTicketsScreenVisibilityChanged(bool visible) {
    if (visible)
        Hide();
    else if (_isLaunchState)
        Schedule();
}

void DragToLaunchTutorial::OnDraggingPlane() {
    Hide();
}

void DragToLaunchTutorial::OnResetPlane() {
    if (_isLaunchState) Schedule();
}

void DragToLaunchTutorial::Schedule() {
    if (!_areTutorialPropertiesSet) {
        // Made once per plane, where it rests on the slingshot at its first Launch state.
        _tutorialProperties = std::make_shared<TutorialDragToLaunchPopupProperties>();
        if (Engine::Rigidbody* body = _planeBody.get()) _tutorialProperties->planePosition = body->position();
        _areTutorialPropertiesSet = true;
    }
    // Comes before the new source is made: replacing the source alone would not cancel the earlier
    // wait, which could then open the popup as well.
    CancelPending();
    _delayCts.emplace();
    const Config::LaunchTutorialConfig* config = ConfigRecord();
    const bool firstAttempt =
        persistentDataManager != nullptr && persistentDataManager->IsFirstLevelAttempt();
    // On a first attempt the fixed delay wins even if the config holds another. On a later attempt
    // a configured 3 means a wait of 3 seconds.
    const float delay = firstAttempt || config == nullptr ? FirstAttemptDelaySeconds
                                                          : config->DelayToShowDragTutorialAfterFirstLaunch;
    ShowAfterDelay(delay, _delayCts->Token()).Forget();
}

// A cancelled wait ends at the co_await, so nothing after it runs and no popup opens.
Engine::Task<> DragToLaunchTutorial::ShowAfterDelay(float seconds, Engine::CancellationToken token) {
    co_await Engine::Tasks::Delay(seconds, false, token);
    // The wait is over, so a later CancelPending finds nothing to cancel.
    _delayCts.reset();
    if (uiFrame == nullptr) co_return;
    uiFrame->Open<TutorialDragToLaunchPopup>(_tutorialProperties);
    Engine::Debug::Log("[Tutorials] drag-to-launch hand shown");
}

// Both steps are needed: the cancel stops a popup that is still waiting to open, and the close
// removes one already on screen.
void DragToLaunchTutorial::Hide() {
    CancelPending();
    if (uiFrame != nullptr) uiFrame->Close<TutorialDragToLaunchPopup>();
}

void DragToLaunchTutorial::CancelPending() {
    if (!_delayCts) return;
    // Moved out first: the cancellation ends the waiting task at once.
    Engine::CancellationTokenSource cts = std::move(*_delayCts);
    _delayCts.reset();
    cts.Cancel();
}

}  // namespace Game::UI::Tutorials::DragToLaunchTutorial
