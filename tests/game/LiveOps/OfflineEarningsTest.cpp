/*
 * Takes the offline earnings from the moment the player leaves to the claim. Pausing stores the
 * exit time, moving the clock makes the absence, and resuming lets the panel measure it and decide
 * whether it may show. Show works out the amount and marks it as not collected, and a paid claim
 * raises the event, clears the mark and closes the panel. The exit time and the mark live in the
 * preferences, while the shown-this-session flag is static, so their state passes from one panel
 * to the next.
 */
#include "Game/Managers/Currency/CurrencyManager.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/Utils/Time/ClockRules.h"
#include "Game/qmr/Canvas/OfflineEarnings.h"
#include "LiveOpsFixture.h"
#include "engine/UI/Button.h"

using namespace LiveOpsTest;
using Engine::PlayerPrefs;
using Game::Core::Config::ABConfigsHandler;
using Game::qmr::Canvas::OfflineEarnings;

namespace {

class OfflineEarningsTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        ABConfigsHandler::offlineEarningsConfig.offlineEarnings = true;
        // The flag is static and outlasts any panel; left set by an earlier test, it would keep
        // CanShow false here.
        OfflineEarnings::SetHasShownThisSession(false);
    }
    OfflineEarnings* StartPanel() {
        auto* panel = Engine::GameObject::Create("OfflineEarnings")->AddComponent<OfflineEarnings>();
        Tick();
        return panel;
    }
    // Leaves but does not come back. The pause goes first so that the exit is stamped with the old
    // time; a test that needs the panel to measure the absence sends NotifyPause(false) itself.
    void LeaveFor(double seconds) {
        Engine::Application::NotifyPause(true);
        Engine::Clock::Advance(seconds);
    }
};

}  // namespace

TEST_F(OfflineEarningsTest, AmountFollowsTheHoursAwayTheCapAndTheWingmanFactor) {
    const auto& config = ABConfigsHandler::offlineEarningsConfig;
    struct Case {
        float income;
        double hours;
        std::optional<float> extra;
        int coins;
    };
    // One hour at income 1 pays 250, so two hours give 500. Twenty hours stop at 3000, which is
    // twelve hours' worth. The cap applies before the income factor, hence 9000 at income 3. The
    // extra factor turns 500 into 575, and a quarter hour's 62.5 becomes 62.
    for (const Case& c : std::vector<Case>{{1, 2, std::nullopt, 500},
                                           {1, 20, std::nullopt, 3000},
                                           {1, 2, 1.15f, 575},
                                           {3, 20, std::nullopt, 9000},
                                           {1, 0.25, std::nullopt, 62},
                                           {1, 0, std::nullopt, 0}})
        EXPECT_EQ(OfflineEarnings::ComputeEarnings(config, c.income, c.hours * 3600, c.extra), c.coins)
            << c.hours << " h";
}

TEST_F(OfflineEarningsTest, ThePanelNeedsFifteenMinutesAway) {
    auto* panel = StartPanel();
    EXPECT_FALSE(panel->CanShow());  // a fresh install has no exit time yet
    // One second short of the 900 needed.
    LeaveFor(899);
    Engine::Application::NotifyPause(false);
    EXPECT_FALSE(panel->CanShow());
    // Leaving again stamps a new exit time, so the earlier 899 s are not added: 901 s are
    // measured.
    LeaveFor(901);
    Engine::Application::NotifyPause(false);
    EXPECT_NEAR(panel->awaySeconds(), 901, 0.05);
    EXPECT_TRUE(panel->CanShow());
}

TEST_F(OfflineEarningsTest, ExitTimeIsStoredUniversalTextAndAnUnreadableOneMeansNoTimeAway) {
    StartPanel();
    LeaveFor(7200);
    // The clock is at 10:00 local, an hour ahead of universal time, and StartPanel's frame added
    // 0.02 s.
    EXPECT_EQ(PlayerPrefs::GetString(OfflineEarnings::ExitTimeKey), "2027-03-01T09:00:00.0200000Z");
    EXPECT_NEAR(OfflineEarnings::MeasureAwaySeconds(), 7200, 1e-3);
    // Without a Z the text is read as local time, which gives the same instant as the stored one
    // above.
    PlayerPrefs::SetString(OfflineEarnings::ExitTimeKey, "2027-03-01 10:00:00.02");  // an older local text
    EXPECT_NEAR(OfflineEarnings::MeasureAwaySeconds(), 7200, 1e-3);
    PlayerPrefs::SetString(OfflineEarnings::ExitTimeKey, "03/01/2027 10:00:00 AM");
    // A format that cannot be read counts as no absence, so nothing is paid for it.
    EXPECT_EQ(OfflineEarnings::MeasureAwaySeconds(), 0);
}

TEST_F(OfflineEarningsTest, ClockMovedBackThenForwardPaysTheRealHoursOnce) {
    // Left at 10:00; the player sets the clock to 08:00, plays half an hour, leaves, and sets the
    // clock right at 12:00: two hours are on offer, not three and a half.
    auto* panel = StartPanel();
    // A negative absence: the exit is at 10:00 and the clock then reads 08:00, so the time away is
    // held at 0.
    LeaveFor(-2 * 3600);
    Engine::Application::NotifyPause(false);
    EXPECT_EQ(panel->awaySeconds(), 0);
    EXPECT_FALSE(panel->CanShow());
    Engine::Clock::Advance(1800);
    LeaveFor(3.5 * 3600);
    Engine::Application::NotifyPause(false);
    // The second exit, at 08:30, does not replace the later one at 10:00. Time is counted from
    // 10:00 to 12:00, which is 7200 s; from 08:30 it would be 12600 s, and hours already played
    // would be paid.
    EXPECT_NEAR(panel->awaySeconds(), 7200, 1e-3);
    panel->Show([] {});
    EXPECT_EQ(panel->GetTotalEarnings(), 500);
}

