// GameplayHandler: services, subscriptions, the set-up when the scene starts and the loading
// hand-off.

#include <cmath>
#include <limits>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Features/Collectibles/ICollectibleManager.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneCrashOnWaterBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneSeaPlaneBehavior.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/Handlers/PlaneTicketsFirstFill.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Managers/Upgrades/UpgradeFormulaVariables.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/BestDistanceWall.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Others/Others/SafeLimits.h"
#include "Game/Others/Others/SlingshotConnection.h"
#include "Game/Shop/VIPController.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Signals/LevelLoadFinishedSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/Signals/PlaneInitialStabilizationFinishedSignal.h"
#include "Game/Signals/SlingshotConnectionsRebuildRequestedSignal.h"
#include "Game/Signals/UpgradesShownSignal.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "Game/UI/Buttons/Others/MasterSlingshotCanvasButton.h"
#include "Game/UI/Buttons/UseRocketButton/FloatingUseRocketButtonBehavior.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Others/ProgressBar.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/Popups/LevelComplete/LevelCompletePopup.h"
#include "Game/UI/Tutorials/Config/TutorialsConfig.h"
#include "Game/UI/Utils/FirstLaunchMenus.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "Game/qmr/CurrencyCatalog.h"
#include "Game/qmr/DynamicDifficultySystem.h"
#include "Game/qmr/FloatingVIPButtonCanvas.h"
#include "Game/qmr/MultiplicatorMoneyGateEffect.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Di/Resolver.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Handlers {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneCrashOnWaterBehavior;
using Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneSeaPlaneBehavior;
using Halvorn::SignalHub::SignalHub;
using UI::Handlers::Others::PlaneDragHandler;

// Must run before SubscribeToEvents and Start, which use these pointers. The handler does not own
// the services, and methods such as PlaySound and HandOffLoading test theirs for null, so a
// missing service costs its feature and not the level.
void GameplayHandler::Inject(Engine::Resolver& resolver) {
    transitionsManager = resolver.Resolve<Managers::Transitions::ITransitionsManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    currencyManager = resolver.Resolve<Managers::Currency::ICurrencyManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    // Kept by address because CreatePlane, CreateSlingshotConnections and ActivatePowerLaunch
    // instantiate through it later. The resolver therefore has to outlive this handler.
    objectResolver = &resolver;
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    universesManager = resolver.Resolve<Managers::Universes::IUniversesManager>();
    remoteConfigs = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
    myAnalyticsManager = resolver.Resolve<Managers::Analytics::MyAnalyticsManager>();
    uiManager = resolver.Resolve<Managers::UI::IUIManager>();
    gameStateMachine = resolver.Resolve<Core::GameStates::IGameStateMachine>();
    formulaCalculator = resolver.Resolve<Utils::Formulas::FormulaCalculator>();
    formulaVariables = resolver.Resolve<Managers::Upgrades::UpgradeFormulaVariables>();
    collectibleManager = resolver.Resolve<Features::Collectibles::ICollectibleManager>();
    currencyCatalog = resolver.Resolve<qmr::CurrencyCatalog>();
}

