/*
 * Guides the player through the tutorial level with an automatic first flight, forced upgrades, a
 * slingshot guide and a joystick hand. Start picks the routine for the scene, and the routines
 * wait frame by frame on flags and saved levels. Signal handlers feed them: drag mode sets toDrag,
 * a launch sets planeLaunched, and a created plane is kept for reading its joystick. The waits on
 * these therefore need SubscribeToEvents to have run. Progress is saved as parts end, which keeps
 * finished ones from starting again.
 */
#include "QMR/SlingshotTutorial/TutorialController.h"

#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Signals/BackToUpgradesPressedSignal.h"
#include "Game/Signals/DragPlaneModeStartedSignal.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "QMR/IsolateUI/IsolateUIController.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Canvas.h"

namespace QMR::SlingshotTutorial {

using Game::Core::Config::ABConfigsHandler;
using Game::Managers::Upgrades::UpgradeType;
using Halvorn::SignalHub::SignalHub;

void TutorialController::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Game::Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Game::Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Game::Managers::Upgrades::IUpgradesManager>();
    analyticsManager = resolver.Resolve<Game::Managers::Analytics::MyAnalyticsManager>();
    gameStateMachine = resolver.Resolve<Game::Core::GameStates::IGameStateMachine>();
}

void TutorialController::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    SignalHub::Get<Game::Signals::DragPlaneModeStartedSignal>().AddListener(
        this, &TutorialController::OnDragPlaneModeStarted);
    SignalHub::Get<Game::Signals::BackToUpgradesPressedSignal>().AddListener(
        this, &TutorialController::OnBackToUpgradesPressed);
    SignalHub::Get<Game::Signals::PlaneCreatedSignal>().AddListener(this,
                                                                    &TutorialController::OnPlaneCreated);
    SignalHub::Get<Game::Signals::PlaneCrashedSignal>().AddListener(this,
                                                                    &TutorialController::OnPlaneCrashed);
    _subscriptions.push_back(Game::UI::Handlers::Others::PlaneDragHandler::onAboutToLaunchPlane.Subscribe(
        [this] { OnAboutToLaunchPlane(); }));
}

void TutorialController::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    SignalHub::Get<Game::Signals::DragPlaneModeStartedSignal>().RemoveListener(
        this, &TutorialController::OnDragPlaneModeStarted);
    SignalHub::Get<Game::Signals::BackToUpgradesPressedSignal>().RemoveListener(
        this, &TutorialController::OnBackToUpgradesPressed);
    SignalHub::Get<Game::Signals::PlaneCreatedSignal>().RemoveListener(this,
                                                                       &TutorialController::OnPlaneCreated);
    SignalHub::Get<Game::Signals::PlaneCrashedSignal>().RemoveListener(this,
                                                                       &TutorialController::OnPlaneCrashed);
    // The signals above are removed by naming the same method, while the launch callback is a
    // lambda and is let go through its stored subscription.
    _subscriptions.clear();
}

// True while the tutorial is enabled and the saved level counter is still 0; without persistent
// data there is no tutorial.
bool TutorialController::isTutorial() const {
    return ABConfigsHandler::tutorialConfig.enabled && persistentDataManager != nullptr &&
           persistentDataManager->CurrentLevelCounter() == 0;
}

bool TutorialController::isTutorialInstantUpgrade() const {
    return isTutorial() && ABConfigsHandler::tutorialUpgradeConfig.instantUpgrade;
}

// Type 1 picks the second hand; any other value falls back to the first.
Engine::GameObject* TutorialController::joystickHandGesture() const {
    return ABConfigsHandler::tutorialJoystickConfig.type == 1 ? joystickHandGesture1.get()
                                                              : joystickHandGesture0.get();
}

int TutorialController::SlingshotLevel() const {
    return persistentDataManager != nullptr
               ? persistentDataManager->GetDisplayingUpgradeLevel(UpgradeType::Slingshot)
               : 0;
}

