// Coin pickups, speed rings, spawn areas, the spawner's coin choice and the path generator.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "Game/Content/Pickups/PickupTemplates.h"
#include "Game/Managers/FxManager/FxObjectPool.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/Objects/Others/CurrencyCollectible.h"
#include "Game/Objects/Others/CurrencyCollectibleSpawner.h"
#include "Game/Objects/Others/CurrencySpawnArea.h"
#include "Game/Objects/Others/PathCurrencyGenerator.h"
#include "Game/Objects/Others/RingCollectible.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "SaveFixture.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Random.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/UI/Button.h"
#include "game/PlaneFlight/FlightFixture.h"

namespace {

using Engine::BigInteger;
using Engine::GameObject;
using Engine::Vector3;
using Game::Content::Pickups::PickupTemplates;
using Game::Content::Planes::PlaneParts;
using Game::Content::Planes::PlaneTemplateBuilder;
using Game::Content::Planes::PlaneTemplateSettings;
using Game::Objects::Others::CurrencyCollectible;
using Game::Objects::Others::CurrencyCollectibleSpawner;
using Game::Objects::Others::CurrencySpawnArea;
using Game::Objects::Others::PathCurrencyGenerator;
using Game::Objects::Others::RingCollectible;
using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;

// Keeps each reported transaction in call order, so a test can check how many were sent as well as
// the item, amount and placement of each.
struct RecordingAnalytics : Game::Objects::Others::Seams::IItemTransactionReporter {
    std::vector<std::tuple<GameItemType, double, PlacementType>> records;
    void OnItemTransaction(GameItemType item, double amount, PlacementType placement) override {
        records.emplace_back(item, amount, placement);
    }
};

// gtest builds a new fixture for each test, so the save folder and the analytics records start
// fresh. The templates and the pickup events are static and carry over from test to test, which is
// why SetUp registers the templates and TearDown clears both.
class PickupsTest : public FlightTest::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        PickupTemplates::RegisterAll();
    }
    void TearDown() override {
        // Assigning an empty event drops whatever is still subscribed, so no handler that captured
        // a finished test's locals can run in the next one.
        CurrencyCollectible::onCollected = {};
        RingCollectible::onCollected = {};
        Game::UI::Buttons::UseRocketButton::UseRocketButton::onPressed = {};
        Engine::Templates::Clear();
        FlightFixture::TearDown();
    }
    // Gravity goes to zero before the plane is built, so the plane stays where it is put and keeps
    // overlapping a pickup at the same point. The step in here already counts: a pickup made
    // beforehand can be touched before the caller's own steps begin.
    PlaneParts Hovering(Vector3 at) {
        Engine::Physics::SetGravity(Vector3::zero());
        PlaneParts plane = PlaneTemplateBuilder::Build(PlaneTemplateSettings{});
        plane.root->transform()->SetPosition(at);
        Step();
        return plane;
    }
    // Instantiates the registered template, so it works only after RegisterAll. The amount is
    // passed as text and replaces the one the template brought.
    static CurrencyCollectible* Coin(Vector3 at, const char* value) {
        GameObject* go =
            Engine::Templates::Instantiate(PickupTemplates::kCoinPickup, at, Engine::Quaternion::identity());
        auto* pickup = go->GetComponent<CurrencyCollectible>();
        pickup->currencyObject->SetValue(value);
        return pickup;
    }
    // The size is the full extent, not half of it: a centre at y -1 with a height of 2 puts the
    // top face at 0.
    static GameObject* Box(Vector3 centre, Vector3 size) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(centre);
        go->AddComponent<Engine::BoxCollider>(Vector3::zero(), size);
        return go;
    }
    LevelGameplayTest::SaveGame save;
    RecordingAnalytics analytics;
};

TEST_F(PickupsTest, ACoinGoesToTheWalletSavedAndReportedOnce) {
    auto& data = *save.manager;
    BigInteger before = data.GetCoinsAmount();
    int changes = 0;
    auto token =
        data.OnCoinsAmountChanged.Subscribe([&](const BigInteger&, const BigInteger&) { ++changes; });
    int collected = 0;
    auto c = CurrencyCollectible::onCollected.Subscribe([&] { ++collected; });
    CurrencyCollectible* coin = Coin({0, 10, 0}, "1500");
    // Both targets are set before the plane exists, because the coin pays out during the steps
    // that follow the touch.
    coin->persistentDataManager = &data;
    coin->myAnalyticsManager = &analytics;
    // A taken coin is destroyed, so the raw pointer must not be used after the steps. The Ref
    // turns false instead, which is how the test sees that the coin has gone.
    Engine::Ref<CurrencyCollectible> ref(coin);

    PlaneParts plane = Hovering({0, 10, 0});
    Step(3);  // several parts of the plane are inside the coin at once
    EXPECT_FALSE(ref);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(changes, 1);
    // Only the difference from the earlier balance is compared, so the amount a new save starts
    // with does not matter.
    EXPECT_EQ((data.GetCoinsAmount() - before).ToString(), "1500");
    ASSERT_EQ(analytics.records.size(), 1u);
    EXPECT_EQ(analytics.records[0], std::make_tuple(GameItemType::Coin, 1500.0, PlacementType::Collectible));
    // The fresh manager reads the folder, not memory, so 1500 here proves the coin was written
    // without an explicit save call. The balance in before is a copy and survives the swap of
    // managers.
    EXPECT_EQ((save.Reload().GetCoinsAmount() - before).ToString(), "1500") << "saved at once";
}