// The flag makes a repeated call harmless; without it each event would be handled twice. Plain
// events leave a token in _subscriptions, while signal hub listeners are registered by object and
// method and have to be removed by name.
void GameplayHandler::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    _subscriptions.push_back(PlaneDragHandler::onDraggingPlane.Subscribe([this] { OnDraggingPlane(); }));
    _subscriptions.push_back(PlaneDragHandler::onLaunchedPlane.Subscribe([this] { OnLaunchedPlane(); }));
    _subscriptions.push_back(PlaneDragHandler::onResetPlane.Subscribe([this] { OnResetPlane(); }));
    _subscriptions.push_back(
        PlaneDragHandler::onAboutToLaunchPlane.Subscribe([this] { OnAboutToLaunchPlane(); }));
    _subscriptions.push_back(UI::Buttons::Others::MasterSlingshotCanvasButton::onPressed.Subscribe(
        [this](UI::Buttons::Others::MasterSlingshotCanvasButton*) { OnPressedMasterSlingshot(); }));
    // Tested at this moment only: if the data manager is still null now, upgrade changes will not
    // reach the handler later either.
    if (persistentDataManager != nullptr)
        _subscriptions.push_back(persistentDataManager->OnUpgradeLevelChanged.Subscribe(
            [this](UpgradeType type) { OnUpgradeLevelChanged(type); }));
    _subscriptions.push_back(
        PlaneVehicle::onCollided.Subscribe([this](const Engine::Collision& c) { OnPlaneCollided(c); }));
    // Only planes that crash on water say so; a sea plane lands there and ends when it stops.
    _subscriptions.push_back(PlaneCrashOnWaterBehavior::onPlaneEnteredWater.Subscribe(
        [this](PlaneVehicle* p) { OnPlaneEnteredWater(p); }));
    _subscriptions.push_back(
        PlaneSeaPlaneBehavior::onStoppedOnWater.Subscribe([this] { OnStoppedOnWater(); }));
    _subscriptions.push_back(
        Others::Others::SafeLimits::OnPlaneExceedsLimits.Subscribe([this] { OnPlaneExceedsLimits(); }));
    _subscriptions.push_back(Objects::Others::FinishLine::onPlaneEnteredFinishLine.Subscribe(
        [this] { OnPlaneReachedFinishLine(); }));
    _subscriptions.push_back(qmr::MultiplicatorMoneyGateEffect::addMultiplicator.Subscribe(
        [this](float m) { AddMultiplicator(m); }));
    _subscriptions.push_back(
        LevelPrewarmHandler::onSkippedLevelPrewarm.Subscribe([this] { OnLevelPrewarmDone(); }));
    // Skipped or finished, the prewarm leads to the same method, so loading is handed off either
    // way.
    _subscriptions.push_back(
        LevelPrewarmHandler::onPrewarmLevelFinished.Subscribe([this] { OnLevelPrewarmDone(); }));
    _subscriptions.push_back(
        PlaneVehicle::onLostLastRealWing.Subscribe([this](PlaneVehicle* p) { OnLostLastRealWing(p); }));
    _subscriptions.push_back(
        PlaneVehicle::onBecameGrounded.Subscribe([this](PlaneVehicle* p) { OnBecameGrounded(p); }));
    _subscriptions.push_back(PlaneVehicle::onSlowedDownWhileGrounded.Subscribe(
        [this](PlaneVehicle* p) { OnSlowedDownWhileGrounded(p); }));
    SignalHub::Get<Signals::PlaneInitialStabilizationFinishedSignal>().AddListener(
        this, &GameplayHandler::OnPlaneInitialStabilizationFinished);
    SubscribeToRewardEvents();
    SubscribeToWingmanEvents();
}

// Clearing the flag allows a later SubscribeToEvents to connect everything afresh. Clearing the
// list drops the token-based subscriptions at once, and the two hub listeners are then removed
// separately.
void GameplayHandler::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    _subscriptions.clear();
    SignalHub::Get<Signals::PlaneInitialStabilizationFinishedSignal>().RemoveListener(
        this, &GameplayHandler::OnPlaneInitialStabilizationFinished);
    UnsubscribeFromRewardEvents();
}

GameplayHandler* GameplayHandler::FindInScene() {
    // The level builder puts the handler on a root of its own: the roots first spare a walk
    // through every object of the level (milliseconds on a planted level).
    const std::vector<GameObject*> roots = Engine::SceneManager::GetActiveScene().GetRootGameObjects();
    for (GameObject* root : roots)
        if (auto* handler = root->GetComponent<GameplayHandler>()) return handler;
    // The slower fallback for a handler nested below a root. It also looks at inactive objects,
    // and the method returns null if this pass finds nothing.
    for (GameObject* root : roots)
        if (auto* handler = root->GetComponentInChildren<GameplayHandler>(true)) return handler;
    return nullptr;
}

void GameplayHandler::Start() {
    // The flight distance is the economy formulas' "{dist}" while this scene runs.
    if (formulaVariables != nullptr)
        formulaVariables->flightDistance = [this] { return GetFlightDistance(); };
    _poleHits.reserve(BestDistanceWallHitsCount);
    Setup();
}