int TutorialController::PlaneLevel() const {
    return persistentDataManager != nullptr
               ? persistentDataManager->GetDisplayingUpgradeLevel(UpgradeType::Engine)
               : 0;
}

// The forced upgrades are checked before onAppOpen is cleared below. With the order turned round,
// the first tutorial scene could pass both checks and run both routines at once. As it stands,
// that scene can only get the automatic flight and later ones only the forced upgrades.
void TutorialController::Start() {
    Game::Managers::PersistentDataManager* data = persistentDataManager;
    // 1. From the second tutorial scene of the process on: the forced upgrades.
    if (isTutorial() && !onAppOpen && ABConfigsHandler::tutorialUpgradeConfig.enabled && data != nullptr &&
        (!data->UpgradePhase1Passed() || !data->UpgradePhase2Passed()))
        StartRoutine(ForcedUpgradesRoutine());
    // 2. The first tutorial scene of the process: the automatic first flight.
    if (onAppOpen && isTutorial()) {
        // Cleared whether or not the automatic flight is wanted, so the next tutorial scene can go
        // on to the forced upgrades either way.
        onAppOpen = false;
        if (ABConfigsHandler::tutorialConfig.startByDrag && data != nullptr && !data->DragTutoPassed())
            StartRoutine(AutomaticFirstFlightRoutine());
    }
    // 3. The first level's finish line, nearer for the first flights.
    const int z = ABConfigsHandler::tutorialFinishLineConfig.zPosition;
    if (isTutorial() && z >= 0)
        if (Engine::Transform* line = finishLine.get()) {
            Engine::Vector3 p = line->position();
            line->SetPosition({p.x, p.y, static_cast<float>(z)});
        }
}

Engine::Routine TutorialController::AutomaticFirstFlightRoutine() {
    co_await Engine::WaitForSeconds{FirstFlightDelaySeconds};
    // A slow device may still be loading: the tap counts only once the upgrade screen is up.
    using Game::Core::GameStates::GameState;
    while (gameStateMachine != nullptr &&
           (gameStateMachine->Is(GameState::None) || gameStateMachine->Is(GameState::Loading)))
        co_await Engine::NextFrame{};
    // In a state other than Idle no tap is made, but the loop below still waits for the launch.
    if (gameStateMachine == nullptr || gameStateMachine->Is(GameState::Idle)) {
        Engine::Debug::Log("[TutorialController] the first flight starts by itself");
        if (Game::Handlers::GameplayHandler* handler = gameplayHandler.get())
            handler->OnPressedTapToFlyButton();
    }
    // Until the launch the back button is hidden again whenever something turns it on. The drag
    // tutorial is marked passed here only after the launch, so leaving the scene earlier keeps it
    // open.
    while (true) {
        if (planeLaunched) {
            if (persistentDataManager != nullptr) persistentDataManager->PassDragTuto();
            co_return;
        }
        if (Engine::GameObject* back = backButton.get(); back != nullptr && back->activeSelf())
            back->SetActive(false);
        co_await Engine::NextFrame{};
    }
}

// Fills the coins up to a target instead of adding a fixed gift: with a target of 500 and 120
// coins, 380 are added, and with 500 or more nothing happens. The target depends on which phase is
// next, and after phase 2 there is no top-up.
void TutorialController::TopUpCoins() {
    Game::Managers::PersistentDataManager* data = persistentDataManager;
    if (!isTutorial() || data == nullptr || data->UpgradePhase2Passed()) return;
    const int target = data->UpgradePhase1Passed() ? CoinsTargetAfterPhase1 : CoinsTargetBeforePhase1;
    const Engine::BigInteger coins = data->GetCoinsAmount();
    Engine::Debug::Log("--- coins tuto " + std::to_string(coins.ToInt32()) + " " + std::to_string(target));
    if (coins >= target) return;
    const Engine::BigInteger difference = Engine::BigInteger(target) - coins;
    data->AddCoinsAmount(difference, true);
    if (analyticsManager != nullptr)
        analyticsManager->OnItemTransaction(Game::Managers::Analytics::MyAnalyticsManager::GameItemType::Coin,
                                            difference.ToDouble(),
                                            Game::Others::Others::PlacementType::TutorialNeeded);
}