TEST_F(PickupsTest, ATakenCoinsBurstIsAPooledCopyThatGoesBackOncePlayedOut) {
    // Taking a coin in flight must build nothing: the bursts wait, made while the level loads.
    Coin({0, 10, 0}, "5");
    Step();
    // Counts the pooled bursts by their active flag: inactive ones wait, active ones play. A
    // missing container gives -1 rather than 0, otherwise the check for no playing bursts would
    // pass with no pool at all.
    auto bursts = [](bool active) {
        int n = 0;
        GameObject* container = Game::Managers::FxManager::FxObjectPool::poolContainer();
        if (container == nullptr) return -1;
        for (auto& child : container->children())
            if (child->name() == "CoinBurst" && child->activeSelf() == active) ++n;
        return n;
    };
    const int ahead = Game::Objects::Others::kCoinBurstsAhead;
    EXPECT_EQ(bursts(false), ahead);
    EXPECT_EQ(bursts(true), 0);

    PlaneParts plane = Hovering({0, 10, 0});
    Step(3);
    EXPECT_EQ(bursts(true), 1);
    // The playing burst came out of the waiting ones: one fewer waits, and the total is unchanged.
    // A burst built on the spot would have left the waiting count at its full number.
    EXPECT_EQ(bursts(false), ahead - 1);
    for (auto& child : Game::Managers::FxManager::FxObjectPool::poolContainer()->children()) {
        // Waiting copies may lie anywhere, so only the playing one has to be at the coin's
        // position.
        if (child->activeSelf()) {
            EXPECT_LT(Vector3::Distance(child->transform()->position(), {0, 10, 0}), 0.01f);
        }
    }

    // Turns seconds into steps of 0.02 s; an effect of 1 s would be 50 steps. The cast drops any
    // part step, and the 5 extra steps make up for it and leave time for the return to the pool.
    Step(static_cast<int>(Game::Objects::Others::kParticleEffectSeconds / 0.02f) + 5);
    EXPECT_EQ(bursts(true), 0);
    EXPECT_EQ(bursts(false), ahead);
    // The next coins find their bursts ready.
    Coin({0, 10, 50}, "5");
    Step();
    // The pool is topped up to a fixed number, not by that number per coin, so a second coin with
    // all bursts back in place adds none.
    EXPECT_EQ(bursts(false), ahead);
}

TEST_F(PickupsTest, TwoCoinsTouchedInOneStepAreBothCollected) {
    auto& data = *save.manager;
    BigInteger before = data.GetCoinsAmount();
    // The coins sit 1.5 m to either side of the plane's centre, so it reaches both at once. The
    // guard that makes a coin pay once has to belong to each coin: a shared one would give 7
    // instead of 14.
    for (float x : {-1.5f, 1.5f}) {
        CurrencyCollectible* coin = Coin({x, 10, 0}, "7");
        coin->persistentDataManager = &data;
    }
    PlaneParts plane = Hovering({0, 10, 0});
    Step(3);
    EXPECT_EQ((data.GetCoinsAmount() - before).ToString(), "14");
}

TEST_F(PickupsTest, ARingFiresOneBoostAndGoes) {
    int boosts = 0, rings = 0;
    // A ring raises the same event as the rocket button, so the handler looks at the sender: a
    // button attached to no object can only be the ring's.
    auto a = Game::UI::Buttons::UseRocketButton::UseRocketButton::onPressed.Subscribe([&](auto* button) {
        EXPECT_EQ(button->gameObject(), nullptr) << "the ring's own button, not the HUD's";
        ++boosts;
    });
    auto b = RingCollectible::onCollected.Subscribe([&] { ++rings; });
    GameObject* go = Engine::Templates::Instantiate(PickupTemplates::kRingPickup, Vector3{0, 10, 0},
                                                    Engine::Quaternion::identity());
    Engine::Ref<GameObject> ref(go);
    PlaneParts plane = Hovering({0, 10, 0});
    Step(3);
    EXPECT_EQ(boosts, 1);
    EXPECT_EQ(rings, 1);
    // The ring is marked as taken at the touch but lives on while its pop plays, so go is still
    // valid here, 3 steps after the plane settled.
    EXPECT_TRUE(go->GetComponent<RingCollectible>()->taken());
    // 30 steps of 0.02 s make 0.6 s, twice the length of the pop.
    Step(30);  // the pop takes 0.3 s
    EXPECT_FALSE(ref);
}