void GameplayHandler::OnDestroy() {
    // Taken back so that a formula evaluated after the scene has gone does not call into a
    // destroyed handler.
    if (formulaVariables != nullptr) formulaVariables->flightDistance = nullptr;
    GameBehaviour::OnDestroy();
}

// The order matters. The ropes attach to a point on the plane, so the plane comes first, and
// _setupDone is set before the setup signal because listeners may act inside the dispatch.
void GameplayHandler::Setup() {
    newRecord = false;
    ApplyWingmanSettings();
    qmr::FloatingVIPButtonCanvas::OfferAtLevelSetup(openVIPButton.get(), vipController.get(), scenesManager,
                                                    persistentDataManager);
    CreatePlane();
    CreateSlingshotConnections(false);
    SetupPilot();
    // Brings up the whole menu, the rocket offer included. On a new player's first launch the last
    // step of this method hides it again.
    ShowUpgradeModeInterface(true);
    PlaceBestDistanceWall();
    Core::Config::ABConfigsHandler::SetupActions();
    if (audioManager != nullptr) audioManager->PlaySound("Ambience", 1.0f, true);
    _setupDone = true;
    // A reload for a further attempt skips the prewarm at once, so the hand-off happens inside
    // this dispatch; a newly loaded level hands off when its prewarm is done.
    SignalHub::Get<Signals::GameplaySetupSignal>().Dispatch();
    // With no prewarm handler neither of its events will come, so nothing else would end the
    // loading screen.
    if (!levelPrewarmHandler) HandOffLoading();
    StartRoutine(PlaneTicketsFirstFill::MarkOpenedGameNextFrame(persistentDataManager));
    // Has to stay behind ShowUpgradeModeInterface, which would otherwise open again what is hidden
    // here.
    if (ShouldHideUiOnFirstLaunch()) HideMenuInterfaceForFirstLaunch();
}

bool GameplayHandler::ShouldHideUiOnFirstLaunch() const {
    return UI::Utils::FirstLaunchMenus::Hidden(persistentDataManager, remoteConfigs);
}

void GameplayHandler::HideMenuInterfaceForFirstLaunch() {
    // Set before the rest so that ShouldShowBuyRocketButton already answers no, and a later check
    // does not bring the offer back during this attempt.
    _menusHiddenForFirstLaunch = true;
    UI::Utils::FirstLaunchMenus::HideAtOnce(HUDCanvasGroup.get());
    if (auto* panel = upgradesPanel.get()) panel->Close();
    Game::Utils::LiveOps::PanelState::SetVisible(worldMapCanvasGroup.get(), false);
    // The top bar hides its whole counters group on this attempt, the ticket counter with it.
    ToggleAllCurrencyCounters(false, false);
    ToggleBuyRocketButton(false);
    // The toggle above only starts a slide of some length; switching the object off removes the
    // offer at once.
    if (auto* rocket = buyRocketButton.get()) rocket->gameObject()->SetActive(false);
    ToggleBackButton(false);
    Engine::Debug::Log("[GameplayHandler] a new player's first attempt: only tap to fly shows");
}

void GameplayHandler::OnLevelPrewarmDone() {
    // The prewarm camera goes off before the hand-off, so the transition in does not open on its
    // view.
    if (auto* prewarm = levelPrewarmHandler.get()) prewarm->ToggleLevelPrewarmCamera(false);
    HandOffLoading();
}

// Prepares the finish line and the best distance wall with the same raycast mask. The two are
// independent: a missing line does not stop the wall, and the line is still prepared when the
// wall, the poles or the saved data are missing.
void GameplayHandler::PlaceBestDistanceWall() {
    auto* line = currentFinishLine();
    if (line != nullptr) {
        if (!line->gameObject()->activeSelf()) line->gameObject()->SetActive(true);
        line->ApplyConformRaycastMask(bestDistanceWallRaycastMask);
    }
    auto* wall = bestDistanceWall.get();
    const Engine::Transform* poles = slingshotPolesParent.get();
    if (wall == nullptr || poles == nullptr || persistentDataManager == nullptr) return;
    // The best distance is looked up by scene path, so each level has its own, and it is placed
    // relative to the z of the slingshot poles, where the flight starts.
    wall->Place(persistentDataManager->GetLevelCurrentBestDistance(ActiveScenePath()), poles->position().z,
                bestDistanceWallRaycastMask);
}

