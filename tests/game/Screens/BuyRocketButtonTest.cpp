// The rocket buy button's two looks: the one its record picks; the improved look hiding its buy
// buttons after the one video purchase of a load, the "fly again" toast on a tap after it, the
// shake when no video can be shown, the gem variant staying up; and the pivot's place.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Offers/FakeIAPManager.h"
#include "../Support/FakeAdsSdk.h"
#include "Game/Content/Levels/BoostButtonsCanvasBuilder.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Currency/CurrencyManager.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "Game/UI/Buttons/Others/BuyRocketButtonViewDefault.h"
#include "Game/UI/Buttons/Others/BuyRocketButtonViewV2.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Popups/TinyMessage/TinyMessagePopup.h"
#include "Game/UI/PositionSetters/BuyRocketButtonPivotPositionSetter.h"
#include "ScreensFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace ScreensTest {
namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Managers::Upgrades::UpgradeType;
using Game::UI::Buttons::Others::BuyRocketButton;
using Game::UI::Buttons::Others::BuyRocketButtonViewDefault;
using Game::UI::Buttons::Others::BuyRocketButtonViewV2;
using Game::UI::Popups::TinyMessage::TinyMessagePopup;
using Game::UI::PositionSetters::BuyRocketButtonPivotPositionSetter;
using W = Game::Content::Screens::ScreenWidgets;

// Drives the rocket buy button and its pivot through real presses and frames, then checks the
// view, the saved upgrade level and the toasts. Most tests call Rocket, which sets the static
// record, builds the boost canvas, hands over the save manager, frame and configs, and only then
// switches the button on and subscribes it. The fake ads SDK stands between a press on the video
// button and the purchase, so a test decides when an ad ends. Anything a test needs in the frame,
// gem record or save must be ready before Rocket runs.
class BuyRocketButtonTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Enter(pool[0]);
        // The SDK is reached through a static pointer to a member of this fixture, so TearDown has
        // to set it back to null before the member dies.
        Platform::PublisherSdk::PublisherSdk::Set(&sdk);
    }
    void TearDown() override {
        // Both records are static and outlive the fixture. Without the reset, a test that turned
        // on the improved look or gems would change the start of the next one.
        ABConfigsHandler::upgradesUiImprovementsConfig = {};
        ABConfigsHandler::gemConfig = {};
        Platform::PublisherSdk::PublisherSdk::Set(nullptr);
        ScreensFixture::TearDown();
    }
    /// The level's rocket buy button, shown and listening, with the look the record picks.
    BuyRocketButton* Rocket(bool improved) {
        // The record is written before the canvas is built, because a button keeps the look it was
        // made with; writing it afterwards would leave the wrong view in place.
        ABConfigsHandler::upgradesUiImprovementsConfig.enabled = improved;
        root = Game::Content::Levels::BoostButtonsCanvasBuilder::Build();
        BuyRocketButton* rocket = root->GetComponentInChildren<BuyRocketButton>(true);
        EXPECT_NE(rocket, nullptr);
        if (rocket == nullptr) return nullptr;
        rocket->persistentDataManager = manager.get();
        // The improved view is present under either look, merely switched off when not picked, so
        // its services are filled in whenever the pointer is set and not only for improved ==
        // true.
        if (BuyRocketButtonViewV2* v2 = rocket->improvedUIView.get()) {
            v2->uiFrame = frame;
            v2->remoteConfigsManager = &configs;
        }
        // Activation and subscription come after the services are in place, so that nothing run by
        // them or by the two frames meets an unset save manager.
        rocket->gameObject()->SetActive(true);
        rocket->SubscribeToEvents();
        Frames(2);
        return rocket;
    }
    // A frame or popup that does not exist counts as zero toasts, so tests that never call
    // BuildFrame can use this too. A zero alone therefore does not prove that a popup was there.
    int Toasts() {
        auto* popup = frame != nullptr ? frame->GetScreen<TinyMessagePopup>() : nullptr;
        return popup != nullptr ? popup->visibleItemCount() : 0;
    }
    /// Whether a shown toast reads text.
    bool ToastReads(const std::string& text) {
        auto* popup = frame != nullptr ? frame->GetScreen<TinyMessagePopup>() : nullptr;
        if (popup == nullptr) return false;
        for (auto* label : popup->gameObject()->GetComponentsInChildren<Engine::UI::Text>())
            if (label->text() == text) return true;
        return false;
    }

    FakeAdsSdk sdk;
    // Points at the canvas built last. A test that builds several in a loop destroys each one
    // before the next Rocket call overwrites this pointer.
    Engine::GameObject* root = nullptr;
};

