// The chest ceremony: when the claim becomes possible, which rows and bubbles show per platform,
// what the claim raises and reports, and that a bundle waits for the one on show and pays once.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "Game/UI/Others/ChestRewardObjectView.h"
#include "MetaFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace MetaTest {
namespace {

using Engine::BigInteger;
using Game::UI::Others::ChestRewardController;
using Game::UI::Others::ChestRewardObjectView;

// Drives the chest ceremony through simulated time and records what leaves it. The fixture builds
// a chest, hands it a recording reporter and subscribes to the static claim event, so a claim
// appears in claims at once and in reporter.transactions about three and a half seconds later.
// Scenarios show a bundle, advance the clock to either side of a threshold, and then claim. A
// bundle travels as coins, a premium amount whose kind depends on the platform, and tickets.
class ChestRewardTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        MakeUniverses(1, 3);
        Start();
        chest = Game::Content::Meta::UniversesMapBuilder::BuildChest();
        chest->myAnalyticsManager = &reporter;
        // The event is static, so this hears a claim from whichever chest raises it. Coins are
        // kept as text, which makes the tuples simple to compare.
        sub = ChestRewardController::OnGetChestRewardCoinsGemsTickets.Subscribe(
            [this](BigInteger c, int g, int t) { claims.emplace_back(c.ToString(), g, t); });
        Frames(1);
    }

    // The row is the parent object of the amount text. activeSelf ignores ancestors, so the answer
    // does not depend on whether the container is open.
    static bool RowShown(const Engine::Ref<Engine::UI::Text>& text) {
        return text->transform()->parent()->gameObject()->activeSelf();
    }
    // Reward bubbles are direct children of the chest; children without the view are passed over.
    // The texts come in child order, which the checks rely on.
    std::vector<std::string> Bubbles() const {
        std::vector<std::string> out;
        Engine::Transform* t = chest->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (auto* view = t->GetChild(i)->gameObject()->GetComponent<ChestRewardObjectView>())
                out.push_back(view->amountText->text());
        return out;
    }

    ChestRewardController* chest = nullptr;
    Engine::Subscription sub;
    std::vector<std::tuple<std::string, int, int>> claims;
};