// Prefers the template named by the current engine tier's upgrade data, but only if it is
// registered. Otherwise the tier list decides, and an empty list gives an empty name, which
// CreatePlane reports as an error.
std::string GameplayHandler::CurrentPlaneTemplateName() const {
    if (upgradesManager != nullptr)
        if (auto tier = upgradesManager->GetCurrentEngineTierUpgradeDataTemplate();
            tier && Engine::Templates::IsRegistered(tier->planeTemplate))
            return tier->planeTemplate;
    const int tier = CurrentPlaneTierIndex();
    return tier >= 0 ? planeTierTemplates[static_cast<size_t>(tier)] : std::string();
}

// Returns a valid index into planeTierTemplates, or -1 when the list is empty. With four templates
// a tier index of 6 becomes 3 and a negative one becomes 0, so tiers beyond the list keep the last
// plane.
int GameplayHandler::CurrentPlaneTierIndex() const {
    if (planeTierTemplates.empty()) return -1;
    int tier = upgradesManager != nullptr ? upgradesManager->GetCurrentEngineTierIndex() : defaultPlaneTier;
    return Engine::Mathf::Clamp(tier, 0, static_cast<int>(planeTierTemplates.size()) - 1);
}

// Compares template names rather than tiers, so an upgrade that keeps the same plane does not
// rebuild it.
bool GameplayHandler::ShouldSetupNewPlane() const {
    return !plane || _planeTemplateName != CurrentPlaneTemplateName();
}

// The right rope stands for the pair. Without it the answer is yes; otherwise only a different
// template name asks for a rebuild.
bool GameplayHandler::ShouldSetupNewSlingshotConnections() const {
    if (!rightSlingshotConnection) return true;
    if (upgradesManager == nullptr) return false;
    const std::string current = upgradesManager->GetCurrenSlingshotConnectionTemplate().name();
    // An empty name means the upgrades have no rope to offer, which is no reason to replace the
    // one in place.
    return !current.empty() && _ropeTemplateName != current;
}

// Builds the plane under createPlanePoint, lifts it onto the deck, and only then passes it to the
// distance label, the camera and the created signal. If the template or the point is missing, the
// previous plane reference and template name stay untouched.
void GameplayHandler::CreatePlane() {
    const std::string name = CurrentPlaneTemplateName();
    Transform* point = createPlanePoint.get();
    if (point == nullptr || name.empty() || !Engine::Templates::IsRegistered(name)) {
        Engine::Debug::LogError("[GameplayHandler] no plane template \"" + name +
                                "\" for the current engine tier; the level has no plane");
        return;
    }
    GameObject* go = objectResolver != nullptr
                         ? objectResolver->Instantiate(Engine::Template(name), point, false)
                         : Engine::Templates::Instantiate(name, point, false);
    if (go == nullptr) return;
    // Rest the plane on the deck: its lowest box corner just touches it.
    float lowest = std::numeric_limits<float>::infinity();
    for (auto* box : go->GetComponentsInChildren<Engine::BoxCollider>(true)) {
        Transform* bt = box->transform();
        Vector3 c = box->center(), h = box->size() * 0.5f;
        // The three low bits of i choose the sign on each axis, which visits all eight corners; i
        // = 5 gives +x, -y, +z. Taking them to world space accounts for the box's rotation and
        // scale, so lowest is a true world height.
        for (int i = 0; i < 8; ++i) {
            Vector3 corner{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
                           c.z + ((i & 4) ? h.z : -h.z)};
            lowest = Engine::Mathf::Min(lowest, bt->TransformPoint(corner).y);
        }
    }
    // With no box collider lowest is still infinite and the plane stays where it was created.
    // Otherwise the lowest corner ends 0.02 above the deck: deckTop 1.0 and lowest 0.4 move it up
    // by 0.62.
    if (std::isfinite(lowest))
        go->transform()->Translate({0.0f, deckTop + 0.02f - lowest, 0.0f}, Engine::Space::World);
    plane = go->GetComponent<PlaneVehicle>();
    _planeTemplateName = name;
    // Stays -1 when the name came from the upgrade data and is not the list's entry for this tier.
    // The empty test must come first, because the index is then -1 and the cast would read far
    // outside the list.
    _planeTier =
        planeTierTemplates.empty() || name != planeTierTemplates[static_cast<size_t>(CurrentPlaneTierIndex())]
            ? -1
            : CurrentPlaneTierIndex();
    PlaneVehicle* vehicle = plane.get();
    if (vehicle == nullptr) return;
    vehicle->SetDistanceCounterLabel(distanceCounterLabel.get());
    if (auto* cameras = gameplayCameraController.get()) cameras->SetCameraTarget(vehicle);
    // Sent last, so listeners receive a plane that is already placed and followed by the camera.
    SignalHub::Get<Signals::PlaneCreatedSignal>().Dispatch(vehicle);
}