// A card step ends when the level rises above the noted one: noted 1 ends at 2. The tap step
// ignores noted and waits for toDrag.
bool TutorialController::SpotlightStepDone(SpotlightStep step, int noted) const {
    switch (step) {
        case SpotlightStep::SlingshotCard:
            return SlingshotLevel() > noted;
        case SpotlightStep::PlaneCard:
            return PlaneLevel() > noted;
        case SpotlightStep::TapToFly:
            return toDrag;
    }
    // Reached only by a step not listed above; true ends the wait in SpotlightUntil instead of
    // holding it forever.
    return true;
}

// Isolates one target, polls once per frame, then lifts the isolation. If the step is already
// done, the spotlight is lifted at once.
Engine::Routine TutorialController::SpotlightUntil(SpotlightStep step, int noted) {
    Engine::GameObject* target = step == SpotlightStep::SlingshotCard ? slingshotCard.get()
                                 : step == SpotlightStep::PlaneCard   ? planeCard.get()
                                                                      : tapToFlyButton.get();
    if (IsolateUI::IsolateUIController* spotlight = isolateUIController.get())
        spotlight->Isolate(target, true, UICanvasCamera());
    while (!SpotlightStepDone(step, noted)) co_await Engine::NextFrame{};
    if (IsolateUI::IsolateUIController* spotlight = isolateUIController.get()) spotlight->Unisolate();
}

Engine::Routine TutorialController::ForcedUpgradesRoutine() {
    TopUpCoins();
    // Both levels are noted before the start delay, so an upgrade bought during it, or a plane
    // upgrade bought during the slingshot step, counts as done. Noted later, the routine would
    // wait for one more purchase.
    const int s = SlingshotLevel();
    const int e = PlaneLevel();
    toDrag = false;
    co_await Engine::WaitForSeconds{ForcedUpgradesStartSeconds};
    Game::Managers::PersistentDataManager* data = persistentDataManager;
    if (data == nullptr) co_return;
    // Fixed for the whole run: one run passes one phase, and phase 2 waits for a later Start. The
    // slingshot card belongs to phase 1 only.
    const bool phase1 = !data->UpgradePhase1Passed();
    if (!phase1 && data->UpgradePhase2Passed()) co_return;
    if (phase1) {
        co_await SpotlightUntil(SpotlightStep::SlingshotCard, s);
        co_await Engine::WaitForSeconds{BetweenSpotlightsSeconds};
    }
    co_await SpotlightUntil(SpotlightStep::PlaneCard, e);
    co_await Engine::WaitForSeconds{BetweenSpotlightsSeconds};
    co_await SpotlightUntil(SpotlightStep::TapToFly, 0);
    // Saved only after the tap step, so a scene left earlier leaves the same phase open.
    if (phase1)
        data->PassUpgradePhase1();
    else
        data->PassUpgradePhase2();
}

// Showing waits one second, hiding uses a delay of 0. Once phase 2 is passed the guide is no
// longer shown, but hiding still goes through, so a guide already on screen can be taken away.
void TutorialController::ToggleSlingshotGuide(bool show) {
    if (!isTutorial() || !ABConfigsHandler::tutorialSlingshotConfig.enabled) return;
    if (show && persistentDataManager != nullptr && persistentDataManager->UpgradePhase2Passed()) return;
    // The callback holds these references instead of this, and checks them when it runs, since the
    // objects may be gone after the delay.
    Engine::Ref<Engine::GameObject> ramp = rampIndexObj;
    Engine::Ref<Engine::GameObject> hand = dragHandGesture;
    Engine::Tweening::Tweens::DelayedCall(show ? 1.0f : 0.0f,
                                          [ramp, hand, show] {
                                              if (Engine::GameObject* r = ramp.get()) r->SetActive(show);
                                              if (Engine::GameObject* h = hand.get()) h->SetActive(show);
                                          })
        .SetUpdate(true)
        .SetLink(this);
}

