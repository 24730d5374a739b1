// Reward-payment buttons: skipits before videos, rising gem prices and the refused press, and the
// shown notice once per period of visibility.

#include <gtest/gtest.h>

#include "../Support/FakeAdsSdk.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Currency/CurrencyManager.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Buttons/Others/RewardRelayButtons.h"
#include "Game/UI/Others/ABGemSelectors.h"
#include "Game/UI/Others/RVSkipitIcon.h"
#include "ScreensFixture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/JsonLinesAnalytics.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace ScreensTest {
namespace {

using Game::UI::Buttons::Others::GemButton;
using Game::UI::Buttons::Others::RVButton;

class PaymentButtonsTest : public ScreensFixture {
protected:
    // The base set-up runs first, because the currency manager is wired to the fixture's data
    // manager. The fake SDK is installed globally before any button exists, so buttons made in the
    // tests find it.
    void SetUp() override {
        ScreensFixture::SetUp();
        Platform::PublisherSdk::PublisherSdk::Set(&sdk);
        auto* go = Engine::GameObject::Create("Currency");
        currency = go->AddComponent<Game::Managers::Currency::CurrencyManager>();
        currency->persistentDataManager = manager.get();
    }
    // The global pointer is cleared while the fake is still alive. The fake is a member of this
    // fixture, so a pointer left behind would dangle once the test object is destroyed.
    void TearDown() override {
        Platform::PublisherSdk::PublisherSdk::Set(nullptr);
        ScreensFixture::TearDown();
    }

    /// A button object under parent with the component T wired to it.
    template <class T>
    T* MakeButton(Engine::Transform* parent = nullptr) {
        auto* go = Engine::GameObject::Create("Button", parent);
        go->AddComponent<Engine::UI::RectTransform>();
        auto* button = go->AddComponent<Engine::UI::Button>();
        auto* payment = go->AddComponent<T>();
        payment->button = button;
        // Only types with a currencyManager member get the two managers; for others, such as
        // CollectX2Button, the branch is not compiled. The check names just the one member, so a
        // type that has it must have persistentDataManager too.
        if constexpr (requires { payment->currencyManager; }) {
            payment->currencyManager = currency;
            payment->persistentDataManager = manager.get();
        }
        return payment;
    }

    // Counts every notice recorded so far, not those since the last call, so a test that calls it
    // repeatedly expects running totals such as 1, 2, 3.
    int ShownNotices() {
        // A cast to a reference throws when the type does not match, so a different analytics
        // class fails the test instead of quietly giving a count of 0.
        auto& analytics = dynamic_cast<Platform::PublisherSdk::JsonLinesAnalytics&>(sdk.local.Analytics());
        int n = 0;
        for (const auto& record : analytics.Records())
            if (record.value("record", "") == "rewarded_video_button_shown") ++n;
        return n;
    }