// The bool is not used. Needs a plane whose model has a connection point; each rope is hung on its
// pole and set up to reach that point.
void GameplayHandler::CreateSlingshotConnections(bool) {
    // Sent before the new ropes exist, so a listener that acts on it cannot touch them.
    SignalHub::Get<Signals::SlingshotConnectionsRebuildRequestedSignal>().Dispatch();
    rightSlingshotConnection = nullptr;
    leftSlingshotConnection = nullptr;
    PlaneVehicle* vehicle = plane.get();
    Models::PlaneModels::PlaneModel* model = vehicle != nullptr ? vehicle->GetPlaneModel() : nullptr;
    Transform* target = model != nullptr && model->planeModelPoints
                            ? model->planeModelPoints->connectionPoint.get()
                            : nullptr;
    // Both references are already null here, so ShouldSetupNewSlingshotConnections keeps asking
    // for ropes until a plane with a connection point is there.
    if (target == nullptr) return;
    Engine::Template rope;
    if (upgradesManager != nullptr) rope = upgradesManager->GetCurrenSlingshotConnectionTemplate();
    // The upgrade's rope comes first and the default one fills in when there is no upgrades
    // manager or it gives an empty name.
    if (rope.name().empty()) rope = defaultSlingshotConnectionTemplate;
    if (rope.name().empty() || !Engine::Templates::IsRegistered(rope.name())) {
        Engine::Debug::LogError("[GameplayHandler] no slingshot rope template \"" + rope.name() + "\"");
        return;
    }
    // Remembered so that ShouldSetupNewSlingshotConnections can tell when an upgrade has changed
    // the rope.
    _ropeTemplateName = rope.name();
    for (bool right : {true, false}) {
        Transform* anchor =
            (right ? rightSlingshotPoleSlingshotConnectionParent : leftSlingshotPoleSlingshotConnectionParent)
                .get();
        // Each side stands alone: a missing pole or a template without the component leaves out
        // that rope and the other is still made.
        if (anchor == nullptr) continue;
        GameObject* go = objectResolver != nullptr
                             ? objectResolver->Instantiate(rope, anchor, false)
                             : Engine::Templates::Instantiate(rope.name(), anchor, false);
        auto* connection = go != nullptr ? go->GetComponent<Others::Others::SlingshotConnection>() : nullptr;
        if (connection == nullptr) continue;
        connection->Setup(anchor, target);
        (right ? rightSlingshotConnection : leftSlingshotConnection) = connection;
    }
}

// The ticket counter is switched separately, so a caller that passes false for withTickets leaves
// it as it is while the coins, gems and skipits fade.
void GameplayHandler::ToggleAllCurrencyCounters(bool on, bool withTickets) {
    if (withTickets)
        if (auto* counter = planeTicketsCurrencyCounter.get()) counter->Fade(on);
    for (auto* counter : {coinsCurrencyCounter.get(), gemCurrencyCounter.get(), skipitsCurrencyCounter.get()})
        if (counter != nullptr) counter->Fade(on);
}

