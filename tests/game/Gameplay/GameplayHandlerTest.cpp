// The gameplay handler on the first level (built as the game builds it, without the services'
// container): the flight distance, the payout's gate rule, the level-complete rule, and the crash
// triggers and their guards during a real launch.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "../Content/ContentFixture.h"
#include "../LevelGameplay/SaveFixture.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/Collectibles/ICollectibleManager.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneCrashOnWaterBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneSeaPlaneBehavior.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Others/Others/SafeLimits.h"
#include "Game/Shop/VIPController.h"
#include "Game/Signals/CollectCoinsPressedSignal.h"
#include "Game/Signals/CollectRewardsSignal.h"
#include "Game/Signals/UpgradeWithoutSetupSignal.h"
#include "Game/UI/Buttons/Others/RewardRelayButtons.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/qmr/LuckydropCanvas.h"
#include "Game/qmr/PowerBar.h"
#include "GameplayLevelFixture.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

using namespace Engine;
using namespace ContentTest;
using Game::Features::PlaneFlight::PlaneVehicle;
using Game::Handlers::GameplayHandler;
using namespace GameplayTest;

namespace {

TEST(GameplayHandlerRules, TheFlightDistanceIsHorizontalAndTruncated) {
    GameObject* poles = GameObject::Create("Poles");
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetPosition({3.7f, 10.0f, 105.9f});
    GameObject* go = GameObject::Create("Handler");
    auto* handler = go->AddComponent<GameplayHandler>();
    handler->slingshotPolesParent = poles->transform();
    handler->distanceCounterLabel =
        label->AddComponent<Game::UI::WorldSpaceUIHolders::DistanceCounterLabel>();
    EXPECT_EQ(handler->GetFlightDistance(), 105);
    Object::DestroyImmediate(go);
    Object::DestroyImmediate(label);
    Object::DestroyImmediate(poles);
}

TEST(GameplayHandlerRules, MoneyGatesMultiplyOrDivideInThousandths) {
    const struct {
        float m;
        long long expected;
    } cases[] = {{2.0f, 2468}, {-2.0f, 617}, {-3.0f, 411}, {0.0004f, 0}, {2.0f + -2.0f, 1234}, {0.5f, 617}};
    for (const auto& c : cases)
        EXPECT_EQ(GameplayHandler::ApplyGateMultiplicator(BigInteger(1234), c.m), BigInteger(c.expected))
            << c.m;
    // A sum that is not a number leaves the payout alone.
    EXPECT_EQ(GameplayHandler::ApplyGateMultiplicator(BigInteger(1234), std::nanf("")), BigInteger(1234));
}

TEST(GameplayHandlerRules, TheLevelCompleteRewardAndContinueFollowTheLevelKind) {
    // vip, hangar replay, last of its universe, persist coins -> reward text and continue button
    const struct {
        bool vip, replay, last, persist, expected;
    } cases[] = {
        {true, false, false, false, false}, {true, false, false, true, false},
        {false, true, false, false, false}, {false, true, false, true, false},
        {false, false, true, false, false}, {false, false, true, true, true},
        {false, false, false, false, true}, {false, false, false, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameplayHandler::ShouldShowLevelCompleteRewardText(c.vip, c.replay, c.last, c.persist),
                  c.expected)
            << c.vip << c.replay << c.last << c.persist;
}

// The video multiplier times the flight's coins, rounded to the nearest with halves to even, at
// full precision (a purse past 32 bits is multiplied as well as a small one).
TEST(GameplayHandlerRules, MultiplyingCoinsRoundsHalvesToEvenAtFullPrecision) {
    const struct {
        float multiplier;
        long long b, expected;
    } cases[] = {{2.5f, 3, 8},
                 {2.5f, 5, 12},
                 {1.5f, 15, 22},
                 {1.5f, 17, 26},
                 {2.0f, 0, 0},
                 {1.2f, 100, 120},
                 {2.0f, 3000000000LL, 6000000000LL},
                 {1.5f, 5000000001LL, 7500000002LL}};
    for (const auto& c : cases)
        EXPECT_EQ(GameplayHandler::MultipliedCoins(BigInteger(c.b), c.multiplier), BigInteger(c.expected))
            << c.multiplier << " x " << c.b;
    // A multiplier that is no number, or none at all, pays the coins once.
    EXPECT_EQ(GameplayHandler::MultipliedCoins(BigInteger(7), std::nanf("")), BigInteger(7));
    EXPECT_EQ(GameplayHandler::MultipliedCoins(BigInteger(7), -2.0f), BigInteger(7));
}

// A full power bar gives the single-precision 1.2, half a bar 1.1000000238, less than none 1.
TEST(GameplayHandlerRules, ThePowerBarRaisesTheLaunchSpeedByUpToAFifth) {
    EXPECT_EQ(GameplayHandler::PowerLaunchFactor(2.0f), 1.2f);
    EXPECT_EQ(GameplayHandler::PowerLaunchFactor(3.0f), 1.2f);
    EXPECT_EQ(GameplayHandler::PowerLaunchFactor(1.5f), 1.1000000238f);
    EXPECT_EQ(GameplayHandler::PowerLaunchFactor(1.0f), 1.0f);
    EXPECT_EQ(GameplayHandler::PowerLaunchFactor(0.5f), 1.0f);
    EXPECT_EQ(GameplayHandler::PowerLaunchFactor(std::nanf("")), 1.0f);
}

TEST_F(GameplayHandlerLevelTest, APlaneThatNeverLeavesThePlatformCrashesThreeSecondsAfterTheLaunch) {
    ASSERT_TRUE(Launch());
    // Held where it is, on the deck.
    Rigidbody* body = plane->GetPlaneModel()->mainRigidbody.get();
    body->SetIsKinematic(true);
    Step(140);  // 2.8 s
    EXPECT_FALSE(handler->planeCrashed);
    Step(20);
    EXPECT_TRUE(handler->planeCrashed);
    EXPECT_EQ(handler->crashSequenceStarts(), 1);
    EXPECT_FALSE(handler->planeLeftLaunchPlatform);
}

TEST_F(GameplayHandlerLevelTest, APlaneOffThePlatformFliesOnPastTheTimeOut) {
    ASSERT_TRUE(Launch());
    Step(100);  // 2 s: well off the deck
    EXPECT_TRUE(handler->planeLeftLaunchPlatform);
    EXPECT_TRUE(plane->planeController->isActiveAndEnabled()) << "the flight model runs from there";
    plane->GetPlaneModel()->mainRigidbody->SetIsKinematic(true);  // held in the air, clear of everything
    Step(75);
    EXPECT_EQ(handler->crashSequenceStarts(), 0);
    EXPECT_EQ(plane->physicsMode, PlaneVehicle::PhysicsMode::Flying);
}

TEST_F(GameplayHandlerLevelTest, CollisionsCrashOnlyOffThePlatformAndNotOnThePilotLayer) {
    const int character = LayerMask::NameToLayer("Character");
    ASSERT_GE(character, 0);
    PlaneVehicle::onCollided.Invoke(HitOn(0));
    EXPECT_FALSE(handler->planeCrashed) << "still on the platform";
    handler->planeLeftLaunchPlatform = true;
    PlaneVehicle::onCollided.Invoke(HitOn(character));
    EXPECT_FALSE(handler->planeCrashed) << "the pilot's own layer";
    PlaneVehicle::onCollided.Invoke(HitOn(0));
    EXPECT_TRUE(handler->planeCrashed);
    EXPECT_EQ(handler->crashSequenceStarts(), 1);
}

TEST_F(GameplayHandlerLevelTest, WithControlAfterCollidingOnlyLosingTheWingsCrashesAndNeverPastTheFinish) {
    Game::Core::Config::ABConfigsHandler::controlPlaneAfterCollidingConfig.isEnabled = true;
    handler->planeLeftLaunchPlatform = true;
    PlaneVehicle::onCollided.Invoke(HitOn(0));
    EXPECT_FALSE(handler->planeCrashed);
    handler->planeReachedFinishLine = true;
    PlaneVehicle::onLostLastRealWing.Invoke(plane);
    PlaneVehicle::onSlowedDownWhileGrounded.Invoke(plane);
    EXPECT_FALSE(handler->planeCrashed) << "the finish line was reached first";
    handler->planeReachedFinishLine = false;
    PlaneVehicle::onLostLastRealWing.Invoke(plane);
    EXPECT_TRUE(handler->planeCrashed);
}

TEST_F(GameplayHandlerLevelTest, ACrashedPlaneSlidingOverTheFinishCompletesTheLevel) {
    handler->planeLeftLaunchPlatform = true;
    PlaneVehicle::onCollided.Invoke(HitOn(0));
    ASSERT_TRUE(handler->planeCrashed);
    Game::Objects::Others::FinishLine::onPlaneEnteredFinishLine.Invoke();
    EXPECT_TRUE(handler->planeReachedFinishLine);
    Game::Objects::Others::FinishLine::onPlaneEnteredFinishLine.Invoke();  // a second trigger does nothing
    Step(600);
    EXPECT_FALSE(handler->afterCrashPanel->isShown()) << "no after-crash panel";
    EXPECT_FALSE(handler->crashSequenceFinished());
}

TEST_F(GameplayHandlerLevelTest, APoleWhoseRayFindsOnlyThePlaneStandsAtThePlane) {
    // High above the terrain's edge, over nothing: nothing but the plane under the ray.
    Vector3 q{5000.0f, 300.0f, 5000.0f};
    plane->GetPlaneModel()->mainRigidbody->transform()->SetPosition(q);
    Physics::SyncTransforms();
    Vector3 at = handler->FlagPolePosition(q);
    EXPECT_LT((at - q).magnitude(), 0.01f) << "not the world origin";
    // Over the level, the ground under the plane.
    Vector3 deck = level->createPlanePoint->position() + Vector3{0.0f, 0.0f, 60.0f};
    Vector3 ground = handler->FlagPolePosition(deck + Vector3{0.0f, 30.0f, 0.0f});
    EXPECT_LT(ground.y, deck.y + 30.0f);
    // Out of the safe limits the pole stands at the plane, with ground under it or not.
    handler->planeCrashedOnLimits = true;
    EXPECT_EQ(handler->FlagPolePosition(deck + Vector3{0.0f, 30.0f, 0.0f}),
              deck + Vector3(0.0f, 30.0f, 0.0f));
}

TEST_F(GameplayHandlerLevelTest, ABackPressDuringTheDragModeWaitLeavesThePlaneOutOfReach) {
    handler->OnPressedTapToFlyButton();
    for (int i = 0; i < 10 && !handler->inDragMode(); ++i) Step();
    ASSERT_TRUE(handler->inDragMode());
    handler->OnPressedBackButton();  // inside the 0.5 s before the touch area opens
    Step(100);
    EXPECT_FALSE(level->planeDragHandler->AcceptsPointers());
    EXPECT_FALSE(handler->inDragMode());
    EXPECT_TRUE(handler->tapToFlyButton->gameObject()->activeInHierarchy()) << "back on the upgrade screen";
}

// After the tap the slingshot screen comes in: the back button, then (from the second engine
// tier) the power-launch offer; only then can the plane be grabbed.
TEST_F(GameplayHandlerLevelTest, ThePlaneCanBeGrabbedOnceTheSlingshotScreensButtonsAreIn) {
    const struct {
        int tier;
        float grabbableAfter;  // seconds after the drag mode starts
    } cases[] = {{0, 0.5f + 0.25f}, {1, 0.5f + 0.25f + 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        TearDown();
        SetUp();
        Game::Core::Config::ABConfigsHandler::slingshotConfig.enablePowerLaunch = true;
        handler->defaultPlaneTier = c.tier;
        ASSERT_TRUE(Engine::Templates::IsRegistered(handler->canvasPowerbar.name()));
        handler->OnPressedTapToFlyButton();
        for (int i = 0; i < 10 && !handler->inDragMode(); ++i) Step();
        ASSERT_TRUE(handler->inDragMode());
        const int frames = static_cast<int>(c.grabbableAfter / 0.02f + 0.5f);
        Step(frames - 3);
        EXPECT_FALSE(level->planeDragHandler->AcceptsPointers());
        Step(6);
        EXPECT_TRUE(level->planeDragHandler->AcceptsPointers());
        EXPECT_EQ(handler->masterSlingshotCanvasGroup->interactable(), c.tier >= 1) << "the offer";
    }
}

// The behaviours' own events end the flight: a land plane in the water, a plane out of the level's
// safe box, a sea plane at rest on the water; none once the finish line is reached.
TEST_F(GameplayHandlerLevelTest, WaterSafeLimitsAndASeaPlaneAtRestEndTheFlight) {
    using OB = Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneCrashOnWaterBehavior;
    using Sea = Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneSeaPlaneBehavior;
    using Limits = Game::Others::Others::SafeLimits;
    const struct {
        const char* what;
        std::function<void(PlaneVehicle*)> raise;
    } cases[] = {
        {"water", [](PlaneVehicle* p) { OB::onPlaneEnteredWater.Invoke(p); }},
        {"limits", [](PlaneVehicle*) { Limits::OnPlaneExceedsLimits.Invoke(); }},
        {"sea plane at rest", [](PlaneVehicle*) { Sea::onStoppedOnWater.Invoke(); }},
    };
    for (const auto& c : cases) {
        handler->planeCrashed = false;
        handler->planeReachedFinishLine = true;
        c.raise(plane);
        EXPECT_FALSE(handler->planeCrashed) << c.what << ": past the finish line";
        handler->planeReachedFinishLine = false;
        const int before = handler->crashSequenceStarts();
        c.raise(plane);
        EXPECT_TRUE(handler->planeCrashed) << c.what;
        EXPECT_EQ(handler->crashSequenceStarts(), before + 1) << c.what;
    }
    EXPECT_TRUE(handler->planeCrashedOnWater);
    EXPECT_TRUE(handler->planeCrashedOnLimits);
}

// The handler's wingman operations run the progression kept in the preferences, and a crash pays
// the flight's metres into it while the pilot is equipped.
TEST_F(GameplayHandlerLevelTest, AnEquippedWingmanGathersTheMetresOfACrashedFlight) {
    Engine::PlayerPrefs::DeleteAll();
    LevelGameplayTest::SaveGame save;
    handler->persistentDataManager = save.manager.get();
    handler->Wing_AddRunMeters(120.0f);
    EXPECT_EQ(handler->Wing_GetTotalMeters(), 0) << "not equipped: nothing counts";
    Engine::PlayerPrefs::SetInt(Game::Handlers::WingmanProgression::EquippedKey, 1);
    handler->Wing_AddRunMeters(250.0f);
    EXPECT_EQ(handler->Wing_GetGoal(), 200);
    EXPECT_EQ(handler->Wing_GetProgress(), 250);

    ASSERT_TRUE(Launch());
    Step(100);
    Collision hit = HitOn(0);
    Game::Features::PlaneFlight::PlaneVehicle::onCollided.Invoke(hit);
    for (int i = 0; i < 1500 && !handler->crashSequenceFinished(); ++i) Step();
    ASSERT_TRUE(handler->crashSequenceFinished());
    EXPECT_EQ(handler->Wing_GetTotalMeters(), 250 + handler->GetFlightDistance());
    Engine::PlayerPrefs::DeleteAll();
}

// Panels elsewhere only announce what they grant; the handler pays it, saved before its burst
// plays (coins first, then the premium part, skipits on the desktop), so a quit during the show
// loses nothing.
TEST_F(GameplayHandlerLevelTest, RewardsRaisedByOtherPanelsArePaidAndSavedBeforeTheirBurst) {
    LevelGameplayTest::SaveGame save;
    handler->persistentDataManager = save.manager.get();
    const Engine::BigInteger coins = save.manager->GetCoinsAmount();
    const Engine::BigInteger skipits = save.manager->SkipitsAmount();

    Game::qmr::LuckydropCanvas::onClaimLuckydropReward.Invoke(250);
    EXPECT_EQ(handler->rewardBurstsRunning(), 1);
    EXPECT_EQ(save.Reload().GetCoinsAmount(), coins + 250) << "saved while the burst still plays";
    handler->persistentDataManager = save.manager.get();
    Step(70);  // 0.2 s + the 1 s burst
    EXPECT_EQ(handler->rewardBurstsRunning(), 0);

    using Game::Data::InventoryType;
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::CollectRewardsSignal>().Dispatch(
        std::vector<Game::Data::RewardData>{{InventoryType::Coins, 100},
                                            {InventoryType::Gems, 2},
                                            {InventoryType::SkipIts, 3},
                                            {InventoryType::None, 40}});
    EXPECT_EQ(save.manager->GetCoinsAmount(), coins + 350);
    EXPECT_EQ(save.manager->SkipitsAmount(), skipits + 5);
    // The VIP day's coins, second currency and tickets, in the claim's own call.
    const Engine::BigInteger tickets = save.manager->PlaneTicketsAmount();
    Game::Shop::VIPController::onGetVIPDailyCoinsGemsandTickets.Invoke(Engine::BigInteger(40), 2, 3);
    EXPECT_EQ(save.manager->GetCoinsAmount(), coins + 390);
    EXPECT_EQ(save.manager->SkipitsAmount(), skipits + 7);
    EXPECT_EQ(save.manager->PlaneTicketsAmount(), tickets + 3);
    Step(250);
    // A lucky drop of nothing still shows its burst and credits nothing.
    Game::qmr::LuckydropCanvas::onClaimLuckydropReward.Invoke(0);
    EXPECT_EQ(handler->rewardBurstsRunning(), 1);
    Step(150);
    EXPECT_EQ(handler->rewardBurstsRunning(), 0);
    EXPECT_EQ(save.Reload().GetCoinsAmount(), coins + 390);
}

// A reward of several currencies reaches the file in one save: at every point a kill could strike
// (each currency's change, before the next is credited) the file holds all of the old amounts and
// the old VIP claim date, and after the call all of the new ones.
TEST_F(GameplayHandlerLevelTest, ARewardOfSeveralCurrenciesIsSavedAllAtOnce) {
    using Wallet = std::tuple<std::string, std::string, std::string, long long>;
    LevelGameplayTest::SaveGame save;
    auto& data = *save.manager;
    handler->persistentDataManager = &data;
    auto onDisk = [&] {
        Game::Managers::PersistentDataManager file(save.services, save.dir.path().string());
        file.Initialize();
        Engine::DateTime claimed;
        file.LoadVIPData(claimed);
        return Wallet{file.GetCoinsAmount().ToString(), file.SkipitsAmount().ToString(),
                      file.PlaneTicketsAmount().ToString(), claimed.Ticks()};
    };
    std::vector<Wallet> seen;
    Engine::Subscription a = data.OnCoinsAmountChanged.Subscribe(
        [&](const Engine::BigInteger&, const Engine::BigInteger&) { seen.push_back(onDisk()); });
    Engine::Subscription b = data.OnSpecialCurrencyAmountChanged.Subscribe(
        [&](const Engine::BigInteger&, const Engine::BigInteger&, auto) { seen.push_back(onDisk()); });
    Engine::Subscription c = data.OnPlaneTicketsAmountChanged.Subscribe(
        [&](const Engine::BigInteger&, const Engine::BigInteger&) { seen.push_back(onDisk()); });

    auto* vip = GameObject::Create("VIP")->AddComponent<Game::Shop::VIPController>();
    vip->persistentDataManager = &data;
    const std::vector<std::pair<const char*, std::function<void()>>> sources = {
        {"chest",
         [] {
             Game::UI::Others::ChestRewardController::OnGetChestRewardCoinsGemsTickets.Invoke(
                 Engine::BigInteger(100), 2, 5);
         }},
        {"VIP day", [&] { ASSERT_TRUE(vip->TryGiveDailyVIPReward()); }},
    };
    for (const auto& [name, pay] : sources) {
        seen.clear();
        const Wallet before = onDisk();
        pay();
        ASSERT_EQ(seen.size(), 3u) << name;
        for (const Wallet& w : seen) EXPECT_EQ(w, before) << name << ": a part of the reward saved alone";
        const Wallet after = onDisk();
        EXPECT_NE(std::get<0>(after), std::get<0>(before)) << name;
        EXPECT_NE(std::get<1>(after), std::get<1>(before)) << name;
        EXPECT_NE(std::get<2>(after), std::get<2>(before)) << name;
    }
    EXPECT_EQ(std::get<3>(onDisk()), data.Now().Ticks()) << "the VIP claim date saved with its credit";
}

// The after-crash choices beyond collect, on a flight whose base coins are 0 (no economy here) and
// whose pickups paid `pickups`: the crash spreads the pickups' coins; the choice adds its batch.
class GameplayChoicesTest : public GameplayHandlerLevelTest {
protected:
    void CrashWithPickups(long long pickups) {
        collectibles = std::make_unique<FixedCollectibles>(pickups);
        handler->persistentDataManager = save.manager.get();
        handler->currencyManager = &currency;
        handler->collectibleManager = collectibles.get();
        ASSERT_TRUE(Launch());
        Step(100);
        Collision hit = HitOn(0);
        PlaneVehicle::onCollided.Invoke(hit);
        for (int i = 0; i < 1500 && !handler->crashSequenceFinished(); ++i) Step();
        ASSERT_TRUE(handler->crashSequenceFinished());
        ASSERT_EQ(handler->crashPayout, BigInteger(pickups));
        before = save.manager->GetCoinsAmount();
    }
    /// Runs the choice's routine up to the reload.
    void Finish() {
        for (int i = 0; i < 400 && handler->lastCollectedCoins() == BigInteger(0); ++i) Step();
        Step(30);  // the reload's wait
    }
    std::string LabelText() {
        auto* text = handler->distanceCounterLabel->text.get();
        return text != nullptr ? text->text() : std::string();
    }

    LevelGameplayTest::SaveGame save;
    OneCoinCurrencyManager currency;
    std::unique_ptr<FixedCollectibles> collectibles;
    BigInteger before;
};

TEST_F(GameplayChoicesTest, DoublingPaysTheCrashCoinsAndTheFlightOnceMoreAndShowsTwiceIt) {
    CrashWithPickups(40);
    std::vector<Game::Signals::CollectCoinsPressType> presses;
    auto& signal = Halvorn::SignalHub::SignalHub::Get<Game::Signals::CollectCoinsPressedSignal>();
    auto id =
        signal.AddListener(nullptr, [&](Game::Signals::CollectCoinsPressType t) { presses.push_back(t); });
    Game::UI::Buttons::Others::DoubleCoinsButton::onRVButtonRewardAction.Invoke(nullptr);
    // A second reward while the first choice runs pays nothing more.
    Game::UI::Buttons::Others::DoubleCoinsButton::onRVButtonRewardAction.Invoke(nullptr);
    Finish();
    signal.RemoveListener(id);
    EXPECT_EQ(save.manager->GetCoinsAmount(), before + BigInteger(80));
    EXPECT_EQ(handler->lastCollectedCoins(), BigInteger(80));
    EXPECT_NE(LabelText().find("80"), std::string::npos) << LabelText();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], Game::Signals::CollectCoinsPressType::Double);
}

TEST_F(GameplayChoicesTest, MultiplyingAddsTheRoundedProductLessTheFlightOnce) {
    CrashWithPickups(5);
    handler->OnMultiplyCoinsReward(2.5f);  // 12.5 rounds to 12: a batch of 7 more
    Finish();
    EXPECT_EQ(save.manager->GetCoinsAmount(), before + BigInteger(5 + 7));
}

TEST_F(GameplayChoicesTest, TheDoubledCollectLeavesThePickupsOutOfTheSecondBatch) {
    CrashWithPickups(40);
    GameObject* go = GameObject::Create("CollectX2");
    auto* x2 = go->AddComponent<Game::UI::Buttons::Others::CollectX2Button>();
    Game::UI::Buttons::Others::CollectX2Button::onPressed.Invoke(x2);
    for (int i = 0; i < 400 && !handler->collecting(); ++i) Step();
    Finish();
    // Base coins 0 here: the second batch is empty and the crash coins alone arrive.
    Step(150);
    EXPECT_EQ(save.manager->GetCoinsAmount(), before + BigInteger(40));
}

TEST_F(GameplayChoicesTest, AChoiceBeforeThePanelIsUpPaysNothing) {
    handler->persistentDataManager = save.manager.get();
    handler->currencyManager = &currency;
    const BigInteger start = save.manager->GetCoinsAmount();
    Game::UI::Buttons::Others::DoubleCoinsButton::onRVButtonRewardAction.Invoke(nullptr);
    handler->OnMultiplyCoinsReward(2.0f);
    Step(200);
    EXPECT_FALSE(handler->collecting());
    EXPECT_EQ(save.manager->GetCoinsAmount(), start);
}

// The bar's boost reaches the drag handler just before the launch, and only with the feature on and
// a bar bought for this flight.
TEST_F(GameplayHandlerLevelTest, ABoughtPowerBarRaisesTheLaunchSpeedOnlyWithTheFeatureOn) {
    auto* drag = level->planeDragHandler.get();
    drag->initialLaunchSpeedMultiplier = 1.0f;
    using Game::UI::Handlers::Others::PlaneDragHandler;
    Game::Core::Config::ABConfigsHandler::slingshotConfig.enablePowerLaunch = true;
    PlaneDragHandler::onAboutToLaunchPlane.Invoke();
    EXPECT_EQ(drag->initialLaunchSpeedMultiplier, 1.0f) << "no bar bought";

    auto* bar = GameObject::Create("PowerBar")->AddComponent<Game::qmr::PowerBar>();
    bar->boost_amount = 2.0f;
    handler->powerBar = bar;
    Game::Core::Config::ABConfigsHandler::slingshotConfig.enablePowerLaunch = false;
    PlaneDragHandler::onAboutToLaunchPlane.Invoke();
    EXPECT_EQ(drag->initialLaunchSpeedMultiplier, 1.0f) << "the feature is off";
    Game::Core::Config::ABConfigsHandler::slingshotConfig.enablePowerLaunch = true;
    PlaneDragHandler::onAboutToLaunchPlane.Invoke();
    EXPECT_EQ(drag->initialLaunchSpeedMultiplier, 1.2f);
}

// A flight exactly as long as the best is no record: the best stays and the panel says so; a longer
// one is stored before any celebration runs.
TEST_F(GameplayHandlerLevelTest, TyingTheBestDistanceIsNoRecord) {
    LevelGameplayTest::SaveGame save;
    handler->persistentDataManager = save.manager.get();
    ASSERT_TRUE(Launch());
    Step(100);
    Collision hit = HitOn(0);
    PlaneVehicle::onCollided.Invoke(hit);
    // Stored as the best just before the distance is measured, one second after the pole stands.
    for (int i = 0; i < 1500 && !handler->flagPole; ++i) Step();
    ASSERT_TRUE(handler->flagPole);
    const std::string path = save.services.activeScene;
    const int d = handler->GetFlightDistance();
    save.manager->SetLevelCurrentBestDistance(static_cast<float>(d), path, 0.5f);
    for (int i = 0; i < 1500 && !handler->crashSequenceFinished(); ++i) Step();
    ASSERT_TRUE(handler->crashSequenceFinished());
    ASSERT_EQ(handler->GetFlightDistance(), d);
    EXPECT_FALSE(handler->newRecord);
    EXPECT_FLOAT_EQ(save.manager->GetLevelCurrentBestDistance(path), static_cast<float>(d));
}

TEST_F(GameplayHandlerLevelTest, AnEngineLevelInsideItsTierOnlyAnnouncesItAndACrossingReplacesThePlane) {
    LevelGameplayTest::SaveGame save;
    handler->UnsubscribeFromEvents();
    handler->persistentDataManager = save.manager.get();
    handler->SubscribeToEvents();
    std::vector<Game::Managers::Upgrades::UpgradeType> announced;
    auto& signal = Halvorn::SignalHub::SignalHub::Get<Game::Signals::UpgradeWithoutSetupSignal>();
    auto id =
        signal.AddListener(nullptr, [&](Game::Managers::Upgrades::UpgradeType t) { announced.push_back(t); });
    const std::string path = save.services.activeScene;
    using Game::Managers::Upgrades::UpgradeType;

    save.manager->SetUpgradeLevel(UpgradeType::Engine, 1, path);
    EXPECT_FALSE(handler->tierSequenceRunning());
    EXPECT_EQ(handler->plane.get(), plane);
    save.manager->SetUpgradeLevel(UpgradeType::Income, 1, path);
    ASSERT_EQ(announced.size(), 1u) << "the income level starts nothing and announces nothing";
    EXPECT_EQ(announced[0], UpgradeType::Engine);

    handler->defaultPlaneTier = 1;  // the next level reaches the second tier
    save.manager->SetUpgradeLevel(UpgradeType::Engine, 2, path);
    EXPECT_TRUE(handler->tierSequenceRunning());
    EXPECT_EQ(announced.size(), 1u);
    // The show runs its full length (5.5 s) before the upgrade screen returns.
    Step(250);  // 5 s
    EXPECT_TRUE(handler->tierSequenceRunning());
    Step(50);
    EXPECT_FALSE(handler->tierSequenceRunning());
    signal.RemoveListener(id);
    EXPECT_EQ(handler->planeTier(), 1);
    EXPECT_EQ(GameObject::FindObjectsOfType<PlaneVehicle>(true).size(), 1u);
    EXPECT_NE(handler->plane.get(), nullptr);
}

}  // namespace
