// The crash sequence on the first level: the best distance written before the celebration (and
// its sign where the camera sees it), the platform time-out restarting a running crash without
// leaving a second pole or pile behind, the limit on waiting for a plane that never comes to rest,
// the pilot's ejection and the heavier pilot's joints, and the upgrade screen a tier show hands
// back on a hangar replay.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../LevelGameplay/SaveFixture.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneCrashOnWaterBehavior.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/BestDistanceWall.h"
#include "Game/Objects/Others/FlagPole.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/qmr/CurrencyCatalog.h"
#include "GameplayLevelFixture.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshConformDeformer.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

using namespace GameplayTest;
using Game::Core::Config::ABConfigsHandler;

namespace {

class GameplayCrashTest : public GameplayHandlerLevelTest {
protected:
    void UseSave() {
        handler->persistentDataManager = save.manager.get();
        handler->currencyManager = &currency;
    }
    void CrashOffThePlatform() {
        ASSERT_TRUE(Launch());
        Step(100);
        Collision hit = HitOn(0);
        PlaneVehicle::onCollided.Invoke(hit);
    }
    Rigidbody* MainBody() { return handler->plane->GetPlaneModel()->mainRigidbody.get(); }
    static size_t Poles() {
        return GameObject::FindObjectsOfType<Game::Objects::Others::FlagPole>(true).size();
    }
    /// The payout's coins (the level's own pickups are coins too).
    static size_t PayoutCoins() {
        size_t n = 0;
        for (auto* coin : GameObject::FindObjectsOfType<Game::Objects::CurrencyObject>(true))
            n += coin->gameObject()->name() == "Coin";
        return n;
    }

    LevelGameplayTest::SaveGame save;
    OneCoinCurrencyManager currency;
};

// The best of the level before the flight against the flight's own distance d: only a longer
// flight is a record, and it is on disk while the celebration still plays.
TEST_F(GameplayCrashTest, ALongerFlightIsStoredBeforeItsCelebrationAndATieIsNoRecord) {
    const struct {
        int below;  // the stored best is d - below
        bool record;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.below);
        TearDown();
        SetUp();
        UseSave();
        CrashOffThePlatform();
        for (int i = 0; i < 1500 && !handler->flagPole; ++i) Step();
        ASSERT_TRUE(handler->flagPole);
        const std::string path = save.services.activeScene;
        const int d = handler->GetFlightDistance();
        ASSERT_GT(d, 1);
        save.manager->SetLevelCurrentBestDistance(static_cast<float>(d - c.below), path, 0.1f);
        for (int i = 0; i < 100 && !handler->newRecord; ++i) Step();
        EXPECT_EQ(handler->newRecord, c.record);
        auto* pole = handler->flagPole->GetComponent<Game::Objects::Others::FlagPole>();
        Transform* point = pole->newRecordLabelPoint.get();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->childCount(), c.record ? 1 : 0) << "the new-record sign hangs on a record only";
        if (c.record) {
            EXPECT_FALSE(handler->crashSequenceFinished()) << "the celebration is still on";
            EXPECT_FLOAT_EQ(save.Reload().GetLevelCurrentBestDistance(path), static_cast<float>(d));
            handler->persistentDataManager = save.manager.get();
            // The sign punches in to the distance label's scale, then shrinks away before the payout.
            Transform* sign = point->GetChild(0);
            Step(90);
            EXPECT_GT(sign->localScale().x, 0.5f);
            // ... where the camera that follows the pole sees it (a world sign, not one fitted to
            // the screen).
            auto* text = sign->GetComponentInChildren<Engine::UI::Text>(true);
            Engine::Camera* camera = Engine::Camera::main();
            ASSERT_NE(text, nullptr);
            ASSERT_NE(camera, nullptr);
            EXPECT_LT(text->transform()->lossyScale().x, 0.1f) << "metres, not screen pixels";
            const Vector3 seen = camera->WorldToScreenPoint(text->transform()->position());
            EXPECT_GT(seen.z, 0.0f);
            EXPECT_TRUE(camera->pixelRect().Contains(Vector2(seen.x, seen.y))) << seen.x << ", " << seen.y;
            // The wall moves to the new best bending onto the ground every frame, then fades back
            // to a fully shown material (its picture is what keeps it see-through).
            auto* wall = handler->bestDistanceWall.get();
            ASSERT_NE(wall, nullptr);
            Engine::Material* wallMaterial = wall->meshRenderer->material();
            bool bentWhileMoving = false;
            for (int i = 0; i < 1500 && !handler->crashSequenceFinished(); ++i) {
                Step();
                bentWhileMoving |= wall->meshConformDeformer->alwaysChanging();
            }
            EXPECT_NEAR(sign->localScale().x, 0.0f, 1e-3f);
            EXPECT_TRUE(bentWhileMoving);
            EXPECT_FALSE(wall->meshConformDeformer->alwaysChanging());
            EXPECT_FLOAT_EQ(wallMaterial->color.a, 1.0f);
            EXPECT_NE(wallMaterial->mainTexture, nullptr) << "the see-through look is in its picture";
        }
        for (int i = 0; i < 1500 && !handler->crashSequenceFinished(); ++i) Step();
        ASSERT_TRUE(handler->crashSequenceFinished());
        EXPECT_FLOAT_EQ(save.manager->GetLevelCurrentBestDistance(path), static_cast<float>(d));
    }
}

