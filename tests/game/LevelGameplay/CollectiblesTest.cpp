// Collectibles: which groups show, persistent picks, the coins of a flight and what is saved.

#include <gtest/gtest.h>

#include <memory>

#include "../../game/Support/FakeRemoteConfigs.h"
#include "FakeScenes.h"
#include "Game/Content/Pickups/PickupTemplates.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/Collectibles/CollectibleItem.h"
#include "Game/Features/Collectibles/CollectibleItemGroup.h"
#include "Game/Features/Collectibles/CollectibleManager.h"
#include "Game/Features/Collectibles/CollectiblesLevelData.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "SaveFixture.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Templates.h"
#include "engine/Tweening/TweenManager.h"
#include "game/PlaneFlight/FlightFixture.h"

namespace {

using Engine::BigInteger;
using Engine::GameObject;
using Engine::Vector3;
using Game::Content::Pickups::PickupTemplates;
using Game::Core::Config::ABConfigsHandler;
using Game::Features::Collectibles::CollectibleItem;
using Game::Features::Collectibles::CollectibleItemGroup;
using Game::Features::Collectibles::CollectibleItemGroupIdEnum;
using Game::Features::Collectibles::CollectibleManager;
using Game::Features::Collectibles::CollectiblePickInfo;
using Game::Features::Collectibles::CollectibleRewardType;

class CollectiblesTest : public FlightTest::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        // The tween manager is shared by the whole program, so it is reset before and after a test
        // to keep one test's tweens out of the next.
        Engine::Tweening::TweenManager::ResetInstance();
        // Group instantiates its items from a registered template, so registration has to come
        // first. TearDown clears the templates again.
        PickupTemplates::RegisterAll();
        // This config is static and some tests overwrite it, so it is put back to enabled with
        // groups 1 and 2 for each test.
        ABConfigsHandler::CollectiblesConfig = {true, {1, 2}};
        manager.scenesManager = &scenes;
        manager.persistentDataManager = save.manager.get();
        manager.remoteConfigsManager = &configs;
        manager.formulaCalculator = &calculator;
    }
    void TearDown() override {
        // The manager goes first, while the scene objects, the save and the configs it points to
        // still exist.
        manager.Dispose();
        Engine::Tweening::TweenManager::ResetInstance();
        Engine::Templates::Clear();
        FlightFixture::TearDown();
    }
    // Builds a group whose items carry the given ids in order, so items[i] has the i-th id. The
    // step in x is added before use: the items stand at x 20, 40, 60 and so on, at height 10, far
    // enough apart for a plane to meet one of them alone.
    CollectibleItemGroup* Group(int id, bool persistent, int reward, std::initializer_list<int> ids) {
        GameObject* go = GameObject::Create("Group");
        auto* group = go->AddComponent<CollectibleItemGroup>();
        group->id = static_cast<CollectibleItemGroupIdEnum>(id);
        group->isPersistent = persistent;
        group->rewardAmount = reward;
        float x = 0.0f;
        for (int itemId : ids) {
            GameObject* item =
                Engine::Templates::Instantiate(PickupTemplates::kCollectibleItem, Vector3{x += 20.0f, 10, 0},
                                               Engine::Quaternion::identity(), go->transform());
            auto* c = item->GetComponent<CollectibleItem>();
            c->Id = itemId;
            group->items.emplace_back(c);
        }
        return group;
    }
    /// Starts the manager and runs a level's set-up to its end.
    void SetUpLevel() {
        // Several tests call this again to begin another flight with changed configs or formulas,
        // and the coin total must then start again from zero.
        manager.Initialize();
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
        // Groups are shown only after a delay, so the clock has to run past it. The cast drops any
        // fraction of a step and five spare steps cover that: a delay of 1 second would give about
        // 55 steps.
        Step(static_cast<int>(CollectibleManager::kSetupDelaySeconds / 0.02f) + 5);
    }
    static bool Shown(CollectibleItemGroup* group, size_t i) {
        // This looks at the whole parent chain, so an item also counts as hidden when its group is
        // switched off.
        return group->items[i]->gameObject()->activeInHierarchy();
    }
    // Makes the report of a pick by hand, so the paying and saving rules can be tested without
    // flying a plane into an item.
    static CollectiblePickInfo Pick(int group, int id, int amount,
                                    CollectibleRewardType type = CollectibleRewardType::Coin) {
        CollectiblePickInfo info;
        info.Id = id;
        info.GroupId = static_cast<CollectibleItemGroupIdEnum>(group);
        info.RewardType = type;
        info.RewardAmount = BigInteger(amount);
        return info;
    }
    const auto& SavedIds(int group) {
        auto& level = save.manager->GetLevelCollectiblesData("Scenes/Level_1");
        for (const auto& g : level.Groups)
            if (g.Id == static_cast<CollectibleItemGroupIdEnum>(group)) return g.CollectedItemIds;
        // The function returns a reference, so a group with no saved entry needs an empty list
        // that outlives the call.
        static const std::vector<int32_t> none;
        return none;
    }

    LevelGameplayTest::SaveGame save;
    LevelGameplayTest::FakeScenes scenes;
    FakeRemoteConfigs configs;
    Game::Utils::Formulas::FormulaCalculator calculator;
    CollectibleManager manager;
};

