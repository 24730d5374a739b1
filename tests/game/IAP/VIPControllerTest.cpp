// VIP: it comes from a running subscription and ends with it, and the daily reward pays once per
// local day with its date saved together with the credit.

#include <fstream>

#include "Game/Content/Store/VipScreenBuilder.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Shop/VIPController.h"
#include "Game/qmr/FloatingVIPButtonCanvas.h"
#include "Game/qmr/VIPLevelSelectionCanvas.h"
#include "IAPFixture.h"
#include "game/LevelGameplay/FakeUpgrades.h"
#include "platform/Browser/UrlOpener.h"

namespace IAPTest {

namespace {

using Game::Shop::VIPController;

// Gives the controller an income multiplier the test can set, so the daily coins can be worked out
// by hand.
class Upgrades : public LevelGameplayTest::FakeUpgrades {
public:
    float multiplier = 1.0f;
    float GetCurrentIncomeMultiplier() override { return multiplier; }
};

class VIPTest : public IAPFixture {
protected:
    // The component is added before its fields are filled, so the object is switched off and on
    // again: the controller then starts up with them in place, and two frames let that settle.
    // Start comes first, because iap and manager are handed over right after it.
    VIPController& MakeVip() {
        Start();
        vipObject = Engine::GameObject::Create("VIP");
        vip = vipObject->AddComponent<VIPController>();
        vip->iapManager = iap;
        vip->persistentDataManager = manager.get();
        vip->upgradesManager = &upgrades;
        vip->myAnalyticsManager = &analytics;
        vipObject->SetActive(false);
        vipObject->SetActive(true);
        Frames(2);
        return *vip;
    }
    // The controller goes before the fixture, since it holds pointers to what the fixture takes
    // down. A test that destroys the object itself must set vipObject to null.
    void TearDown() override {
        if (vipObject != nullptr) Engine::Object::DestroyImmediate(vipObject);
        // The event is static and would otherwise carry a handler bound to this test's manager
        // into the next test.
        VIPController::onGetVIPDailyCoinsGemsandTickets.Clear();
        IAPFixture::TearDown();
    }
    // Pays as the gameplay handler does.
    Engine::Subscription Payer() {
        return VIPController::onGetVIPDailyCoinsGemsandTickets.Subscribe(
            [this](const Engine::BigInteger& coins, int gems, int tickets) {
                manager->AddCoinsAmount(coins, true);
                manager->AddSkipits(gems);
                manager->AddPlaneTickets(tickets);
            });
    }