// The pole stands upright where it was planted (its Part plants it with no rotation), on the
// ground under the wreck, and its foot reaches under the ground all round it, so on the valley's
// slopes it neither floats over its downhill side nor stands lower than its 8 m.
TEST_F(GameplayCrashTest, ThePoleStandsUprightWithItsFootInTheGroundAllRound) {
    UseSave();
    CrashOffThePlatform();
    for (int i = 0; i < 600 && !handler->flagPole; ++i) Step();
    ASSERT_TRUE(handler->flagPole);
    Transform* pole = handler->flagPole->transform();
    EXPECT_LT(Quaternion::Angle(pole->rotation(), Quaternion::identity()), 1e-3f);
    auto groundAt = [](Vector3 p) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(p + Vector3(0, 200, 0), Vector3::down(), hit, Mathf::Infinity,
                                     Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
        return hit.point.y;
    };
    const Vector3 base = pole->position();
    EXPECT_NEAR(base.y, groundAt(base), 0.05f) << "planted on the ground";
    Transform* stick = pole->Find("Pole");
    ASSERT_NE(stick, nullptr);
    const Bounds drawn = stick->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(drawn.max().y - base.y, 8.0f, 0.05f);
    for (Vector3 side : {Vector3::right(), Vector3::left(), Vector3::forward(), Vector3::back()})
        EXPECT_LT(drawn.min().y, groundAt(base + side * (drawn.extents.x + 0.3f)) - 0.3f)
            << "buried under its side " << side.x << ", " << side.z;
}

// A plane that fell into the water while still on the platform crashed at once; the time-out
// 3 s after the launch starts the crash again, which leaves one pole and one pile, not two.
TEST_F(GameplayCrashTest, TheTimeOutRestartsACrashOnThePlatformWithOnePoleAndOnePile) {
    UseSave();
    FixedCollectibles pickups(40);  // something to spread: the fixture's economy pays nothing
    handler->collectibleManager = &pickups;
    save.manager->SetLevelCurrentBestDistance(100000.0f, save.services.activeScene, 1.0f);  // no record
    ASSERT_TRUE(Launch());
    MainBody()->SetIsKinematic(true);  // held on the deck
    Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneCrashOnWaterBehavior::
        onPlaneEnteredWater.Invoke(handler->plane.get());
    ASSERT_EQ(handler->crashSequenceStarts(), 1);
    for (int i = 0; i < 140 && !handler->crashSequenceFinished(); ++i) Step();
    ASSERT_TRUE(handler->crashSequenceFinished()) << "the first sequence ends within the 3 s";
    ASSERT_EQ(Poles(), 1u);
    ASSERT_EQ(PayoutCoins(), 1u);
    Step(160);  // past the time-out
    EXPECT_EQ(handler->crashSequenceStarts(), 2);
    for (int i = 0; i < 500 && !handler->crashSequenceFinished(); ++i) Step();
    ASSERT_TRUE(handler->crashSequenceFinished());
    EXPECT_EQ(Poles(), 1u);
    EXPECT_EQ(PayoutCoins(), 1u);
    EXPECT_EQ(handler->currencyObjectsReferenceList.size(), 1u);
}