TEST_F(CollectiblesTest, OnlyTheLiveGroupsShowAndNothingBeforeTheSetUp) {
    ABConfigsHandler::CollectiblesConfig = {true, {1}};
    CollectibleItemGroup* one = Group(1, false, 1, {1, 2});
    CollectibleItemGroup* two = Group(2, false, 1, {1});
    Step();
    EXPECT_FALSE(Shown(one, 0)) << "hidden until the set-up";
    SetUpLevel();
    EXPECT_TRUE(Shown(one, 0));
    EXPECT_TRUE(Shown(one, 1));
    EXPECT_FALSE(two->gameObject()->activeSelf());

    // The main switch wins over the list: group 1 is still named as live, but must hide once
    // collectibles are turned off.
    ABConfigsHandler::CollectiblesConfig = {false, {1, 2}};
    SetUpLevel();
    EXPECT_FALSE(one->gameObject()->activeSelf());
    EXPECT_EQ(manager.CollectedCoinAmount(), BigInteger(0));
}

TEST_F(CollectiblesTest, APersistentGroupKeepsItsSavedPicksHidden) {
    // The save is filled before the level is set up, because that is when the picks are applied.
    // Id 2 belongs to the second item, so only index 1 stays hidden.
    save.manager->GetLevelCollectiblesData("Scenes/Level_1")
        .Groups.push_back({CollectibleItemGroupIdEnum::Group1, {2}});
    CollectibleItemGroup* group = Group(1, true, 25, {1, 2, 3});
    Step();
    SetUpLevel();
    EXPECT_TRUE(Shown(group, 0));
    EXPECT_FALSE(Shown(group, 1));
    EXPECT_TRUE(Shown(group, 2));
}

TEST_F(CollectiblesTest, PicksAddTheGroupsAmountOrTheFormulasValue) {
    SetUpLevel();
    // With no formula set, the amount in the pick is paid: 3 x 25 = 75.
    for (int id : {1, 2, 3}) manager.OnCollectiblesItemCollected(Pick(1, id, 25));
    EXPECT_EQ(manager.CollectedCoinAmount(), BigInteger(75));

    // A formula replaces the group's own amount, so picks worth 25 and 7 pay 30 each and give 60.
    // A total of 135 would mean that the last flight's 75 was carried over.
    configs.economy->CollectibleCoinFormula = "30";
    SetUpLevel();
    manager.OnCollectiblesItemCollected(Pick(1, 1, 25));
    manager.OnCollectiblesItemCollected(Pick(2, 1, 7));
    EXPECT_EQ(manager.CollectedCoinAmount(), BigInteger(60));

    configs.economy->CollectibleCoinFormula = "5000000000 * 2";  // far past 32 bits
    SetUpLevel();
    manager.OnCollectiblesItemCollected(Pick(1, 1, 25));
    EXPECT_EQ(manager.CollectedCoinAmount().ToString(), "10000000000");
}

TEST_F(CollectiblesTest, TheSetUpSignalClearsTheLastFlightsCoinsAtOnce) {
    SetUpLevel();
    manager.OnCollectiblesItemCollected(Pick(1, 1, 40));
    ASSERT_EQ(manager.CollectedCoinAmount(), BigInteger(40));
    // No step follows the signal, so the coins have to be cleared by the signal itself and not
    // after the set-up delay.
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
    EXPECT_EQ(manager.CollectedCoinAmount(), BigInteger(0));
}

