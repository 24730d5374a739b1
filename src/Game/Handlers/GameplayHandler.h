#pragma once
// GameplayHandler: the one component of a level scene that runs a flight from set-up to crash or
// finish line, payout and the next attempt. A flight is one load of the scene: every per-flight
// flag below starts false with each load, and what must last (coins, best distances, upgrade
// levels) goes to the save game.
//
// Phases, one source file each:
//   set-up (GameplayHandlerSetup.cpp)     plane of the engine tier and ropes of the slingshot
//                                          tier, upgrade screen, loading hand-off
//   flight (GameplayHandlerFlight.cpp)    tap to fly, drag mode, back, launch, platform watch,
//                                          distance label and progress bar
//   crash (GameplayHandlerCrash.cpp)      crash triggers, the crash sequence, the flag pole
//   payout (GameplayHandlerPayout.cpp)    base coins, gate multiplier, collect
//   finish (GameplayHandlerFinish.cpp)    finish line, level-complete popup, next level
//   tiers (GameplayHandlerTiers.cpp)      engine and slingshot tier-upgrade shows
//
// Every timed phase is a routine of this component, so none outlives the scene. Every wait that
// depends on the physics (the plane coming to rest, passing its start point) has a limit, so a
// snagged plane never leaves the loop stalled.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Data/RewardData.h"
#include "Game/Handlers/WingmanProgression.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Vector3.h"
#include "engine/Numerics/BigInteger.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {
class Camera;
class Collider;
class Rigidbody;
class Resolver;
struct Collision;
}  // namespace Engine
namespace Engine::UI {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI
namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Features::GameplayCamera {
class GameplayCameraController;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}
namespace Game::Core::GameStates {
class IGameStateMachine;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Analytics {
class MyAnalyticsManager;
}
namespace Game::Managers::Currency {
class ICurrencyManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Transitions {
class ITransitionsManager;
}
namespace Game::Managers::UI {
class IUIManager;
}
namespace Game::Managers::Universes {
class IUniversesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
class UpgradeFormulaVariables;
}  // namespace Game::Managers::Upgrades
namespace Game::Objects {
class CurrencyObject;
}
namespace Game::Objects::Others {
class BestDistanceWall;
class FinishLine;
}  // namespace Game::Objects::Others
namespace Game::Features::Collectibles {
class ICollectibleManager;
}
namespace Game::qmr {
class CurrencyCatalog;
class DynamicDifficultySystem;
class FloatingVIPButtonCanvas;
class PowerBar;
class UIPop;
}  // namespace Game::qmr
namespace Game::Others::Others {
class SlingshotConnection;
}
namespace Game::Others::VirtualCamera {
class VirtualCamera;
}
namespace Game::UI::CurrencyCounters {
class CurrencyCounter;
}
namespace Game::UI::Handlers::Others {
class PlaneDragHandler;
}
namespace Game::UI::Others {
class AfterCrashPanel;
class ALevelEndEvent;
class ChestRewardController;
class ProgressBar;
}  // namespace Game::UI::Others
namespace Game::UI::Canvases {
class DoubleIncomeCanvas;
class UniversesCanvas;
}  // namespace Game::UI::Canvases
namespace Game::UI::Buttons::UseRocketButton {
class FloatingUseRocketButtonBehavior;
}
namespace Game::UI::Buttons::Others {
class BuyRocketButton;
}
namespace Game::UI::Panel::Upgrades {
class UpgradesPanel;
}
namespace Game::UI::Panels::FlyText {
class FlyTextPanel;
}
namespace Game::UI::Popups::LevelComplete {
class LevelCompletePopup;
}
namespace Game::UI::WorldSpaceUIHolders {
class DistanceCounterLabel;
}
namespace Game::Utils::Formulas {
class FormulaCalculator;
}

namespace Game::qmr::Canvas {
class OfflineEarnings;
}
namespace Game::Shop {
class VIPController;
}
namespace Game::UI::Popups::UnlockWings {
class UnlockWingsPopup;
}

namespace Game::Handlers {

class LevelPrewarmHandler;

class GameplayHandler : public Core::GameBehaviour,
                        public Engine::IInjectable,
                        public Core::IEventSubscriberDeclarator {
public:
    using PlaneVehicle = Features::PlaneFlight::PlaneVehicle;
    using UpgradeType = Managers::Upgrades::UpgradeType;

    static constexpr float PlatformTimeOutSeconds = 3.0f;
    /// The slingshot screen's back button and power-launch offer fade in before the plane can be
    /// grabbed.
    static constexpr float BackButtonFadeSeconds = 0.25f;
    static constexpr float PowerLaunchOfferFadeSeconds = 0.5f;
    /// Speed of the tracked body (m/s) at or under which the flag pole is planted.
    static constexpr float PlantFlagPoleSpeed = 5.0f;
    /// A plane that never slows down (resting on something moving) gets its pole after this.
    static constexpr float StopWaitLimitSeconds = 10.0f;
    static constexpr float BestDistanceWallMinDistance = 10.0f;
    /// The heavier ejected pilot's joints: projected back within this many metres (any angle).
    static constexpr float EjectedPilotProjectionDistance = 0.5f;
    static constexpr float EjectedPilotProjectionAngle = 180.0f;
    /// The wingman's first goal and its growth per level, in metres.
    int Wing_baseGoalMeters = 200;
    int Wing_goalGrowth = 200;
    static constexpr int BestDistanceWallHitsCount = 16;
    /// The world gravity of a flight when the difficulty system has none to give.
    static constexpr Engine::Vector3 DefaultGravity{0.0f, -40.0f, 0.0f};

    // ---- services (container) ----------------------------------------------------------------------
    Managers::Transitions::ITransitionsManager* transitionsManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Currency::ICurrencyManager* currencyManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Resolver* objectResolver = nullptr;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Managers::Universes::IUniversesManager* universesManager = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs = nullptr;
    Managers::Analytics::MyAnalyticsManager* myAnalyticsManager = nullptr;
    Managers::UI::IUIManager* uiManager = nullptr;
    Core::GameStates::IGameStateMachine* gameStateMachine = nullptr;
    Utils::Formulas::FormulaCalculator* formulaCalculator = nullptr;
    Managers::Upgrades::UpgradeFormulaVariables* formulaVariables = nullptr;
    /// The coins of the collectibles picked this flight (CollectedCoinAmount; none: 0).
    Features::Collectibles::ICollectibleManager* collectibleManager = nullptr;
    /// Where the coin's inline icon index comes from (none: icon 0).
    qmr::CurrencyCatalog* currencyCatalog = nullptr;

    // ---- scene -------------------------------------------------------------------------------------
    Engine::Ref<Engine::Transform> rightSlingshotPoleSlingshotConnectionParent;
    Engine::Ref<Engine::Transform> leftSlingshotPoleSlingshotConnectionParent;
    Engine::Ref<Engine::Transform> slingshotPolesParent;
    Engine::Ref<Engine::Transform> createPlanePoint;
    /// Its z is where progress reaches 1; it reports the plane crossing it.
    Engine::Ref<Objects::Others::FinishLine> finishLine;
    /// A city level's line of its alternative objects (none elsewhere).
    Engine::Ref<Objects::Others::FinishLine> alternativeFinishLine;
    Engine::Ref<Objects::Others::BestDistanceWall> bestDistanceWall;
    /// Its events end the loading (none in the scene: loading ends with the set-up).
    Engine::Ref<Handlers::LevelPrewarmHandler> levelPrewarmHandler;
    /// The flight's bonus coins and the world gravity (none: no bonus, DefaultGravity).
    Engine::Ref<qmr::DynamicDifficultySystem> dynamicDifficultySystem;
    /// The level's own plane templates by engine tier (used when the tier's template is unknown).
    std::vector<std::string> planeTierTemplates;
    /// The engine tier used without an upgrades manager (index into planeTierTemplates).
    int defaultPlaneTier = 0;
    /// World y of the launch deck: a new plane is set down on it.
    float deckTop = 0.0f;
    Engine::Template flagPoleTemplate;
    /// The power-launch offer on the slingshot screen (none: never offered).
    Engine::Ref<Engine::UI::CanvasGroup> masterSlingshotCanvasGroup;
    /// The power bar a bought power launch brings, under uiCanvas (none: no power launch).
    Engine::Template canvasPowerbar;
    Engine::Ref<Engine::Transform> uiCanvas;
    Engine::Ref<qmr::PowerBar> powerBar;
    Engine::Ref<qmr::UIPop> uiPop;
    /// Played at the plane when a power launch leaves with a strong boost.
    Engine::Template onPowerTakeOff;
    /// Thrown over the pole of a new best distance (gone after 3 s).
    Engine::Template newRecordConfettiExplosionParticleSystemTemplate;
    /// Hung on the pole of a new best distance, punched in and later scaled away.
    Engine::Template newRecordLabelTemplate;
    /// Played where the plane crosses the finish line, gone once played.
    Engine::Template onReachedFinishLineParticleSystemTemplate;
    static constexpr float FinishLineParticlesSeconds = 3.0f;
    /// The floating rocket button, faded out when a flight ends (none: the speedometer layout).
    Engine::Ref<UI::Buttons::UseRocketButton::FloatingUseRocketButtonBehavior>
        floatingUseRocketButtonBehavior;
    /// The rocket upgrade button the slingshot screen offers (none: no offer).
    Engine::Ref<UI::Buttons::Others::BuyRocketButton> buyRocketButton;
    /// Parents of the rocket offer when shown and when hidden (it slides between them).
    Engine::Ref<Engine::Transform> buyRocketButtonShownPoint;
    Engine::Ref<Engine::Transform> buyRocketButtonHiddenPoint;
    static constexpr float BuyRocketButtonMoveSeconds = 0.5f;
    /// The income card shown between a finished level and the universes map.
    Engine::Ref<UI::Canvases::DoubleIncomeCanvas> doubleIncomeCanvas;
    /// The burst a reward raised elsewhere plays in front of the camera once it is credited.
    Engine::Template currencyBurstTemplate;
    /// Seconds a reward burst plays (without a burst template too).
    static constexpr float CurrencyBurstSeconds = 1.0f;
    /// The rope when the upgrades manager names none.
    Engine::Template defaultSlingshotConnectionTemplate;
    Engine::Ref<Engine::UI::CanvasGroup> HUDCanvasGroup;
    Engine::Ref<Engine::UI::CanvasGroup> backButtonCanvasGroup;
    /// The four on-screen counters.
    Engine::Ref<UI::CurrencyCounters::CurrencyCounter> coinsCurrencyCounter;
    Engine::Ref<UI::CurrencyCounters::CurrencyCounter> skipitsCurrencyCounter;
    Engine::Ref<UI::CurrencyCounters::CurrencyCounter> gemCurrencyCounter;
    Engine::Ref<UI::CurrencyCounters::CurrencyCounter> planeTicketsCurrencyCounter;
    Engine::Ref<Engine::UI::CanvasGroup> afterCrashButtonsCanvasGroup;
    Engine::Ref<UI::Others::AfterCrashPanel> afterCrashPanel;
    Engine::Ref<Engine::UI::Button> tapToFlyButton;
    Engine::Ref<Engine::UI::Button> collectCoinsButton;
    Engine::Ref<Engine::UI::Text> tierUpgradeText;
    /// The upgrade hint of the very first level (optional).
    Engine::Ref<Engine::GameObject> canvasHint;
    /// The income multiplier shown after a crash, then sent into the income card (each optional).
    Engine::Ref<Engine::UI::CanvasGroup> incomeMultiplierSequenceCanvasGroup;
    Engine::Ref<Engine::UI::Image> incomeMultiplierIcon;
    Engine::Ref<Engine::UI::Text> incomeMultiplierText;
    Engine::Ref<Engine::Transform> incomeUpgradeButtonBackgroundWindowMovePoint;
    Engine::Ref<UI::Handlers::Others::PlaneDragHandler> planeDragHandler;
    Engine::Ref<UI::Panel::Upgrades::UpgradesPanel> upgradesPanel;
    Engine::Ref<UI::Others::ProgressBar> progressBar;
    Engine::Ref<UI::Popups::LevelComplete::LevelCompletePopup> levelCompletePopup;
    Engine::Ref<UI::Panels::FlyText::FlyTextPanel> flyTextPanel;
    /// The universes map; the next level waits for its finished-level sequence (none: skipped).
    Engine::Ref<UI::Canvases::UniversesCanvas> universesCanvas;
    /// The chest the map's finished-level sequence may hand out.
    Engine::Ref<UI::Others::ChestRewardController> chestRewardController;
    /// The live event's level-end panel, shown at the finish of an event level.
    Engine::Ref<UI::Others::ALevelEndEvent> levelEndEvent;
    Engine::Ref<Shop::VIPController> vipController;
    Engine::Ref<qmr::FloatingVIPButtonCanvas> openVIPButton;
    /// The upgrade screen's globe button (world map).
    Engine::Ref<Engine::UI::CanvasGroup> worldMapCanvasGroup;
    /// The canvas whose input the world-map button turns off while leaving.
    Engine::Ref<Engine::UI::CanvasGroup> mainCanvasGroup;
    /// The distance label (follows the plane; measured from).
    Engine::Ref<UI::WorldSpaceUIHolders::DistanceCounterLabel> distanceCounterLabel;
    Engine::Ref<Features::GameplayCamera::GameplayCameraController> gameplayCameraController;
    /// The engine tier-up's view of the new plane.
    Engine::Ref<Others::VirtualCamera::VirtualCamera> engineTierUpgradeVirtualCamera;
    Engine::Ref<Engine::Camera> mainCamera;
    /// Ground layers of the pole ray (all layers).
    int bestDistanceWallRaycastMask = -1;
    // The pilot shop (GameplayHandlerWingman.cpp): its open and close buttons, the panel, its
    // preview camera and its gem counter.
    Engine::Ref<Engine::UI::CanvasGroup> characterShopButtonCanvasGroup;
    Engine::Ref<Engine::UI::CanvasGroup> closeCharacterShopButtonCanvasGroup;
    Engine::Ref<Engine::UI::CanvasGroup> characterShopCanvasGroup;
    Engine::Ref<Engine::GameObject> characterShopCanvasCamera;
    Engine::Ref<UI::CurrencyCounters::CurrencyCounter> currencyCounterInCharacterShop;
    std::string wingmanEquipKey = "WingmanEquipped";
    /// The pilot's top, its root and the root's body (empty without a pilot aboard).
    Engine::Ref<Engine::Transform> characterTop;
    Engine::Ref<Engine::Transform> characterRootM;
    Engine::Ref<Engine::Rigidbody> rootMRB;
    bool fogWasEnabled = false;

    // ---- per flight --------------------------------------------------------------------------------
    bool planeLeftLaunchPlatform = false;
    bool planeCrashed = false;
    bool planeCrashedOnWater = false;
    bool planeReachedFinishLine = false;
    bool planeCrashedOnLimits = false;
    bool newRecord = false;
    Engine::Ref<PlaneVehicle> plane;
    Engine::Ref<Others::Others::SlingshotConnection> rightSlingshotConnection;
    Engine::Ref<Others::Others::SlingshotConnection> leftSlingshotConnection;
    Engine::Ref<Engine::GameObject> flagPole;
    Engine::Coroutine updateDistanceCounterLabelDistanceRoutine;
    Engine::Coroutine onCrashedRoutine;
    std::vector<Engine::Ref<Objects::CurrencyObject>> currencyObjectsReferenceList;
    float gateCountMultiplicator = 0.0f;
    /// The coins the after-crash panel offers.
    Engine::BigInteger crashPayout;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    // ---- queries -----------------------------------------------------------------------------------
    /// Horizontal (x, z) distance from the slingshot to the distance label, truncated to metres.
    int GetFlightDistance() const;

    // ---- wingman (the progression lives in WingmanProgression, over the preferences) -------------
    int Wing_GetLevel() const { return Wingman().Wing_GetLevel(); }
    int Wing_GetGoal() const { return Wingman().Wing_GetGoal(); }
    int Wing_GetProgress() const { return Wingman().Wing_GetProgress(); }
    int Wing_GetTotalMeters() const { return Wingman().Wing_GetTotalMeters(); }
    /// Counted only while the pilot is equipped; called after each crash payout and at the finish.
    void Wing_AddRunMeters(float meters) { Wingman().Wing_AddRunMeters(meters); }
    bool Wing_TryLevelUp(int gemCost) { return Wingman().Wing_TryLevelUp(gemCost); }
    void Wing_ResetGoalOnPurchase() { Wingman().Wing_ResetGoalOnPurchase(); }
    /// GemCostButton.onEquipChanged: stores the state and rebuilds the plane with or without the
    /// pilot (the plane in the air keeps its pilot).
    void OnEquipChanged(bool equipped);
    void OpenCharacterShop();
    void CloseCharacterShop();
    /// z of the label over z of the finish line, in [0, 1].
    float GetProgressPercentage() const;
    /// The line in use: alternativeFinishLine in a City level with UseAlternativeCityLevel of the
    /// level order configuration, else finishLine.
    Objects::Others::FinishLine* currentFinishLine() const;
    /// The flight's base coins: the economy's reward formula plus the difficulty bonus.
    Engine::BigInteger GetCurrencyAmountToAddAtCurrentDistance();
    /// A new player's first attempt with the tutorials' HideUiOnFirstLaunch: the upgrade screen's
    /// menus stay hidden and tap to fly shows alone.
    bool ShouldHideUiOnFirstLaunch() const;
    /// Whether the rocket upgrade button may show: not on the very first level below engine tier 2,
    /// not on a hangar replay, nor while a first attempt keeps the menus hidden.
    bool ShouldShowBuyRocketButton() const;
    /// Slides the rocket offer to its shown or hidden point (nothing when it is already there).
    void ToggleBuyRocketButton(bool on);
    /// Shows the rocket offer when it should show; leaves it as it is otherwise.
    void CheckForShowBuyRocketButton();
    /// Whether the rocket offer was last sent to its shown point.
    bool buyRocketButtonShown() const { return _buyRocketButtonShown.value_or(false); }
    /// The current engine tier (1 is the first).
    int CurrentEngineTier() const;
    /// The plane in play was made from the current engine tier's template (false without one).
    bool ShouldSetupNewPlane() const;
    bool ShouldSetupNewSlingshotConnections() const;
    /// The plane template of the current engine tier.
    std::string CurrentPlaneTemplateName() const;
    /// The index into planeTierTemplates of the current engine tier (-1 without templates).
    int CurrentPlaneTierIndex() const;

    /// Where the pole of a plane whose forwardmost point is q stands: q itself after leaving the
    /// safe limits, else the ground under it (q when a ray finds only the plane).
    Engine::Vector3 FlagPolePosition(Engine::Vector3 q);
    /// The payout a with the gates' sum m: m > 0 multiplies, m < 0 divides, in thousandths.
    static Engine::BigInteger ApplyGateMultiplicator(const Engine::BigInteger& amount, float m);
    static bool ShouldShowLevelCompleteRewardText(bool isVipLevel, bool isHangarReplay, bool isLastOfUniverse,
                                                  bool persistCoinsEnabled);

    /// The launch-speed factor of a power-bar boost: 1 below 1, up to 1.2f at 2 and beyond.
    static float PowerLaunchFactor(float boost);

    // ---- entry points ------------------------------------------------------------------------------
    /// MasterSlingshotCanvasButton.onPressed: the video, then the power bar for this flight.
    void OnPressedMasterSlingshot();
    void OnPressedTapToFlyButton();
    void OnPressedBackButton();
    void OnPressedCollectCoinsButton();
    /// DoubleCoinsButton.onRVButtonRewardAction: the flight's coins once more, shown doubled.
    void OnDoubleCoinsReward();
    /// MultiplyCoinsButton.onRVButtonRewardAction with the button's multiplier.
    void OnMultiplyCoinsReward(float multiplier);
    /// CollectX2Button.onPressed (an owner of permanent double coins).
    void OnCollectX2Pressed(Engine::UI::Button* pressed);
    /// multiplier x b at full precision, rounded to the nearest, halves to even.
    static Engine::BigInteger MultipliedCoins(const Engine::BigInteger& b, float multiplier);
    void OnPressedLevelFinishedPanelContinueButton();
    /// The globe: input off, then the transition to "LevelSelect" (an interstitial may show).
    void OnPressedWorldMapButton();
    /// Fades the four currency counters in (panels that show a reward use it).
    void ShowCurrencies() { ToggleAllCurrencyCounters(true); }
    void EmulateFinishLevel();
    /// SafeLimits.OnPlaneExceedsLimits.
    void OnPlaneExceedsLimits();
    /// MultiplicatorMoneyGateEffect.addMultiplicator.
    void AddMultiplicator(float m) { gateCountMultiplicator += m; }

    /// The currencies a reward raised elsewhere pays in.
    enum class BurstCurrency { Coins, Gems, Skipits, Tickets };

    // ---- state for tests and the harness -----------------------------------------------------------
    bool setupDone() const { return _setupDone; }
    /// The set-up hid the menus for a new player's first attempt.
    bool menusHiddenForFirstLaunch() const { return _menusHiddenForFirstLaunch; }
    bool loadingHandedOff() const { return _loadingHandedOff; }
    bool inDragMode() const { return _inDragMode; }
    bool launched() const { return _launched; }
    bool crashSequenceFinished() const { return _crashSequenceFinished; }
    bool collecting() const { return _collecting; }
    bool tierSequenceRunning() const { return _tierSequenceRunning; }
    int crashSequenceStarts() const { return _crashSequenceStarts; }
    /// Index into planeTierTemplates of the plane in play (-1: a tier template, or none).
    int planeTier() const { return _planeTier; }
    /// Reward shows under way (their amounts are credited already).
    int rewardBurstsRunning() const { return _rewardBursts; }
    /// The coins the last collect credited.
    const Engine::BigInteger& lastCollectedCoins() const { return _lastCollectedCoins; }

    /// The handler of the active scene, or null.
    static GameplayHandler* FindInScene();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // set-up
    void Setup();
    void CreatePlane();
    void CreateSlingshotConnections(bool withEffect);
    void ShowUpgradeModeInterface(bool dispatchUpgradesShown);
    /// The hint shows when asked on the first level below engine tier 2.
    void ToggleUpgradeHint(bool asked);
    void HandOffLoading();
    void OnLevelPrewarmDone();
    /// The best-distance wall at the level's best distance.
    void PlaceBestDistanceWall();
    /// Fade(on) on the counters of plane tickets, coins, gems and skipits (the tickets counter only
    /// when withTickets).
    void ToggleAllCurrencyCounters(bool on, bool withTickets = true);
    /// The first attempt's upgrade screen: everything but tap to fly out at once.
    void HideMenuInterfaceForFirstLaunch();
    /// Fades the floating rocket button in or out over 0.25 s (out also stops its input).
    void ToggleFloatingUseRocketButton(bool on);
    // flight
    Engine::Routine DragModeTransitionRoutine();
    Engine::Routine BackRoutine();
    void ToggleBackButton(bool show);
    void OnDraggingPlane();
    void OnResetPlane();
    void OnLaunchedPlane();
    void OnPlaneInitialStabilizationFinished();
    void EnableFlightController();
    /// The plane is over the launch platform (its check point, or its main body while the check
    /// point does not ride with it).
    bool PlaneOverLaunchPlatform();
    Engine::Routine PlatformWatchRoutine();
    Engine::Routine PlatformTimeOutRoutine();
    Engine::Routine UpdateDistanceCounterLabelRoutine();
    Engine::Routine UpdateProgressBarRoutine();
    // power launch (GameplayHandlerPowerLaunch.cpp)
    /// The engine tier is past the first, the feature is on and the scene can make a power bar.
    bool PowerLaunchOffered() const;
    void TogglePowerLaunchOffer(bool show);
    void ActivatePowerLaunch();
    void OnAboutToLaunchPlane();
    // crash
    void OnPlaneCollided(const Engine::Collision& collision);
    void OnPlaneEnteredWater(PlaneVehicle* vehicle);
    /// PlaneSeaPlaneBehavior.onStoppedOnWater: a sea plane at rest on the water ends its flight.
    void OnStoppedOnWater();
    void OnLostLastRealWing(PlaneVehicle* vehicle);
    void OnBecameGrounded(PlaneVehicle* vehicle);
    void OnSlowedDownWhileGrounded(PlaneVehicle* vehicle);
    bool ControlPlaneAfterColliding() const;
    void StartCrashSequence();
    Engine::Routine CrashSequenceRoutine();
    Engine::Vector3 PlaneForwardmostPoint();
    /// "x" and the income multiplier over its upgrade's picture, flown into the income card.
    Engine::Routine IncomeMultiplierDisplayRoutine();
    /// Hangs the new-record sign on the pole and punches it in to scale (none without a template).
    Engine::GameObject* ShowNewRecordLabel(Engine::GameObject* pole, float scale);
    void PlantFlagPole(Engine::Vector3 position);
    // payout
    Engine::Routine SpreadCoinsRoutine(Engine::BigInteger amount, Engine::Vector3 spawn,
                                       Engine::Vector3 centre);
    Engine::Routine FlyCoinsToCounterRoutine(Engine::BigInteger& flown);
    Engine::Routine CollectRoutine();
    // the after-crash choices beyond collect (GameplayHandlerChoices.cpp)
    enum class ExtraChoice { Double, Multiply, CollectX2 };
    /// Whether a choice may start now (the panel is up and no choice runs); marks one running.
    bool BeginChoice();
    Engine::Routine ExtraCoinsRoutine(ExtraChoice choice, float multiplier, Engine::UI::Button* pressed);
    /// The distance label shows a coin amount after the icon of the given inline index, punched in.
    void ShowLabelAmount(const Engine::BigInteger& amount, int iconIndex = 0);
    void ReloadActiveScene();
    // finish
    void OnPlaneReachedFinishLine();
    Engine::Routine FinishSequenceRoutine();
    Engine::Routine ContinueRoutine();
    Engine::Routine GoToNextLevelRoutine();
    // tiers
    void OnUpgradeLevelChanged(UpgradeType type);
    Engine::Routine EngineTierSequenceRoutine();
    Engine::Routine SlingshotTierSequenceRoutine();
    void HideInterfaceForTierSequence();
    void RestoreInterfaceAfterTierSequence();

    // rewards raised elsewhere (GameplayHandlerRewards.cpp)
    void SubscribeToRewardEvents();
    void UnsubscribeFromRewardEvents();
    void OnOfflineEarningsReward(qmr::Canvas::OfflineEarnings* panel);
    void OnLuckydropReward(int coins);
    /// The unlock-wings video: the engine up to its next tier, reported, the popup dismissed.
    void OnUnlockWingsReward(UI::Popups::UnlockWings::UnlockWingsPopup* popup);
    void OnCollectRewards(std::vector<Data::RewardData> rewards);
    /// Credits coins, the premium currency and tickets at once (each with a save), then shows a
    /// burst for each, one after the other.
    void PayCoinsGemsAndTickets(const Engine::BigInteger& coins, const Engine::BigInteger& premium,
                                const Engine::BigInteger& tickets, bool burstEvenIfNothing = false);
    Engine::Routine RewardBurstsRoutine(Engine::BigInteger coins, Engine::BigInteger premium,
                                        Engine::BigInteger tickets, bool burstEvenIfNothing);
    /// The amount in the label and a burst of up to 100 particles.
    Engine::Routine CurrencyBurstRoutine(BurstCurrency currency, Engine::BigInteger amount);
    void Credit(BurstCurrency currency, const Engine::BigInteger& amount);
    /// VIPController.OnVipPurchased: confetti.
    void OnVipPurchased();
    int _rewardBursts = 0;

    // wingman (GameplayHandlerWingman.cpp)
    void SubscribeToWingmanEvents();
    /// The pilot switch from the equipped state (pilot-shop variant) and the collision layers.
    void ApplyWingmanSettings();
    void ApplyPilotCollisionLayers();
    void SetupPilot();
    /// The pilot leaves the plane at a crash (a pilot aboard and ejection on).
    bool PilotEjects() const;
    /// ... and has a root body to follow (the pole then waits for the pilot, and stands at it).
    bool PilotEjected() const;
    /// Frees the pilot from the plane and lets the two collide again.
    void EjectPilot();
    Engine::Routine RebuildPlaneForPilotRoutine();
    /// The pilot-shop button goes with the back button, only once the wingman is owned.
    void ToggleCharacterShopButton(bool show);

    WingmanProgression Wingman() const {
        WingmanProgression wingman(persistentDataManager);
        wingman.Wing_baseGoalMeters = Wing_baseGoalMeters;
        wingman.Wing_goalGrowth = Wing_goalGrowth;
        return wingman;
    }
    std::string ActiveScenePath() const;
    void PlaySound(const char* clip, float pitch = 1.0f);

    std::vector<Engine::Subscription> _subscriptions;
    bool _subscribed = false;
    bool _setupDone = false;
    bool _menusHiddenForFirstLaunch = false;
    /// Where the rocket offer was last sent (none: not yet).
    std::optional<bool> _buyRocketButtonShown;
    bool _buyRocketMadeNonInteractable = false;
    bool _loadingHandedOff = false;
    bool _inDragMode = false;
    bool _launched = false;
    bool _crashSequenceFinished = false;
    bool _collecting = false;
    bool _tierSequenceRunning = false;
    bool _continuing = false;
    int _crashSequenceStarts = 0;
    std::string _planeTemplateName;
    int _planeTier = -1;
    std::string _ropeTemplateName;
    Engine::BigInteger _lastCollectedCoins;
    Engine::Coroutine _finishRoutine;
    Engine::Coroutine _platformWatchRoutine;
    std::vector<Engine::RaycastHit> _poleHits;
};

}  // namespace Game::Handlers