TEST_F(PickupsTest, AnUnknownCoinTemplateIsLoggedAndTheCoinKept) {
    Engine::LogCapture log;
    CurrencyCollectible* coin = Coin({0, 10, 0}, "3");
    // No template of this name is registered. Setup has to log the name and leave the coin as it
    // was, so the 3 set above survives.
    coin->Setup(Engine::Template("NoSuchCoin"));
    EXPECT_TRUE(log.Contains("NoSuchCoin"));
    EXPECT_EQ(coin->Value().ToString(), "3");
    // A failed Setup must not block a later one: the registered visual is accepted and brings its
    // own amount, so 5 replaces 3.
    coin->Setup(Engine::Templates::Get(PickupTemplates::kCoinVisual));
    Step();
    EXPECT_EQ(coin->Value().ToString(), "5");
}

TEST_F(PickupsTest, AnUnknownRingTemplateIsLoggedAndTheRingStillBoostsOnce) {
    Engine::LogCapture log;
    int boosts = 0;
    auto a =
        Game::UI::Buttons::UseRocketButton::UseRocketButton::onPressed.Subscribe([&](auto*) { ++boosts; });
    GameObject* go = Engine::Templates::Instantiate(PickupTemplates::kRingPickup, Vector3{0, 10, 0},
                                                    Engine::Quaternion::identity());
    // The failed call comes before the plane, so the boost below shows that the ring's trigger and
    // its once-only rule do not depend on the visual.
    go->GetComponent<RingCollectible>()->Setup(Engine::Template("NoSuchRing"));
    EXPECT_TRUE(log.Contains("NoSuchRing"));
    PlaneParts plane = Hovering({0, 10, 0});
    Step(3);
    EXPECT_EQ(boosts, 1);
}

TEST_F(PickupsTest, AFlooredAreaDropsOneLayerOfPointsToTheGroundPlusSix) {
    Box({0, -1, 0}, {100, 2, 100});  // ground top at 0
    GameObject* go = GameObject::Create("Area");
    go->transform()->SetPosition({0, 30, 0});
    go->SetLayer(2);
    auto* box = go->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3{10, 10, 10});
    box->SetIsTrigger(true);
    auto* area = go->AddComponent<CurrencySpawnArea>();
    area->spawnFloored = true;
    // Points start at one face and run to the other: -5, 0 and 5 on a side of 10 m, so 3 per axis.
    // A full grid would hold 27 points; flooring keeps one layer of 9.
    area->minDistanceBetweenCurrencyCollectibles = 5.0f;
    area->meshTrigger = box;
    std::vector<Vector3> points = area->FindCandidates();
    EXPECT_EQ(points.size(), 9u);  // 3 x 3 on the top layer only
    // The height comes from the ground at 0 plus 6. The area's own span, y 25 to 35, has no part
    // in it.
    for (Vector3 p : points) EXPECT_NEAR(p.y, 6.0f, 0.05f);
}

TEST_F(PickupsTest, ARandomAreaMakesNoMoreGroupsThanItHasFreePoints) {
    // A fixed seed makes the random choice of points the same on every run.
    Engine::Random::InitState(7);
    GameObject* go = GameObject::Create("Area");
    go->transform()->SetPosition({0, 30, 0});
    go->SetLayer(2);
    auto* box = go->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3{20, 1, 1});
    box->SetIsTrigger(true);
    auto* area = go->AddComponent<CurrencySpawnArea>();
    area->spawnRandomly = true;
    area->spawnAmount = 3;
    // The next point along x would be 14, past the end at 10, and the sides of 1 m hold one point
    // each. That leaves 2 points for the 3 groups asked for, so Fill has to stop at 2.
    area->minDistanceBetweenCurrencyCollectibles = 12.0f;  // x = -10 and 2: two points
    area->currencyCollectiblesGroupTemplate = Engine::Templates::Get(PickupTemplates::kCoinGroupLine);
    area->meshTrigger = box;
    EXPECT_EQ(area->Fill(), 2);
    // Filling switches the area's trigger off, so the box no longer takes part in contacts.
    EXPECT_FALSE(box->enabled());
}

