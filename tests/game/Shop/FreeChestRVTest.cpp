// The shop's daily free chests: scene starts spend none, the day turns at local midnight taken or
// not, and a chest's coins are drawn against one flight's reward.

#include <gtest/gtest.h>

#include <memory>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Others/Others/FreeChestRV.h"
#include "Game/qmr/ChestTierDataConfig.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"

namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Others::Others::FreeChestRV;
using Tier = Game::qmr::ChestTierDataConfig;

// Each reward gets the same number twice, so a draw between the two has one outcome and the tests
// can compare exact amounts.
std::shared_ptr<Tier> MakeTier(float coins, float gems, float tickets) {
    auto tier = std::make_shared<Tier>();
    tier->rewardDatas = {{Tier::RewardType::Coins, coins, coins},
                         {Tier::RewardType::Gems, gems, gems},
                         {Tier::RewardType::PlaneTickets, tickets, tickets}};
    return tier;
}

// The fixture separates the save from the scene: the manager lives for the whole test, while
// SceneStart() replaces the chest object, so whatever survives a scene start must have come
// through the manager.
class FreeChestRVTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        ABConfigsHandler::Reset();
        ABConfigsHandler::freeRVShopConfig.enabled = true;
        // Tiers index chestTiers from 0. The second chest takes entry 1 (5 tickets), while 5 lies
        // past the three entries and falls back to the last one (8 tickets).
        ABConfigsHandler::freeRVShopConfig.secondChestTier = 1;
        ABConfigsHandler::freeRVShopConfig.thirdChestTier = 5;
        Engine::Debug::SetConsoleEnabled(false);
        // 23:00 local on the first day.
        services.utc = Engine::DateTime::FromCalendar(2024, 5, 1, 21, 0, 0, Engine::DateTimeKind::Utc);
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
    }
    void TearDown() override {
        // A test may end without a scene start, hence the null check. The chest goes while the
        // manager it points to is still alive.
        if (object != nullptr) Engine::Object::DestroyImmediate(object);
        ABConfigsHandler::Reset();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // A scene start with the shop in it.
    FreeChestRV* SceneStart() {
        if (object != nullptr) Engine::Object::DestroyImmediate(object);
        object = Engine::GameObject::Create("FreeChest");
        chest = object->AddComponent<FreeChestRV>();
        // The references are filled before the tick below, so the component's first frame already
        // finds its manager, tiers and reward source.
        chest->persistentDataManager = manager.get();
        chest->chestTiers = {MakeTier(1, 1, 3), MakeTier(2, 2, 5), MakeTier(3, 3, 8)};
        chest->flightReward = [] { return Engine::BigInteger(250); };
        Engine::FrameLoop::Tick(1.0 / 60.0);
        return chest;
    }
    int Taken() const { return manager->persistentData().RVsShopDailyCounter; }

    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    Engine::GameObject* object = nullptr;
    FreeChestRV* chest = nullptr;
};

TEST_F(FreeChestRVTest, SceneStartsOfAFreshSaveSpendNoChest) {
    // If a start counted as a watched video, three of them would use up the day and leave
    // adsToWatch at 0.
    for (int start = 0; start < 3; ++start) SceneStart();
    EXPECT_EQ(Taken(), 0);
    EXPECT_EQ(chest->adsToWatch, 3);
}

TEST_F(FreeChestRVTest, ChestsGrowThroughTheTiersAndTheirCoinsFollowTheFlightReward) {
    SceneStart();
    struct Expected {
        int coins, gems, tickets;
    };
    // The tier's coin number multiplies the flight reward of 250: 250 x 1, 250 x 2, 250 x 3. Gems
    // and tickets are paid as listed.
    for (Expected e : {Expected{250, 1, 3}, Expected{500, 2, 5}, Expected{750, 3, 8}}) {
        FreeChestRV::Chest c = chest->OnChestVideoWatched();
        EXPECT_EQ(c.coins, Engine::BigInteger(e.coins));
        EXPECT_EQ(c.gems, e.gems);
        EXPECT_EQ(c.tickets, e.tickets);
    }
    EXPECT_EQ(chest->adsToWatch, 0);
    // A tier beyond the list is the last one; a reward below minCoins is raised to it.
    chest->flightReward = [] { return Engine::BigInteger(10); };
    // The minimum applies after the tier's factor: 10 x 3 = 30 is raised to 100, whereas raising
    // the reward first would give 300.
    EXPECT_EQ(chest->OnChestVideoWatched().coins, Engine::BigInteger(100));
}

TEST_F(FreeChestRVTest, TheDayTurnsAtLocalMidnightEvenWhenChestsAreLeft) {
    SceneStart();
    chest->OnChestVideoWatched();
    EXPECT_EQ(chest->adsToWatch, 2);
    services.Advance(59 * 60);  // 23:59
    SceneStart();
    EXPECT_EQ(Taken(), 1);
    // In UTC this is still 22:01 on the first day, so only a day counted in local time brings the
    // counter back from 1 to 0.
    services.Advance(2 * 60);  // 00:01 the next day
    SceneStart();
    EXPECT_EQ(Taken(), 0);
    EXPECT_EQ(chest->adsToWatch, 3);
}

}  // namespace