void TutorialController::OnDragPlaneModeStarted() {
    toDrag = true;
    ToggleSlingshotGuide(true);
}

void TutorialController::OnBackToUpgradesPressed() {
    ToggleSlingshotGuide(false);
}

void TutorialController::OnPlaneCreated(Game::Features::PlaneFlight::PlaneVehicle* vehicle) {
    plane = vehicle;
}

// Takes the hand away without marking the joystick tutorial passed; that is left to
// JoystickHandRoutine once it has seen input.
void TutorialController::OnPlaneCrashed() {
    if (Engine::GameObject* hand = joystickHandGesture()) hand->SetActive(false);
}

// Phase 1 is demanded only where forced upgrades are enabled, since their routine is what passes
// it.
bool TutorialController::ShouldStartJoystickHand() const {
    const auto& joystick = ABConfigsHandler::tutorialJoystickConfig;
    Game::Managers::PersistentDataManager* data = persistentDataManager;
    if (!isTutorial() || data == nullptr) return false;
    if (!data->UpgradePhase1Passed() && ABConfigsHandler::tutorialUpgradeConfig.enabled) return false;
    if (data->JoystickTutoPassed() || !joystick.enabled) return false;
    // With showAtAttempt 2 an attempt count of 1 is too early, while 2 and above qualify.
    if (data->GetCurrentLevelAttemptCount() < joystick.showAtAttempt) return false;
    // With showAfterWings the Engine upgrade has to be past tier 1; without an upgrades manager
    // the hand then stays away.
    return !joystick.showAfterWings ||
           (upgradesManager != nullptr && upgradesManager->GetUpgradeTierForScene(UpgradeType::Engine) > 1);
}

void TutorialController::OnAboutToLaunchPlane() {
    planeLaunched = true;
    ToggleSlingshotGuide(false);
    if (ShouldStartJoystickHand()) StartRoutine(JoystickHandRoutine());
}

Engine::Routine TutorialController::JoystickHandRoutine() {
    co_await Engine::WaitForSeconds{1.0f};
    if (Engine::GameObject* hand = joystickHandGesture()) hand->SetActive(true);
    Engine::Debug::Log("[TutorialController] joystick hand shown");
    // Starts from plane on each call, so it follows a newly created plane; a missing link in the
    // chain counts as no input and the wait goes on.
    auto input = [this]() -> Engine::Vector2 {
        Game::Features::PlaneFlight::PlaneVehicle* vehicle = plane.get();
        auto* flight = vehicle != nullptr ? vehicle->planeController.get() : nullptr;
        auto* joystick = flight != nullptr ? flight->joystickHandler.get() : nullptr;
        return joystick != nullptr ? joystick->currentInput : Engine::Vector2();
    };
    while (input() == Engine::Vector2()) co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds{0.5f};
    if (Engine::GameObject* hand = joystickHandGesture()) hand->SetActive(false);
    if (persistentDataManager != nullptr) persistentDataManager->PassJoystickTuto();
}

// The tap button's canvas stands for the whole UI, so its camera is also used for the two cards.
// An overlay canvas is drawn without a camera, hence null.
Engine::Camera* TutorialController::UICanvasCamera() const {
    Engine::GameObject* button = tapToFlyButton.get();
    Engine::UI::Canvas* canvas =
        button != nullptr ? button->GetComponentInParent<Engine::UI::Canvas>() : nullptr;
    if (canvas == nullptr || canvas->renderMode == Engine::UI::RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->worldCamera();
}

}  // namespace QMR::SlingshotTutorial