// Resting on something that moves, a crashed plane never slows to 5 m/s: its pole comes after the
// wait's limit all the same, and the loop goes on to the panel.
TEST_F(GameplayCrashTest, APlaneThatNeverComesToRestGetsItsPoleAfterTheLimit) {
    UseSave();
    Engine::LogCapture log;
    CrashOffThePlatform();
    ASSERT_TRUE(handler->planeCrashed);
    Rigidbody* body = MainBody();
    body->SetUseGravity(false);
    body->transform()->SetPosition(body->position() + Vector3{0.0f, 300.0f, 0.0f});
    const int limitFrames = static_cast<int>(GameplayHandler::StopWaitLimitSeconds / 0.02f);
    for (int i = 0; i < limitFrames - 10; ++i) {
        body->SetVelocity({0.0f, 0.0f, 20.0f});
        Step();
    }
    EXPECT_FALSE(handler->flagPole) << "still moving, within the limit";
    for (int i = 0; i < 20; ++i) {
        body->SetVelocity({0.0f, 0.0f, 20.0f});
        Step();
    }
    EXPECT_TRUE(handler->flagPole);
    EXPECT_TRUE(log.Contains("did not come to rest"));
    for (int i = 0; i < 1500 && !handler->crashSequenceFinished(); ++i) {
        body->SetVelocity({0.0f, 0.0f, 20.0f});
        Step();
    }
    EXPECT_TRUE(handler->crashSequenceFinished());
}

// With a pilot aboard the distance label rides with the pilot; at the crash an ejecting pilot is
// free of the plane and the two collide again, and the pole stands where the pilot is. Without
// ejection the pilot stays strapped in and the layers stay apart.
TEST_F(GameplayCrashTest, AnEjectedPilotIsFreedCollidesWithThePlaneAgainAndGetsThePole) {
    const int planeLayer = Game::Features::PlaneFlight::Seams::Layers::PLANE();
    const int pilotLayer = Game::Features::PlaneFlight::Seams::Layers::CHARACTER();
    ASSERT_GE(planeLayer, 0);
    ASSERT_GE(pilotLayer, 0);
    for (bool ejection : {true, false}) {
        SCOPED_TRACE(ejection);
        TearDown();
        SetUp();
        UseSave();
        ABConfigsHandler::characterConfig.showCharacter = true;
        ABConfigsHandler::planeTestConfig.ejection = ejection;
        handler->OnEquipChanged(true);  // the plane again, with its pilot
        Step(3);
        ASSERT_TRUE(handler->characterRootM);
        ASSERT_TRUE(handler->characterTop);
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(planeLayer, pilotLayer));
        plane = handler->plane.get();
        CrashOffThePlatform();
        EXPECT_EQ(handler->distanceCounterLabel->followTarget.get(), handler->characterRootM.get());
        Step();
        EXPECT_NE(Physics::GetIgnoreLayerCollision(planeLayer, pilotLayer), ejection);
        for (int i = 0; i < 1500 && !handler->flagPole; ++i) Step();
        ASSERT_TRUE(handler->flagPole);
        if (ejection) {
            const Vector3 pole = handler->flagPole->transform()->position();
            const Vector3 pilot = handler->characterRootM->position();
            EXPECT_NEAR(pole.x, pilot.x, 1.0f);
            EXPECT_NEAR(pole.z, pilot.z + 5.0f, 1.0f) << "the ground ray starts 5 m ahead of the pilot";
        }
        Engine::PlayerPrefs::DeleteAll();
    }
}

// With the heavier-pilot option the ejected pilot's limbs weigh 30 kg and hang on joints that
// never break and are projected back within half a metre.
TEST_F(GameplayCrashTest, AHeavierEjectedPilotHangsOnUnbreakableProjectedJoints) {
    UseSave();
    ABConfigsHandler::characterConfig.showCharacter = true;
    ABConfigsHandler::planeTestConfig.ejection = true;
    ABConfigsHandler::characterMassAfterEjectionConfig.increaseMass = true;
    handler->OnEquipChanged(true);
    Step(3);
    ASSERT_TRUE(handler->characterRootM);
    plane = handler->plane.get();
    GameObject* pilot = handler->characterRootM->gameObject();
    const auto joints = pilot->GetComponentsInChildren<Engine::CharacterJoint>(false);
    ASSERT_FALSE(joints.empty());
    EXPECT_FALSE(joints[0]->enableProjection()) << "only once ejected";
    CrashOffThePlatform();
    Step();
    for (auto* body : pilot->GetComponentsInChildren<Rigidbody>(false)) EXPECT_FLOAT_EQ(body->mass(), 30.0f);
    for (auto* joint : pilot->GetComponentsInChildren<Engine::CharacterJoint>(false)) {
        EXPECT_TRUE(joint->enableProjection());
        EXPECT_FLOAT_EQ(joint->projectionDistance(), 0.5f);
        EXPECT_FLOAT_EQ(joint->projectionAngle(), 180.0f);
        EXPECT_FALSE(std::isfinite(joint->breakForce()));
        EXPECT_FALSE(std::isfinite(joint->breakTorque()));
    }
    // The limbs stay on the body through the crash.
    for (int i = 0; i < 200; ++i) {
        Step();
        for (auto* joint : pilot->GetComponentsInChildren<Engine::CharacterJoint>(false)) {
            Rigidbody* to = joint->connectedBody();
            if (to == nullptr) continue;
            const Vector3 a = joint->transform()->TransformPoint(joint->anchor());
            const Vector3 b = to->transform()->TransformPoint(joint->connectedAnchor());
            ASSERT_LE(Vector3::Distance(a, b), 0.5f + 1e-2f) << joint->gameObject()->name() << " at " << i;
        }
    }
    Engine::PlayerPrefs::DeleteAll();
}