TEST_F(BuyRocketButtonTest, TheImprovedLookShowsOnlyWithItsRecordAndTheOtherLookIsSwitchedOff) {
    for (bool improved : {false, true}) {
        SCOPED_TRACE(improved);
        BuyRocketButton* rocket = Rocket(improved);
        ASSERT_NE(rocket, nullptr);
        ASSERT_NE(rocket->View(), nullptr);
        // A failed dynamic_cast gives null, so this one comparison covers both passes: the V2 type
        // is required when improved is true and ruled out when it is false.
        EXPECT_EQ(dynamic_cast<BuyRocketButtonViewV2*>(rocket->View()) != nullptr, improved);
        EXPECT_EQ(rocket->improvedUIView->gameObject()->activeSelf(), improved);
        EXPECT_EQ(rocket->defaultView->gameObject()->activeSelf(), !improved);
        // The record changing later does not swap a made button's look.
        ABConfigsHandler::upgradesUiImprovementsConfig.enabled = !improved;
        EXPECT_EQ(dynamic_cast<BuyRocketButtonViewV2*>(rocket->View()) != nullptr, improved);
        // The button stops listening before its objects go, so the second pass starts with one
        // listening button and not two.
        rocket->UnsubscribeFromEvents();
        Engine::Object::DestroyImmediate(root);
    }
}

TEST_F(BuyRocketButtonTest, AfterItsVideoPurchaseTheImprovedLookHidesItsButtonsAndATapSaysToFlyAgain) {
    // The frame has to exist before Rocket runs, since Rocket copies the frame pointer into the
    // view; built later, the view would keep the old pointer and no toast could be shown.
    BuildFrame();
    configs.tinyMessages = std::make_shared<Game::UI::Popups::TinyMessage::Config::TinyMessageConfig>();
    configs.tinyMessages->EnableTinyMessages = true;
    BuyRocketButton* rocket = Rocket(true);
    ASSERT_NE(rocket, nullptr);
    auto* view = rocket->improvedUIView.get();
    ASSERT_NE(view, nullptr);
    const std::string flyAgain = W::L("Rocket.Message.FlyAgainToUpgrade");
    ASSERT_NE(flyAgain, "Rocket.Message.FlyAgainToUpgrade") << "the text is in the tables";

    // Locked: no level badge, the unlock text, the video button up.
    EXPECT_FALSE(view->levelTextHolder->activeSelf());
    EXPECT_EQ(view->buttonBuyText->text(), W::L("Capital.Unlock"));
    EXPECT_TRUE(view->buttonObject->activeSelf());
    EXPECT_TRUE(view->rvButton->enabled());
    view->upgradeUnavailableButton->Press();
    Frames(1);
    EXPECT_EQ(Toasts(), 0) << "nothing to say while it can still be bought";

    // The press only queues an ad. The upgrade is granted when Finish(true) reports the video as
    // watched, which is why the pending count is checked in between.
    view->rvButton->button->Press();
    ASSERT_EQ(sdk.ads.pending.size(), 1u);
    sdk.ads.Finish(true);
    Frames(1);
    // Levels start at -1 for locked, so the first purchase gives 0. The badge shows the level plus
    // one, hence "LVL 1" for a stored 0.
    EXPECT_EQ(manager->GetCurrentLevelUpgradeLevel(UpgradeType::Rocket), 0);
    EXPECT_TRUE(view->levelTextHolder->activeSelf());
    EXPECT_EQ(view->levelText->text(), "LVL 1");
    EXPECT_EQ(view->buttonBuyText->text(), W::L("Capital.Upgrade"));
    EXPECT_FALSE(rocket->CanUpgrade());
    EXPECT_FALSE(view->buttonObject->activeSelf()) << "no buy buttons until the next load";
    EXPECT_FALSE(view->rvButton->enabled());

    // The same press that was silent before the purchase now gives a toast, as the button can no
    // longer be upgraded in this load.
    view->upgradeUnavailableButton->Press();
    Frames(1);
    EXPECT_EQ(Toasts(), 1);
    EXPECT_TRUE(ToastReads(flyAgain));
    EXPECT_EQ(manager->GetCurrentLevelUpgradeLevel(UpgradeType::Rocket), 0) << "the tap buys nothing";

    // With toasts switched off remotely the tap stays silent.
    Seconds(2.5);
    // The wait lets the first toast disappear. Without it, the zero expected after the next press
    // could not be told from a leftover toast.
    ASSERT_EQ(Toasts(), 0);
    configs.tinyMessages->EnableTinyMessages = false;
    view->upgradeUnavailableButton->Press();
    Frames(1);
    EXPECT_EQ(Toasts(), 0);
    rocket->UnsubscribeFromEvents();
}