    // Held by value, so each test starts with its own fake.
    FakeAdsSdk sdk;
    Game::Managers::Currency::CurrencyManager* currency = nullptr;
};

TEST_F(PaymentButtonsTest, TwoSkipitsPayTwoRewardsWithoutAVideoAndTheThirdPressAsksOne) {
    manager->SetSkipits(2);
    auto* rv = MakeButton<RVButton>();
    rv->canUseSkipits = true;
    int rewards = 0, clicks = 0, used = 0;
    rv->rewardAction.Subscribe(rv, [&] { ++rewards; });
    rv->clickAction.Subscribe(rv, [&] { ++clicks; });
    // This event is static and passes the button that spent the skipit, so the handler compares it
    // with rv before counting.
    RVButton::onUsedSkipit.Subscribe(rv, [&](RVButton* b) { used += b == rv ? 1 : 0; });
    Frames(2);
    // Two presses use up the balance of 2. The rewards are checked before another frame runs, so a
    // skipit must pay within the press itself.
    rv->button->Press();
    rv->button->Press();
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(used, 2);
    EXPECT_EQ(manager->SkipitsAmount(), 0);
    EXPECT_TRUE(sdk.ads.pending.empty()) << "no video for a skipit";
    // With no skipits left the press falls through to a video. The request is pending but the
    // reward count stays at 2, because the reward is owed only when the video finishes.
    rv->button->Press();
    Frames(1);
    EXPECT_EQ(clicks, 3) << "clickAction on every press, before the video";
    EXPECT_EQ(sdk.ads.pending.size(), 1u) << "the third press asks a video";
    EXPECT_EQ(rewards, 2);
    // Finishing the pending video with true grants the third reward. It must not take a skipit as
    // well, so the balance stays at 0.
    sdk.ads.Finish(true);
    Frames(2);
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(manager->SkipitsAmount(), 0) << "never below zero";
}

TEST_F(PaymentButtonsTest, GemPricesRiseOneTwoThreeAndARefusedPressKeepsThePriceAndShakes) {
    manager->SetGems(5);
    auto* gem = MakeButton<GemButton>();
    Frames(1);
    std::vector<int> paid;
    // The price is read inside the reward callback and must still be the one just paid. The list
    // {1, 2} therefore also proves that the price goes up only after the reward has been given.
    gem->rewardAction.Subscribe(gem, [&] { paid.push_back(gem->CurrentPrice()); });
    int shaken = 0;
    GemButton::onFinishedShaking.Subscribe(gem, [&] { ++shaken; });
    gem->button->Press();  // 1 -> 4 left
    gem->button->Press();  // 2 -> 2 left
    EXPECT_EQ(paid, (std::vector<int>{1, 2}));
    EXPECT_EQ(gem->CurrentPrice(), 3);
    gem->button->Press();  // 3 asked, 2 held: refused
    EXPECT_EQ(paid.size(), 2u);
    EXPECT_EQ(gem->CurrentPrice(), 3);
    EXPECT_EQ(manager->GemAmount(), 2);
    // The wait outlasts the shake. A count of exactly 1 shows that the two accepted presses did
    // not shake the button.
    Seconds(0.9);
    EXPECT_EQ(shaken, 1) << "the shake ends and says so once";
    // Three gems match the price exactly, which must be enough and leaves a balance of 0. It also
    // shows that a refused press does not block a later one.
    manager->SetGems(3);
    gem->button->Press();
    EXPECT_EQ(paid.back(), 3);
    EXPECT_EQ(manager->GemAmount(), 0);
    // Setup starts the series again, so the price drops back from its raised value to 1.
    gem->Setup();
    EXPECT_EQ(gem->CurrentPrice(), 1);
}

TEST_F(PaymentButtonsTest, AButtonUnderAnAlphaZeroGroupSendsNoNoticeAndFadedInExactlyOne) {
    auto* parent = Engine::GameObject::Create("Panel");
    parent->AddComponent<Engine::UI::RectTransform>();
    // The group sits on the parent, so the button has to take the alpha of its ancestors into
    // account and not just its own state.
    auto* group = parent->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0.0f);
    auto* rv = MakeButton<RVButton>(parent->transform());
    rv->rvType = "rv_test";
    Frames(5);
    EXPECT_EQ(ShownNotices(), 0);
    // Half alpha already counts as visible. Five frames pass, yet only one notice may be sent, so
    // the button must remember that it has reported this period.
    group->SetAlpha(0.5f);
    Frames(5);
    EXPECT_EQ(ShownNotices(), 1);
    // The frames spent at alpha 0 let the button see that it was hidden; that is what makes the
    // next appearance a new period.
    group->SetAlpha(0.0f);
    Frames(2);
    group->SetAlpha(1.0f);
    Frames(2);
    EXPECT_EQ(ShownNotices(), 2) << "a new period of visibility";
    // No frame runs between off and on, so the toggle itself has to end the old period. A check
    // made once per frame would miss it.
    rv->ToggleEnabled(false);
    rv->ToggleEnabled(true);
    Frames(2);
    EXPECT_EQ(ShownNotices(), 3);
}

}  // namespace
}  // namespace ScreensTest