TEST_F(CollectiblesTest, AnIdIsSavedOnceAndAStrangeRewardIsLoggedNotThrown) {
    Engine::LogCapture log;
    SetUpLevel();
    manager.OnCollectiblesItemCollected(Pick(2, 4, 5));
    // The same id pays again but is stored once: the coins reach 5 + 5 = 10 while the saved list
    // still holds a single 4.
    manager.OnCollectiblesItemCollected(Pick(2, 4, 5));  // a non-persistent item on the next flight
    EXPECT_EQ(SavedIds(2), std::vector<int32_t>{4});
    // A pick without a reward type must still be saved as collected. It adds no coins, which is
    // why the total below stays at 10.
    EXPECT_NO_THROW(manager.OnCollectiblesItemCollected(Pick(1, 9, 5, CollectibleRewardType::None)));
    EXPECT_EQ(SavedIds(1), std::vector<int32_t>{9});
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "pays nothing"));
    EXPECT_EQ(manager.CollectedCoinAmount(), BigInteger(10));
    // Saved on disk.
    auto& reloaded = save.Reload().GetLevelCollectiblesData("Scenes/Level_1");
    // The two entries are groups 2 and 1, read back through a fresh load, so picks must reach the
    // disk without a separate save call here.
    ASSERT_EQ(reloaded.Groups.size(), 2u);
}

TEST_F(CollectiblesTest, ThePlaneFlyingThroughAnItemPicksItOnce) {
    CollectibleItemGroup* group = Group(1, true, 25, {7});
    Step();
    SetUpLevel();
    // Without gravity the plane stays where it is put, on top of the item, instead of falling away
    // before the contact is noticed.
    Engine::Physics::SetGravity(Vector3::zero());
    auto plane = Game::Content::Planes::PlaneTemplateBuilder::Build({});
    plane.root->transform()->SetPosition(group->items[0]->transform()->position());
    // The plane overlaps the item for many steps, yet the group's 25 is paid once and id 7 is
    // saved once.
    Step(30);
    EXPECT_EQ(manager.CollectedCoinAmount(), BigInteger(25));
    EXPECT_FALSE(Shown(group, 0)) << "hidden after its pick";
    EXPECT_EQ(SavedIds(1), std::vector<int32_t>{7});
}

}  // namespace

namespace {

// The manager finds the groups from the list of live ones, not by a walk: it must find what the
// walk finds, in the walk's order, whatever the order they were made in, copies and inactive
// objects included.
TEST_F(CollectiblesTest, TheGroupsFoundAreThoseAWalkFindsInTheWalksOrder) {
    using Engine::Object;
    GameObject* later = GameObject::Create("Later");
    GameObject* first = GameObject::Create("First");
    // First is made second but moved to the front, so a list kept in the order of creation would
    // differ from the walk. The groups are also added out of order: Later, Hidden, Deep, and First
    // after the copy.
    first->transform()->SetSiblingIndex(0);
    GameObject* deep = GameObject::Create("Deep", first->transform());
    GameObject* hidden = GameObject::Create("Hidden", first->transform());
    hidden->SetActive(false);
    later->AddComponent<CollectibleItemGroup>();
    hidden->AddComponent<CollectibleItemGroup>();
    deep->AddComponent<CollectibleItemGroup>();
    // A copied group never passes through AddComponent in this test, so it must join the live list
    // by being instantiated. Moved to index 0, it has to come before Deep although it is newer.
    GameObject* copied = Object::Instantiate(deep, first->transform(), false);
    copied->transform()->SetSiblingIndex(0);
    first->AddComponent<CollectibleItemGroup>();
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<CollectibleItemGroup>();
    Object::DontDestroyOnLoad(kept);
    auto walked = GameObject::FindObjectsOfType<CollectibleItemGroup>(false);
    // The five are First, the copy, Deep, Later and Kept. The count guards the comparison that
    // follows, which two empty lists would also pass.
    EXPECT_EQ(walked.size(), 5u) << "all but the hidden one";
    EXPECT_EQ(CollectibleItemGroup::FindActive(), walked);
    // Destroying a group must take it off the live list at once, with the order of the others
    // unchanged.
    Object::DestroyImmediate(copied);
    EXPECT_EQ(CollectibleItemGroup::FindActive(), GameObject::FindObjectsOfType<CollectibleItemGroup>(false));
    // An object kept across scene loads is not removed along with the scene, so it is destroyed
    // here to keep it out of later tests.
    Object::DestroyImmediate(kept);
}

}  // namespace