    Upgrades upgrades;
    Engine::GameObject* vipObject = nullptr;
    VIPController* vip = nullptr;
};

TEST_F(VIPTest, DailyCoinsAreTheIncomeMultiplierTimesTheAmountRoundedHalfToEven) {
    MakeVip();
    struct Case {
        float multiplier;
        int amount;
        int coins;
    };
    // 1.5 x 1000 is whole. The other two fall on a half: 2.5 goes down to 2 and 3.5 up to 4, both
    // even, where rounding halves up would give 3 for the first of them and cutting off would give
    // 3 for the last.
    for (const Case& c : {Case{1.5f, 1000, 1500}, Case{2.5f, 1, 2}, Case{3.5f, 1, 4}}) {
        upgrades.multiplier = c.multiplier;
        Game::Core::Config::ABConfigsHandler::vIPConfig.amount_daily_coins = c.amount;
        EXPECT_EQ(vip->DailyCoins(), Engine::BigInteger(c.coins)) << c.multiplier;
    }
}

TEST_F(VIPTest, TheRewardPaysOncePerLocalDayAndItsDateIsSavedWithTheCredit) {
    upgrades.multiplier = 1.5f;
    MakeVip();
    Engine::Subscription payer = Payer();
    Engine::BigInteger coins = manager->GetCoinsAmount();
    ASSERT_TRUE(vip->TryGiveDailyVIPReward());
    EXPECT_EQ(manager->GetCoinsAmount(), coins + 1500);
    EXPECT_EQ(vip->GetLastVIPClaimedDate(), manager->Now());
    EXPECT_FALSE(vip->TryGiveDailyVIPReward());  // the same day
    EXPECT_EQ(manager->GetCoinsAmount(), coins + 1500);

    Seconds(3.1);
    using T = std::tuple<GameItemType, double, PlacementType>;
    EXPECT_EQ(analytics.transactions,
              (std::vector<T>{{GameItemType::Coin, 1500.0, PlacementType::DailyVIP},
                              {GameItemType::Gem, 2.0, PlacementType::DailyVIP},
                              {GameItemType::Ticket, 20.0, PlacementType::DailyVIP}}));

    // What is on disk holds both the credit and the date.
    Game::Managers::PersistentDataManager reread(services, data.path().string());
    // A second manager reads the folder anew, so these values come from the files and not from the
    // running manager's memory.
    reread.Load();
    EXPECT_EQ(reread.GetCoinsAmount(), coins + 1500);
    Engine::DateTime saved;
    reread.LoadVIPData(saved);
    // Seconds above ran the frames but not the clock behind Now, so the claimed date still equals
    // it.
    EXPECT_EQ(saved, manager->Now());

    // A full 24 hours reaches the next local day whatever the hour was.
    services.Advance(24 * 3600.0);
    EXPECT_TRUE(vip->TryGiveDailyVIPReward());
}

// The report waits three seconds on the analytics manager, which lives the whole run, so a level
// loaded in that time (the VIP controller gone with the old one) loses nothing.
TEST_F(VIPTest, TheDailyRewardsReportSurvivesALevelLoadWithinItsWait) {
    MakeVip();
    Engine::GameObject* run = Engine::GameObject::Create("RunManagers");
    auto* analyticsManager = run->AddComponent<Game::Managers::Analytics::MyAnalyticsManager>();
    analyticsManager->persistentDataManager = manager.get();
    vip->reportScheduler = analyticsManager;
    Engine::Subscription payer = Payer();
    ASSERT_TRUE(vip->TryGiveDailyVIPReward());
    Seconds(1.0);
    Engine::Object::DestroyImmediate(vipObject);  // the next level replaces this one
    vipObject = nullptr;
    EXPECT_TRUE(analytics.transactions.empty());
    // With the 1 s before the load this makes 3.2 s, just past the wait, though the controller
    // that gave the reward is gone.
    Seconds(2.2);
    using T = std::tuple<GameItemType, double, PlacementType>;
    EXPECT_EQ(analytics.transactions,
              (std::vector<T>{{GameItemType::Coin, 1000.0, PlacementType::DailyVIP},
                              {GameItemType::Gem, 2.0, PlacementType::DailyVIP},
                              {GameItemType::Ticket, 20.0, PlacementType::DailyVIP}}));
    Engine::Object::DestroyImmediate(run);
}

// The offer's privacy link opens only a plain https page; without a window it is only recorded,
// and a missing or hostile link opens nothing.
TEST_F(VIPTest, ThePrivacyLinkOpensOnlyItsHttpsPage) {
    MakeVip();
    Platform::Browser::UrlOpener::Reset();
    const std::string shipped = Game::Content::Store::VipScreenBuilder::PrivacyPolicyUrl();
    EXPECT_TRUE(Platform::Browser::UrlOpener::IsAllowed(shipped)) << shipped;
    struct Case {
        std::string url;
        bool opened;
    };
    // Only the first may open. The rest are an empty link, plain http, and two https links that
    // carry a space and more text or a line break.
    for (const Case& c : {Case{shipped, true}, Case{"", false}, Case{"http://example.com/privacy", false},
                          Case{"https://example.com/privacy; rm -rf ~", false},
                          Case{"https://example.com/privacy\n--x", false}}) {
        vip->privacyPolicyUrl = c.url;
        EXPECT_EQ(vip->OpenPrivacy(), c.opened) << c.url;
    }
    std::vector<std::string> lines;
    std::ifstream in(data.path() / Platform::Browser::UrlOpener::FileName);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Platform::Browser::UrlOpener::Reset();
    // Four of the five links are recorded, refused ones too. The count holds even for the link
    // with a line break, as JSON writes it escaped; the test stops here on a mismatch because
    // lines[0] is read next.
    ASSERT_EQ(lines.size(), 4u);  // the empty link never reaches the opener
    auto first = nlohmann::json::parse(lines[0]);
    // The defaults given to value are the opposite of what is expected, so a field missing from
    // the record fails the check too.
    EXPECT_EQ(first.value("url", ""), shipped);
    EXPECT_TRUE(first.value("opened", false));
    EXPECT_FALSE(first.value("launched", true));
}

TEST_F(VIPTest, WithNobodyToPayTheRewardIsNotClaimed) {
    MakeVip();
    EXPECT_FALSE(vip->TryGiveDailyVIPReward());
    // Zero ticks means no claim date was stored, so the day's reward is still open once someone
    // can pay it.
    EXPECT_EQ(vip->GetLastVIPClaimedDate().Ticks(), 0);
}

TEST_F(VIPTest, VipComesFromARunningSubscriptionNotFromNoAdsAndEndsWithIt) {
    MakeVip();
    Buy("noads");
    EXPECT_TRUE(Premium());
    EXPECT_FALSE(vip->IsVIP);

    std::vector<bool> states;
    Engine::Subscription heardState =
        VIPController::OnVipActivated.Subscribe([&](bool on) { states.push_back(on); });
    int purchased = 0;
    Engine::Subscription heardPurchase =
        VIPController::OnVipPurchased.Subscribe([&](VIPController*) { ++purchased; });
    vip->OnWeeklyClick();
    Seconds(2.3);
    EXPECT_TRUE(vip->IsVIP);
    EXPECT_EQ(purchased, 1);

    // Eight days outlast the week that was bought; the 1.5 s after it give the service time to
    // notice.
    store->AdvanceClock(8 * 24 * 3600);
    Seconds(1.5);
    EXPECT_FALSE(vip->IsVIP);
    // One switch on and one off in total, so VIP is not announced again while it runs.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(VIPTest, TheMenuCountsDownToLocalMidnightAndTheBadgeWaitsForTheNextDay) {
    // 23:59:00 local (UTC+2).
    services.utc = Engine::DateTime::FromCalendar(2024, 5, 1, 21, 59, 0, Engine::DateTimeKind::Utc);
    MakeVip();
    Engine::Subscription payer = Payer();
    vip->OnWeeklyClick();
    Seconds(2.3);
    ASSERT_TRUE(vip->IsVIP);
    Engine::GameObject* ui = Engine::GameObject::Create("VipUi");
    auto* menu = ui->AddComponent<Game::qmr::VIPLevelSelectionCanvas>();
    menu->timer_text = Engine::GameObject::Create("Timer", ui->transform())->AddComponent<Engine::UI::Text>();
    auto* floating = ui->AddComponent<Game::qmr::FloatingVIPButtonCanvas>();
    floating->notification = Engine::GameObject::Create("Badge", ui->transform());
    vip->vipMenu = menu;
    Frames(1);

    floating->ShowButton(true, vip, 0.0f);  // a VIP player sees it at any distance
    EXPECT_TRUE(floating->notification.get()->activeSelf());
    vip->SetScreenState(true);
    EXPECT_EQ(menu->timer_text.get()->text(), "Ready!");
    menu->OnClaimReward();
    EXPECT_FALSE(vip->DailyRewardWaiting());
    EXPECT_FALSE(floating->notification.get()->activeSelf());  // heard on the menu's close
    vip->SetScreenState(true);
    // One minute is left until local midnight, counted from the local time and not from 21:59 UTC,
    // which would read 02h 01m 00s.
    EXPECT_EQ(menu->timer_text.get()->text(), "00h 01m 00s");

    // 61 s from 23:59:00 is 00:00:01 of the next day, so the countdown has run out and the reward
    // is due again.
    services.Advance(61);  // the day turns while the menu is open
    Frames(1);
    EXPECT_EQ(menu->timer_text.get()->text(), "Ready!");
    vip->SetScreenState(false);
    EXPECT_TRUE(floating->notification.get()->activeSelf());
    Engine::Object::DestroyImmediate(ui);
}

TEST_F(VIPTest, AFloatingButtonShowsOnceAScenePastItsDistanceToANonVipPlayer) {
    Game::Core::Config::ABConfigsHandler::vIPConfig.showFloatingAfterXDistance = 150;
    MakeVip();
    Engine::GameObject* ui = Engine::GameObject::Create("VipUi");
    auto* floating = ui->AddComponent<Game::qmr::FloatingVIPButtonCanvas>();
    floating->canvasGroup = ui->AddComponent<Engine::UI::CanvasGroup>();
    Frames(1);
    // 149 is below the configured 150 and 150 itself is enough, so the limit is inclusive.
    floating->ShowButton(true, vip, 149.0f);
    EXPECT_FALSE(floating->hasShown);
    floating->ShowButton(true, vip, 150.0f);
    EXPECT_TRUE(floating->hasShown);
    // hasShown is set at once, but the canvas group is checked only after thirty frames, which
    // give it time to take input.
    Frames(30);
    EXPECT_TRUE(floating->IsShowing());
    EXPECT_TRUE(floating->canvasGroup.get()->interactable());
    Engine::Object::DestroyImmediate(ui);
}

}  // namespace

}  // namespace IAPTest