TEST_F(PickupsTest, AHugeAreaIsCappedAndAMissingGroupTemplateLogged) {
    Engine::LogCapture log;
    GameObject* go = GameObject::Create("Area");
    go->transform()->SetPosition({0, 5000, 0});
    go->SetLayer(2);
    auto* box = go->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3{1000, 1000, 1000});
    box->SetIsTrigger(true);
    auto* area = go->AddComponent<CurrencySpawnArea>();
    area->minDistanceBetweenCurrencyCollectibles = 0.0f;  // read as 1 m: a billion points
    area->meshTrigger = box;
    // The cap has to stop the search itself; building the whole grid first and trimming it would
    // take the memory of a billion points.
    EXPECT_EQ(area->FindCandidates().size(), static_cast<size_t>(CurrencySpawnArea::kMaxCandidates));
    // No group template was assigned, so Fill makes nothing despite the many candidates, and says
    // why in the log.
    EXPECT_EQ(area->Fill(), 0);
    EXPECT_TRUE(log.Contains("no coin group template"));
}

TEST_F(PickupsTest, TheSpawnersCoinHasAsManyDigitsAsTheAverageUpgradePrice) {
    // The index is the digit count of the average price minus one, plus the offset, held within 0
    // to 5 for 6 templates. A total of 22500 averages to four digits, so index 3; offset -5 gives
    // -2, raised to 0, and offset 9 gives 12, cut to 5. A total of 5000 also has a four-digit
    // average, and offset 1 makes it 4. A total of 0 gives the first coin.
    struct Case {
        long long total;
        int offset;
        int index;
    } cases[] = {{22500, 0, 3}, {22500, -5, 0}, {0, 0, 0}, {22500, 9, 5}, {4, 0, 0}, {5000, 1, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(CurrencyCollectibleSpawner::CoinTemplateIndex(BigInteger(c.total), c.offset, 6), c.index)
            << c.total << " offset " << c.offset;
}

TEST_F(PickupsTest, ThePathGeneratorStartsOverWhenThePlaneFliesAgainAndKeepsFewGroups) {
    PlaneParts plane = Hovering({0, 10, 0});
    GameObject* go = GameObject::Create("PathCurrencyGenerator");
    auto* generator = go->AddComponent<PathCurrencyGenerator>();
    generator->currencyCollectiblesGroupTemplates = {Engine::Templates::Get(PickupTemplates::kCoinGroupWall)};
    using Mode = Game::Features::PlaneFlight::PlaneVehicle::PhysicsMode;
    plane.vehicle->SetPhysicsMode(Mode::Flying);
    Step(200);  // 4 s
    // The crash falls 4 s into the wait. Had that time been kept, the next 200 steps would bring
    // it to 8 s and a group would already be there.
    plane.vehicle->SetPhysicsMode(Mode::Crashed);
    plane.vehicle->SetPhysicsMode(Mode::Flying);
    Step(200);
    EXPECT_EQ(generator->liveGroups(), 0u) << "the wait restarted from zero";
    // 260 steps since the second take-off are 5.2 s, so the first group is due between 4 s and 5.2
    // s of unbroken flight.
    Step(60);
    EXPECT_EQ(generator->liveGroups(), 1u);
    plane.mainBody->SetVelocity({0, 0, 30});
    // Calling the generator directly passes over the wait. With the group already there, 21 have
    // been asked for, and the number alive must still end at the limit.
    for (int i = 0; i < 20; ++i) generator->GenerateCurrencyCollectibleGroup(*plane.vehicle);
    Step();
    EXPECT_EQ(generator->liveGroups(), PathCurrencyGenerator::kMaxLiveGroups);
}

TEST_F(PickupsTest, WaitingPickupsCostNothingPerFrame) {
    Step();
    // The counts are taken after a step and compared with themselves later, so callbacks the
    // fixture itself registered do not disturb the result.
    int update = Engine::FrameLoop::updateCount(), fixed = Engine::FrameLoop::fixedUpdateCount(),
        late = Engine::FrameLoop::lateUpdateCount();
    for (int i = 0; i < 50; ++i) Coin({static_cast<float>(i) * 10.0f, 10, 0}, "5");
    for (int i = 0; i < 10; ++i)
        Engine::Templates::Instantiate(PickupTemplates::kRingPickup, Vector3{0, 10, 100.0f + i * 20.0f},
                                       Engine::Quaternion::identity());
    for (int i = 0; i < 5; ++i)
        Engine::Templates::Instantiate(PickupTemplates::kCollectibleItem, Vector3{0, 10, 400.0f + i * 20.0f},
                                       Engine::Quaternion::identity());
    // The steps give the 65 new pickups time to start, so one that registered a per-frame callback
    // late would still show in the counts.
    Step(3);
    EXPECT_EQ(Engine::FrameLoop::updateCount(), update);
    EXPECT_EQ(Engine::FrameLoop::fixedUpdateCount(), fixed);
    EXPECT_EQ(Engine::FrameLoop::lateUpdateCount(), late);
}

}  // namespace