// A tier show ends on the upgrade screen; on a hangar replay that screen has no upgrade panel, as
// the set-up left it.
TEST_F(GameplayCrashTest, ATierShowOnAHangarReplayLeavesTheUpgradePanelClosed) {
    using Game::Managers::Upgrades::UpgradeType;
    const struct {
        bool replay;
        int tier;
        bool panelOpen;
    } cases[] = {{true, 1, false}, {false, 2, true}};
    handler->UnsubscribeFromEvents();
    UseSave();
    handler->SubscribeToEvents();
    int level = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replay);
        save.manager->SetReplayingLevelFromHangar(c.replay);
        handler->defaultPlaneTier = c.tier;
        save.manager->SetUpgradeLevel(UpgradeType::Engine, ++level, save.services.activeScene);
        ASSERT_TRUE(handler->tierSequenceRunning());
        for (int i = 0; i < 400 && handler->tierSequenceRunning(); ++i) Step();
        ASSERT_FALSE(handler->tierSequenceRunning());
        EXPECT_EQ(handler->upgradesPanel->isOpen(), c.panelOpen);
        EXPECT_TRUE(handler->tapToFlyButton->gameObject()->activeInHierarchy());
    }
}

// After the crash the label under the pole shows the flight's coins behind the coin outline's
// inline icon, as the catalogue numbers it (icon 0 without a catalogue).
TEST_F(GameplayCrashTest, TheCrashLabelShowsTheCoinIconOfTheCatalogueAndTheShortAmount) {
    using Catalog = Game::qmr::CurrencyCatalog;
    const struct {
        int coinIcon;  // -1: no catalogue
        const char* text;
    } cases[] = {{-1, "<sprite=0> 1500"}, {7, "<sprite=7> 1500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coinIcon);
        TearDown();
        SetUp();
        UseSave();
        save.manager->SetLevelCurrentBestDistance(100000.0f, save.services.activeScene, 1.0f);  // no record
        FixedCollectibles pickups(1500);
        handler->collectibleManager = &pickups;
        Catalog catalog;
        catalog.entries = {{Catalog::CurrencyType::Gems1, 3, nullptr},
                           {Catalog::CurrencyType::CoinsOutline, c.coinIcon, nullptr}};
        catalog.RebuildIndex(false);
        handler->currencyCatalog = c.coinIcon < 0 ? nullptr : &catalog;
        CrashOffThePlatform();
        for (int i = 0; i < 2000 && !handler->crashSequenceFinished(); ++i) Step();
        ASSERT_TRUE(handler->crashSequenceFinished());
        ASSERT_EQ(handler->crashPayout, Engine::BigInteger(1500)) << "the fixture's economy pays nothing";
        auto* text = handler->distanceCounterLabel->text.get();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), c.text);
        const Engine::UI::SpriteAsset* sprites = text->spriteAsset().get();
        ASSERT_NE(sprites, nullptr) << "the coin icon has a picture to draw";
        EXPECT_GT(static_cast<int>(sprites->sprites.size()), 0);
        // Under the panel the label would peek out beside its ribbon; the payout shows it again.
        ASSERT_NE(handler->afterCrashPanel.get(), nullptr);
        ASSERT_TRUE(handler->afterCrashPanel->isShown());
        EXPECT_FALSE(text->gameObject()->activeSelf()) << "hidden while the panel is up";
        handler->OnDoubleCoinsReward();
        for (int i = 0; i < 60 && !text->gameObject()->activeSelf(); ++i) Step();
        EXPECT_TRUE(text->gameObject()->activeSelf()) << "shown again for the payout";
    }
}

}  // namespace
