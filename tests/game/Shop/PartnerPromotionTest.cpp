// The partner promotion's reward: shown from its defaults, paid once through the chest panel, and
// kept waiting while no chest panel listens.

#include <gtest/gtest.h>

#include <memory>

#include "Game/Core/GameBehaviour.h"
#include "Game/Others/Others/PartnerPromotionExtraReward.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"

namespace {

using Game::Others::Others::PartnerPromotionExtraReward;
using Game::UI::Others::ChestRewardController;

// The fixture builds one promotion card on a new save and plays the SDK's part by hand. A reward
// event reaches the component, which passes it to whoever subscribes to ShowRewardCall and marks
// the claim in the manager.
class PartnerPromotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Platform::PublisherSdk::LocalPublisherSdk::Instance().Reset();
        Engine::Debug::SetConsoleEnabled(false);
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
        auto* object = Engine::GameObject::Create("Promotion");
        // The object stays inactive while its references are filled, so the component does not
        // come to life with a null manager or text. Activating it comes last, just before the SDK
        // reports ready.
        object->SetActive(false);
        reward = object->AddComponent<PartnerPromotionExtraReward>();
        reward->persistentDataManager = manager.get();
        reward->coinsCounter = object->AddComponent<Engine::UI::Text>();
        reward->offerObject = Engine::GameObject::Create("Open", object->transform());
        reward->claimedObject = Engine::GameObject::Create("Claimed", object->transform());
        object->SetActive(true);
        reward->OnSdkInitialized();
    }
    void TearDown() override {
        // ShowRewardCall and the SDK instance are shared by the whole process, so listeners and
        // promotion state left here would leak into the next test.
        ChestRewardController::ShowRewardCall.Clear();
        Platform::PublisherSdk::LocalPublisherSdk::Instance().Reset();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Raises the reward event at once, without the wait for a later frame that ShowPromotion()
    // brings.
    static void Rewarded() {
        Platform::PublisherSdk::LocalPublisherSdk::Instance().PromotionRewarded().Invoke();
    }

    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    PartnerPromotionExtraReward* reward = nullptr;
};

TEST_F(PartnerPromotionTest, TheRewardIsPaidOnceWithTheDefaults) {
    EXPECT_EQ(reward->coinsCounter->text(), "1000");
    std::vector<std::tuple<int64_t, int, int>> shown;
    Engine::Subscription panel =
        ChestRewardController::ShowRewardCall.Subscribe([&](Engine::BigInteger coins, int gems, int tickets) {
            shown.emplace_back(coins.ToInt64(), gems, tickets);
        });
    Rewarded();
    // The second event arrives with the claim already marked, so the list below must hold a single
    // entry: 1000 coins, 0 gems, 20 tickets.
    Rewarded();
    EXPECT_EQ(shown, (std::vector<std::tuple<int64_t, int, int>>{{1000, 0, 20}}));
    EXPECT_TRUE(manager->IsGoogleChromePromotionClaimed());
}

TEST_F(PartnerPromotionTest, WithoutAChestPanelTheRewardWaitsForOne) {
    Rewarded();
    Engine::FrameLoop::Tick(1.0 / 60.0);
    // The claim is marked only once a panel has received the reward. Marking it earlier would lose
    // the reward for a player who had no panel open.
    EXPECT_TRUE(reward->rewardWaiting());
    EXPECT_FALSE(manager->IsGoogleChromePromotionClaimed());
    int shown = 0;
    Engine::Subscription panel =
        ChestRewardController::ShowRewardCall.Subscribe([&](Engine::BigInteger, int, int) { ++shown; });
    // The waiting reward is tried again on a frame, so a panel that subscribes late is paid
    // without a second SDK event.
    Engine::FrameLoop::Tick(1.0 / 60.0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(manager->IsGoogleChromePromotionClaimed());
}

TEST_F(PartnerPromotionTest, TheStoresPromotionReportsOnALaterFrameAndTheCardTurnsToClaimed) {
    EXPECT_TRUE(reward->offerObject->activeSelf());
    EXPECT_FALSE(reward->claimedObject->activeSelf());
    std::vector<int64_t> shown;
    Engine::Subscription panel = ChestRewardController::ShowRewardCall.Subscribe(
        [&](Engine::BigInteger coins, int, int) { shown.push_back(coins.ToInt64()); });
    Platform::PublisherSdk::LocalPublisherSdk::Instance().ShowPromotion();
    // Nothing may arrive inside the ShowPromotion() call itself; the result comes through the
    // frame loop, which the two ticks below drive.
    EXPECT_TRUE(shown.empty());
    Engine::FrameLoop::Tick(1.0 / 60.0);
    Engine::FrameLoop::Tick(1.0 / 60.0);
    EXPECT_EQ(shown, std::vector<int64_t>{1000});
    EXPECT_FALSE(reward->offerObject->activeSelf());
    EXPECT_TRUE(reward->claimedObject->activeSelf());
    // A second run of the promotion pays nothing.
    Platform::PublisherSdk::LocalPublisherSdk::Instance().ShowPromotion();
    Engine::FrameLoop::Tick(1.0 / 60.0);
    Engine::FrameLoop::Tick(1.0 / 60.0);
    // The count is checked after the same two ticks that delivered the first reward, so a late
    // second payment would show up here.
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
