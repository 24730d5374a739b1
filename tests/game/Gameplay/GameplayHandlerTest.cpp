// The gameplay handler on the first level (built as the game builds it, without the services'
// container): the flight distance, the payout's gate rule, the level-complete rule, and the crash
// triggers and their guards during a real launch.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../Content/ContentFixture.h"
#include "../LevelGameplay/SaveFixture.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneCrashOnWaterBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneSeaPlaneBehavior.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Others/Others/SafeLimits.h"
#include "Game/Signals/CollectRewardsSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/qmr/LuckydropCanvas.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/Button.h"

using namespace Engine;
using namespace ContentTest;
using Game::Features::PlaneFlight::PlaneVehicle;
using Game::Handlers::GameplayHandler;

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

class GameplayHandlerLevelTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        ASSERT_EQ(Game::Content::Planes::PlaneTemplates::RegisterAll(), 7);
        Game::Core::Config::ABConfigsHandler::Reset();
        level = LoadLevel("Level_1");
        ASSERT_NE(level, nullptr);
        Step(2);
        handler = level->gameplayHandler.get();
        ASSERT_NE(handler, nullptr);
        plane = handler->plane.get();
        ASSERT_NE(plane, nullptr);
    }
    void TearDown() override {
        Game::Core::Config::ABConfigsHandler::Reset();
        ContentFixture::TearDown();
    }
    /// Pulls the slingshot fully and lets the plane go; true once it is launched.
    bool Launch() {
        if (!level->planeDragHandler->TryAutoLaunchFromPull(1.0f)) return false;
        for (int i = 0; i < 200 && !handler->launched(); ++i) Step();
        return handler->launched();
    }
    Collision HitOn(int layer) {
        GameObject* other = GameObject::Create("Obstacle");
        other->SetLayer(layer);
        Collision c;
        c.gameObject = other;
        c.transform = other->transform();
        return c;
    }

    Game::Content::Levels::LevelSceneReferences* level = nullptr;
    GameplayHandler* handler = nullptr;
    PlaneVehicle* plane = nullptr;
};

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

// Panels elsewhere only announce what they grant; the handler pays it, the premium part in
// skipits on the desktop.
TEST_F(GameplayHandlerLevelTest, RewardsRaisedByOtherPanelsArePaidByTheHandler) {
    LevelGameplayTest::SaveGame save;
    handler->persistentDataManager = save.manager.get();
    const Engine::BigInteger coins = save.manager->GetCoinsAmount();
    const Engine::BigInteger skipits = save.manager->SkipitsAmount();

    Game::qmr::LuckydropCanvas::onClaimLuckydropReward.Invoke(250);
    EXPECT_EQ(save.manager->GetCoinsAmount(), coins + 250);

    using Game::Data::InventoryType;
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::CollectRewardsSignal>().Dispatch(
        std::vector<Game::Data::RewardData>{{InventoryType::Coins, 100},
                                            {InventoryType::Gems, 2},
                                            {InventoryType::SkipIts, 3},
                                            {InventoryType::None, 40}});
    EXPECT_EQ(save.manager->GetCoinsAmount(), coins + 350);
    EXPECT_EQ(save.manager->SkipitsAmount(), skipits + 5);
    // Paid with a save: the next start reads the same wallet.
    EXPECT_EQ(save.Reload().GetCoinsAmount(), coins + 350);
}

}  // namespace