TEST_F(ChestRewardTest, CoinsOnlyBecomeClaimableAfterThreeSecondsAndShowFullyHalfASecondLater) {
    ChestRewardController::ShowRewardCall.Invoke(BigInteger(1234567), 0, 0);
    EXPECT_TRUE(chest->container->activeSelf());
    EXPECT_TRUE(RowShown(chest->coinsText));
    EXPECT_FALSE(RowShown(chest->skipitsText));
    EXPECT_FALSE(RowShown(chest->gemsText));
    EXPECT_FALSE(RowShown(chest->ticketsText));
    EXPECT_EQ(chest->coinsText->text(), "1.23M");
    // 2.9 s is too early and 3.05 s is enough. At 3.05 s the button is still fading in, and by
    // 3.55 s the fade has ended.
    Seconds(2.9);
    EXPECT_FALSE(chest->claimable());
    Seconds(0.15);
    EXPECT_TRUE(chest->claimable());
    EXPECT_LT(chest->claimButtonCanvas->alpha(), 1.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(chest->claimButtonCanvas->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(chest->rewardContainer->alpha(), 1.0f);
    EXPECT_EQ(Bubbles(), std::vector<std::string>{"+1.23M"});
}

TEST_F(ChestRewardTest, PremiumRowsBubblesAndReportsFollowThePlatform) {
    struct Case {
        Engine::RuntimePlatform platform;
        bool gemRow;
        GameItemType premium;
    };
    // The same count of 3 is a skipit reward on Android and a gem reward on the iPhone: the
    // platform picks the row and the reported item, not the amount.
    for (const Case& c : {Case{Engine::RuntimePlatform::Android, false, GameItemType::Skipit},
                          Case{Engine::RuntimePlatform::IPhonePlayer, true, GameItemType::Gem}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        Engine::Application::SetPlatform(c.platform);
        reporter.transactions.clear();
        claims.clear();
        // Bubbles left from the previous platform would be listed again. Destroy takes effect with
        // the following frame, so the child count holds still during this loop.
        for (int i = 0; i < chest->transform()->childCount(); ++i)
            Engine::Object::Destroy(chest->transform()->GetChild(i)->gameObject());
        Frames(1);

        chest->ShowReward(BigInteger(0), 3, 2);
        EXPECT_FALSE(RowShown(chest->coinsText));
        EXPECT_EQ(RowShown(chest->gemsText), c.gemRow);
        EXPECT_EQ(RowShown(chest->skipitsText), !c.gemRow);
        EXPECT_TRUE(RowShown(chest->ticketsText));
        Seconds(4.6);
        // Zero coins give neither a row nor a bubble, and the premium bubble comes before the
        // ticket one.
        EXPECT_EQ(Bubbles(), (std::vector<std::string>{"+3", "+2"}));
        ASSERT_TRUE(chest->claimable());
        chest->ClaimFunc();
        EXPECT_FALSE(chest->container->activeSelf());
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0], std::make_tuple(std::string("0"), 3, 2));
        // Reported in real time: a paused game still reports on time.
        Engine::Time::SetTimeScale(0.0f);
        // Silent at 3.4 s and reported by 3.6 s, so the delay lies between the two. A timer on
        // scaled time would not advance here.
        Seconds(3.4);
        EXPECT_TRUE(reporter.transactions.empty());
        Seconds(0.2);
        Engine::Time::SetTimeScale(1.0f);
        EXPECT_EQ(reporter.transactions,
                  (std::vector<Transaction>{{c.premium, 3, PlacementType::ChestReward},
                                            {GameItemType::Ticket, 2, PlacementType::ChestReward}}));
    }
}

TEST_F(ChestRewardTest, AnEmptyBundleIsClaimableAfterTwoSecondsAndReportsNothing) {
    chest->ShowReward(BigInteger(0), 0, 0);
    EXPECT_FALSE(RowShown(chest->coinsText));
    EXPECT_FALSE(RowShown(chest->ticketsText));
    Seconds(1.9);
    EXPECT_FALSE(chest->claimable());
    Seconds(0.2);
    EXPECT_TRUE(chest->claimable());
    chest->ClaimFunc();
    // The event is raised for zero amounts too, so a listener must accept an all-zero claim.
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0], std::make_tuple(std::string("0"), 0, 0));
    // Longer than the report delay, so an empty list means that nothing was sent, not that it is
    // still to come.
    Seconds(4.0);
    EXPECT_TRUE(reporter.transactions.empty());
    EXPECT_TRUE(Bubbles().empty());
}

TEST_F(ChestRewardTest, ABundleHandedOutWhileOneIsOpenWaitsItsTurnAndEachPaysOnce) {
    chest->ShowReward(BigInteger(100), 0, 0);
    chest->ShowReward(BigInteger(0), 0, 7);
    // The count leaves out the open bundle: of the two, one is on show and one waits.
    EXPECT_EQ(chest->pendingCount(), 1);
    EXPECT_EQ(chest->coins, BigInteger(100));  // the first is not overwritten
    Seconds(3.6);
    // Pays the 100 coins and opens the waiting bundle within the same call, so the next call meets
    // a bundle that is not claimable yet and has no effect.
    chest->ClaimFunc();
    chest->ClaimFunc();  // a double tap: the second bundle is only just opening
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0], std::make_tuple(std::string("100"), 0, 0));
    EXPECT_TRUE(chest->isOpen());
    EXPECT_EQ(chest->tickets, 7);
    EXPECT_FALSE(chest->claimable());
    // The wait starts anew for the second bundle; time spent on the first does not count towards
    // it.
    Seconds(3.6);
    chest->ClaimFunc();
    chest->ClaimFunc();
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1], std::make_tuple(std::string("0"), 0, 7));
    EXPECT_FALSE(chest->isOpen());
}

TEST_F(ChestRewardTest, AWaitingCallerContinuesOnTheFirstFrameAfterTheClaim) {
    // This second controller just hosts the routine; the bundle is shown on chest.
    auto* runner = Engine::GameObject::Create("Runner")->AddComponent<ChestRewardController>();
    bool done = false;
    // The lambda captures nothing. Arguments are copied into the coroutine frame, whereas captures
    // would live in the lambda object, which would then have to outlive the routine.
    auto routine = [](ChestRewardController* c, bool* flag) -> Engine::Routine {
        co_await c->ShowRewardUntilClaimed(10, 0, 0);
        *flag = true;
    };
    runner->StartRoutine(routine(chest, &done));
    Seconds(3.6);
    EXPECT_FALSE(done);
    chest->ClaimFunc();
    // The claim itself does not resume the caller; the next frame does.
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace MetaTest