void GameplayHandler::ToggleFloatingUseRocketButton(bool on) {
    auto* look = floatingUseRocketButtonBehavior.get();
    Engine::UI::CanvasGroup* group = look != nullptr ? look->canvasGroup.get() : nullptr;
    if (group == nullptr) return;
    // Input follows at once and only the look fades, so a button on its way out can no longer be
    // pressed.
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
    Engine::GameObject* go = group->gameObject();
    // Activated before the fade, since a fade on an inactive object would not be seen.
    if (on) go->SetActive(true);
    // Linked to the object, so the tween ends with it and the completion below does not run on a
    // destroyed pointer.
    auto fade = Engine::Tweening::Tweens::Fade(group, on ? 1.0f : 0.0f, 0.25f).SetLink(go);
    // Gone once faded: nothing to boost over the panels that follow.
    if (!on) fade.OnComplete([go] { go->SetActive(false); });
}

// Puts the screen back into its state before a flight. Callers choose whether UpgradesShownSignal
// goes out, so the interface can also be restored without announcing it.
void GameplayHandler::ShowUpgradeModeInterface(bool dispatchUpgradesShown) {
    if (auto* hud = HUDCanvasGroup.get()) {
        hud->SetAlpha(1.0f);
        hud->SetInteractable(true);
        hud->SetBlocksRaycasts(true);
    }
    const bool replay = persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar();
    // A level replayed from the hangar offers no upgrades, so the panel is not opened then.
    if (auto* panel = upgradesPanel.get(); panel != nullptr && !replay) panel->Open();
    if (auto* button = tapToFlyButton.get()) button->gameObject()->SetActive(true);
    ToggleAllCurrencyCounters(true);
    // Asks for the offer only when its rules allow it; a refusal here does not hide one that is
    // already shown.
    CheckForShowBuyRocketButton();
    if (dispatchUpgradesShown) SignalHub::Get<Signals::UpgradesShownSignal>().Dispatch();
    if (Core::Config::ABConfigsHandler::hintUpgrade.enableHint) ToggleUpgradeHint(true);
}

void GameplayHandler::ToggleUpgradeHint(bool asked) {
    Engine::GameObject* hint = canvasHint.get();
    if (hint == nullptr) return;
    // Only the very first level, while the plane is still of the first engine tiers.
    const bool firstLevel =
        persistentDataManager != nullptr && persistentDataManager->CurrentLevelCounter() == 0;
    const int tier = upgradesManager != nullptr
                         ? upgradesManager->GetCurrentLevelUpgradeTier(UpgradeType::Engine)
                         : defaultPlaneTier;
    // Passing false always hides the hint. Passing true shows it on the first level at tier 1, and
    // from tier 2 on it hides it again, so this can be called after each upgrade to bring the hint
    // up to date.
    hint->SetActive(asked && firstLevel && tier < 2);
}

// Ends the loading once per handler. Setup and both prewarm events can lead here, and the flag
// lets only the first through, so the transition and the finished signal are not repeated.
void GameplayHandler::HandOffLoading() {
    if (_loadingHandedOff) return;
    _loadingHandedOff = true;
    // Gravity belongs to the whole physics world, so it is set on every load, even to the default;
    // otherwise the value from an earlier level would carry over.
    Engine::Physics::SetGravity(dynamicDifficultySystem ? qmr::DynamicDifficultySystem::DynamicGravity()
                                                        : DefaultGravity);
    if (uiManager != nullptr) {
        // Filled before the window closes, so the bar does not vanish half done.
        uiManager->TryToSetProgressBarPercentage(1.0f);
        uiManager->ToggleProgressBarWindow(false);
    }
    if (transitionsManager != nullptr) transitionsManager->TryToPlayTransitionIn();
    // Comes last, so listeners find gravity set and the loading window already closed.
    SignalHub::Get<Signals::LevelLoadFinishedSignal>().Dispatch();
}

// This path is the key for the level's best distance and engine upgrade and the target of the
// reload, so these uses must agree on one source. The engine's own scene path is used only when
// there is no scenes manager.
std::string GameplayHandler::ActiveScenePath() const {
    if (scenesManager != nullptr) return scenesManager->GetActiveScenePath();
    return Engine::SceneManager::GetActiveScene().path();
}

void GameplayHandler::PlaySound(const char* clip, float pitch) {
    if (audioManager != nullptr) audioManager->PlaySound(clip, pitch, false);
}

}  // namespace Game::Handlers