TEST_F(OfflineEarningsTest, ClaimRaisesTheEventOnceAndClearsThePendingAmount) {
    auto* panel = StartPanel();
    LeaveFor(2 * 3600);
    Engine::Application::NotifyPause(false);
    int claims = 0;
    int paid = 0;
    // The event passes the panel, so a listener can still read the total while the claim is being
    // handled.
    Engine::Subscription s = OfflineEarnings::onRVButtonRewardAction.Subscribe([&](OfflineEarnings* p) {
        ++claims;
        paid = p->GetTotalEarnings();
    });
    bool closed = false;
    panel->Show([&] { closed = true; });
    // Marked as soon as the panel shows, before any claim, so an amount left unclaimed is
    // remembered.
    EXPECT_EQ(PlayerPrefs::GetString(OfflineEarnings::NotCollectedKey), "true");
    panel->RVButtonRewardAction();
    EXPECT_EQ(claims, 1);
    EXPECT_NEAR(paid, 500, 1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(PlayerPrefs::GetString(OfflineEarnings::NotCollectedKey), "false");
    EXPECT_FALSE(panel->CanShow());  // shown this session
}

TEST_F(OfflineEarningsTest, GemVariantWithoutGemsKeepsTheAmountPending) {
    ABConfigsHandler::offlineEarningsConfig.payWithGemsInsteadOfRV = true;
    ABConfigsHandler::offlineEarningsConfig.gemCost = 5;
    auto* panel = StartPanel();  // no save game: no gems at all
    LeaveFor(2 * 3600);
    Engine::Application::NotifyPause(false);
    int claims = 0;
    Engine::Subscription s =
        OfflineEarnings::onRVButtonRewardAction.Subscribe([&](OfflineEarnings*) { ++claims; });
    panel->Show([] {});
    // With no save there are no gems to take, so the action ends without the event and the mark
    // stays.
    panel->RVButtonRewardAction();
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(PlayerPrefs::GetString(OfflineEarnings::NotCollectedKey), "true");
}

// Runs the same panel with one gem too few and then with the exact price, this time through a real
// press and a wired gem button.
TEST_F(OfflineEarningsTest, GemVariantPaysThroughItsGemButtonOnceItsPriceIsCovered) {
    ABConfigsHandler::offlineEarningsConfig.payWithGemsInsteadOfRV = true;
    ABConfigsHandler::offlineEarningsConfig.gemCost = 2;
    auto& save = Save();
    auto* currency =
        Engine::GameObject::Create("Currency")->AddComponent<Game::Managers::Currency::CurrencyManager>();
    currency->persistentDataManager = &save;
    for (int gems : {1, 2}) {
        // The first round shows the panel and so sets the flag; the second would otherwise not be
        // fit to show.
        OfflineEarnings::SetHasShownThisSession(false);
        // Adds the difference to the present amount, so the balance is exactly 1 and then 2
        // whatever was there before.
        save.AddGems(Engine::BigInteger(gems) - save.GemAmount());
        auto* go = Engine::GameObject::Create("OfflineEarnings");
        // Inactive until the buttons are set, so the panel can connect to them when it wakes.
        go->SetActive(false);
        auto* panel = go->AddComponent<OfflineEarnings>();
        panel->persistentDataManager = &save;
        panel->rvButton = go->AddComponent<Engine::UI::Button>();
        auto* gemButton = go->AddComponent<Game::UI::Buttons::Others::GemButton>();
        gemButton->persistentDataManager = &save;
        gemButton->currencyManager = currency;
        panel->gemPayment = gemButton;
        go->SetActive(true);
        Tick();
        // The gem button was given no price here; the 2 comes from the remote record's gemCost.
        EXPECT_EQ(gemButton->CurrentPrice(), 2);
        LeaveFor(2 * 3600);
        Engine::Application::NotifyPause(false);
        int claims = 0;
        Engine::Subscription s =
            OfflineEarnings::onRVButtonRewardAction.Subscribe([&](OfflineEarnings*) { ++claims; });
        panel->Show([] {});
        panel->rvButton->Press();
        if (gems == 1) {
            // Too few: nothing taken, the amount waits for a later visit.
            EXPECT_EQ(claims, 0);
            EXPECT_EQ(save.GemAmount(), Engine::BigInteger(1));
            EXPECT_EQ(PlayerPrefs::GetString(OfflineEarnings::NotCollectedKey), "true");
        } else {
            EXPECT_EQ(claims, 1);
            // Two gems less the price of two: the charge is made once.
            EXPECT_EQ(save.GemAmount(), Engine::BigInteger(0));
            EXPECT_EQ(PlayerPrefs::GetString(OfflineEarnings::NotCollectedKey), "false");
        }
        // Destroyed at once, so this round's panel does not hear the next round's pause and
        // resume.
        Engine::Object::DestroyImmediate(go);
    }
}