TEST_F(BuyRocketButtonTest, APressWithoutAnyVideoShakesTheImprovedLookAndLeavesItWhereItWas) {
    sdk.premium = true;  // no interstitial stands in for the missing video
    struct Case {
        bool improved;
        bool shakes;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.improved);
        BuyRocketButton* rocket = Rocket(c.improved);
        ASSERT_NE(rocket, nullptr);
        auto* view = rocket->View();
        // The resting position is taken before the press, so the distances below measure only what
        // the press caused.
        const Engine::Vector3 start = view->transform()->localPosition();
        view->rvButton->button->Press();
        // Three frames land in the middle of the shake, while the view is still off its place; a
        // longer wait could miss the movement.
        Frames(3);
        EXPECT_TRUE(sdk.ads.pending.empty());
        const float moved = Engine::Vector3::Distance(view->transform()->localPosition(), start);
        if (c.shakes)
            EXPECT_GT(moved, 0.5f);
        else
            EXPECT_FLOAT_EQ(moved, 0.0f);
        // By now the shake must be over. The small tolerance allows for rounding but not for a
        // view left off its place.
        Seconds(0.8);
        EXPECT_NEAR(Engine::Vector3::Distance(view->transform()->localPosition(), start), 0.0f, 0.01f);
        // No ad was shown, so the level is still -1 and the one purchase of this load is not used
        // up: CanUpgrade stays true, unlike after a watched video.
        EXPECT_EQ(manager->GetCurrentLevelUpgradeLevel(UpgradeType::Rocket), -1);
        EXPECT_TRUE(rocket->CanUpgrade());
        rocket->UnsubscribeFromEvents();
        Engine::Object::DestroyImmediate(root);
    }
}

TEST_F(BuyRocketButtonTest, WithGemsTheImprovedLookKeepsItsGemButtonUpAtLevelPlusTwo) {
    // Set before Rocket for the same reason as the look's record: the button is built and shown
    // with the gem variant already chosen.
    ABConfigsHandler::gemConfig.useGems = true;
    manager->AddCurrentLevelUpgradeLevel(UpgradeType::Rocket, 1);  // unlocked at level 0
    manager->SetGems(10);
    BuyRocketButton* rocket = Rocket(true);
    ASSERT_NE(rocket, nullptr);
    auto* view = rocket->improvedUIView.get();
    // The currency manager is made by hand and given to the gem button before the press, which
    // needs it to spend from the same save that holds the 10 gems.
    auto* currency =
        Engine::GameObject::Create("Currency")->AddComponent<Game::Managers::Currency::CurrencyManager>();
    currency->persistentDataManager = manager.get();
    view->gemButton->currencyManager = currency;
    view->gemButton->persistentDataManager = manager.get();
    EXPECT_TRUE(view->buttonObject->activeSelf());
    EXPECT_TRUE(view->gemButton->gameObject()->activeSelf());
    EXPECT_FALSE(view->videoStripObject->activeSelf());
    EXPECT_FALSE(view->rvButton->enabled());
    // The price is the stored level plus two: 0 + 2 = 2 now. After the purchase the level is 1, so
    // the price becomes 3 and the balance 10 - 2 = 8.
    EXPECT_EQ(view->gemButton->CurrentPrice(), 2);
    view->gemButton->button->Press();
    EXPECT_EQ(manager->GetCurrentLevelUpgradeLevel(UpgradeType::Rocket), 1);
    EXPECT_EQ(manager->GemAmount(), 8);
    // The limit of one purchase per load belongs to videos; after paying with gems the button can
    // be upgraded again at once.
    EXPECT_TRUE(rocket->CanUpgrade());
    EXPECT_TRUE(view->buttonObject->activeSelf()) << "gems keep the buy buttons up";
    EXPECT_EQ(view->gemButton->CurrentPrice(), 3);
    rocket->UnsubscribeFromEvents();
}

TEST_F(BuyRocketButtonTest, ThePivotGoesUnderItsPointWhenItStartsAndAgainWhenNoAdsIsSwitchedOn) {
    FakeIAPManager iap;
    root = Game::Content::Levels::BoostButtonsCanvasBuilder::Build();
    auto* setter = root->GetComponent<BuyRocketButtonPivotPositionSetter>();
    ASSERT_NE(setter, nullptr);
    // The service is set before the first frame, when the setter starts, so that it can listen for
    // the no-ads event raised further down.
    setter->iapManager = &iap;
    Engine::Transform* pivot = setter->buyRocketButtonPivotObject->transform();
    Engine::Transform* point = setter->GetCurrentBuyRocketButtonPivotPoint();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(setter->GetCurrentButton(), root->GetComponentInChildren<BuyRocketButton>(true));
    // The setter does its first placement during this frame; the parent is checked only
    // afterwards.
    Frames(1);
    EXPECT_EQ(pivot->parent(), point);
    auto* rect = setter->buyRocketButtonPivotObject->GetComponent<Engine::UI::RectTransform>();
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(0, 0));

    // Moved away (a banner layout, say), no-ads brings it back at once.
    pivot->SetParent(setter->bannerABBuyRocketButtonPivotPoint.get(), false);
    // Parent, offset and scale are all changed, so the checks after the event show that each is
    // restored and not just the parent.
    rect->SetAnchoredPosition({15, 30});
    pivot->SetLocalScale(Engine::Vector3::one() * 0.5f);
    // No frame runs between the event and the checks, so the pivot must be moved inside the event
    // call itself.
    iap.EnabledNoAds().Invoke();
    EXPECT_EQ(pivot->parent(), point);
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(0, 0));
    EXPECT_EQ(pivot->localScale(), Engine::Vector3::one());
    Engine::Object::DestroyImmediate(root);  // before the purchase service it listens to
}

}  // namespace
}  // namespace ScreensTest