namespace ScreensTest {
namespace {

TEST_F(PaymentButtonsTest, TheSkipitBadgeFollowsTheBalanceAndGoesWithItsButtonsLastSkipit) {
    manager->SetSkipits(1);
    auto* rv = MakeButton<RVButton>();
    rv->canUseSkipits = true;
    auto* other = MakeButton<RVButton>();
    auto makeBadge = [&](RVButton* owner) {
        // The badge is built inactive and switched on only when its managers, button and image are
        // set, so nothing that runs on activation finds an empty field.
        auto* go = Engine::GameObject::Create("Badge");
        go->SetActive(false);
        go->AddComponent<Engine::UI::RectTransform>();
        auto* badge = go->AddComponent<Game::UI::Others::RVSkipitIcon>();
        badge->persistentDataManager = manager.get();
        badge->rvButton = owner;
        badge->skipitImage = go->AddComponent<Engine::UI::Image>();
        go->SetActive(true);
        // A Ref is returned because one badge is destroyed during the test. The Ref then tests
        // false, where a raw pointer would dangle.
        return Engine::Ref<Game::UI::Others::RVSkipitIcon>(badge);
    };
    auto mine = makeBadge(rv);
    auto theirs = makeBadge(other);
    Frames(2);
    EXPECT_TRUE(mine->skipitImage->enabled());
    int gone = 0;
    Game::UI::Others::RVSkipitIcon::onFinishedDisappearing.Subscribe(rv, [&](auto*) { ++gone; });
    // This press spends the only skipit, taking the balance from 1 to 0. Both badges see the empty
    // balance, but only the one whose button was pressed goes through its disappearance and is
    // destroyed.
    rv->button->Press();
    Seconds(0.7);
    EXPECT_FALSE(mine) << "destroyed after its disappearance";
    EXPECT_EQ(gone, 1);
    ASSERT_TRUE(theirs);
    EXPECT_FALSE(theirs->skipitImage->enabled()) << "the other badge only hides";

    // The gem flag is set before the balance changes, so the three new skipits, which could
    // otherwise bring the badge back, arrive with gems already in use.
    Game::Core::Config::ABConfigsHandler::gemConfig.useGems = true;
    manager->SetSkipits(3);
    EXPECT_FALSE(theirs->skipitImage->enabled()) << "with gems the badge stays hidden";
}

TEST_F(PaymentButtonsTest, TheEndOfFlightButtonsOnlyRelayToTheHandler) {
    auto* rv = MakeButton<RVButton>();
    // The relay sits on the same object as the video button and listens to it through the
    // reference set on the next line.
    auto* doubled = rv->gameObject()->AddComponent<Game::UI::Buttons::Others::DoubleCoinsButton>();
    doubled->rvButton = rv;
    auto* collect = MakeButton<Game::UI::Buttons::Others::CollectX2Button>();
    int doubles = 0, collects = 0;
    Game::UI::Buttons::Others::DoubleCoinsButton::onRVButtonRewardAction.Subscribe(rv,
                                                                                   [&](auto*) { ++doubles; });
    Game::UI::Buttons::Others::CollectX2Button::onPressed.Subscribe(rv, [&](auto*) { ++collects; });
    Frames(2);
    // Going straight to the skipit reward avoids both the press and the video, so this checks only
    // the step from the button's reward to the static event. The collect button, by contrast,
    // relays its press directly.
    rv->UseSkipitToDoRewardAction();
    collect->button->Press();
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(collects, 1);
}

}  // namespace
}  // namespace ScreensTest

namespace ScreensTest {
namespace {

TEST_F(PaymentButtonsTest, TheGemRecordChoosesWhichPaymentShowsAndTheTripleCoinsEnablerHidesItself) {
    struct Case {
        bool useGems, gemVariant, triple, shown;
    };
    // An object shows when its gemVariant equals useGems, as rows one and three do, and hides when
    // they differ. The last row matches as well, but the triple flag overrides the match.
    const Case cases[] = {{true, true, false, true},
                          {true, false, false, false},
                          {false, false, false, true},
                          {false, true, false, false},
                          {true, true, true, false}};
    auto& gems = Game::Core::Config::ABConfigsHandler::gemConfig;
    for (const Case& c : cases) {
        gems.useGems = c.useGems;
        auto* go = Engine::GameObject::Create("Choice");
        auto* enabler = go->AddComponent<Game::UI::Others::ABGemEnabler>();
        enabler->onGemEnable = c.gemVariant;
        enabler->isTripleCoinButton = c.triple;
        Frames(1);
        EXPECT_EQ(go->activeSelf(), c.shown) << c.useGems << c.gemVariant << c.triple;
        // Each case ends by destroying its object at once, so no earlier enabler is still around
        // when the config changes for the next row.
        Engine::Object::DestroyImmediate(go);
    }
    gems.useGems = true;
    auto* label = Engine::GameObject::Create("Wording");
    label->AddComponent<Engine::UI::RectTransform>();
    label->AddComponent<Engine::UI::Text>();
    auto* wording = label->AddComponent<Game::UI::Others::ABGemEnableTextSelecter>();
    wording->gemText = "Gems";
    wording->skipitText = "Skipits";
    Frames(1);
    EXPECT_EQ(label->GetComponent<Engine::UI::Text>()->text(), "Gems");
    // The config is shared static state, so it goes back to its default values for whatever runs
    // next.
    gems = {};
}

}  // namespace
}  // namespace ScreensTest
