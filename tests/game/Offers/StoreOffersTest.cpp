// The remove-ads popup and the double-coins-forever offer over a fake purchase service.

#include <gtest/gtest.h>

#include <functional>

#include "FakeIAPManager.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Signals/CrashPanelRequestedSignal.h"
#include "Game/UI/Buttons/Others/DoubleCoinsForeverButtons.h"
#include "Game/UI/Canvases/BuyDoubleCoinsForeverCanvas.h"
#include "Game/UI/Handlers/Others/PurchaseLoadingCanvasHandler.h"
#include "Game/UI/Others/BuyDoubleCoinsForeverWindow.h"
#include "Game/UI/Others/PermanentDoubleCoinsOfferWindow.h"
#include "Game/UI/Popups/NoAdsPopup.h"
#include "Game/UI/SystemPopups/PurchaseLoadingOverlay.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Tutorials/TutorialsFixture.h"

namespace OffersTest {
namespace {

using namespace TutorialsTest;
using Game::UI::Canvases::BuyDoubleCoinsForeverCanvas;
using Game::UI::Others::BuyDoubleCoinsForeverWindow;
using Game::UI::Others::PermanentDoubleCoinsOfferWindow;
using Game::UI::Popups::NoAdsPopup;

// Holds one fake service for the test body and the objects under test. They are given its address,
// so an event invoked on iap reaches their listeners directly.
class StoreOffersTest : public TutorialsFixture {
protected:
    // The RectTransform is added here so that callers can fetch it afterwards, as the strip
    // fixture does for its background.
    static Engine::GameObject* UIObject(const char* name, Engine::Transform* parent = nullptr) {
        auto* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }
    /// The tools frame and the overlay's handler listening to the fake purchase service.
    void MakeOverlayHandler() {
        BuildToolsFrame();
        auto* handler = Engine::GameObject::Create("Handler")
                            ->AddComponent<Game::UI::Handlers::Others::PurchaseLoadingCanvasHandler>();
        handler->uiFrame = frame;
        handler->iapManager = &iap;
        // The handler was added to an active object before its pointers were set. Switching the
        // object off and on runs its enabling again with the frame and the service in place.
        handler->gameObject()->SetActive(false);
        handler->gameObject()->SetActive(true);
    }
    FakeIAPManager iap;
};

// The popup has to react to the report itself and not to a change of state, since noAds is already
// true when the event comes.
TEST_F(StoreOffersTest, TheRemoveAdsPopupClosesWhenNoAdsIsSwitchedOnEvenIfItWasOnAlready) {
    BuildToolsFrame();
    // Made on its first opening; the container would give it the purchase service there.
    frame->Open<NoAdsPopup>(nullptr, true);
    auto* popup = frame->GetScreen<NoAdsPopup>();
    ASSERT_NE(popup, nullptr);
    // The first opening was needed to create the popup, and it ran without this service. Closing
    // and reopening it below makes the opening under test happen with the service set.
    popup->iapManager = &iap;
    frame->Close<NoAdsPopup>(true);
    // Set on the field instead of through EnableNoAds, so no event is raised before the popup is
    // open.
    iap.noAds = true;
    frame->Open<NoAdsPopup>();
    Seconds(1.0);
    ASSERT_TRUE(frame->IsVisible<NoAdsPopup>());
    iap.NotifyEnabledNoAds();  // a restoration reports it again
    Seconds(1.0);
    EXPECT_FALSE(frame->IsVisible<NoAdsPopup>());
    // Closed, it no longer listens: a later report opens nothing and closes nothing.
    iap.NotifyEnabledNoAds();
}

// One handler serves all four cases in turn. Each case has to end with the overlay hidden,
// otherwise the next one would find it visible before asking for anything.
TEST_F(StoreOffersTest, TheOverlayCoversThePurchaseFromTheRequestToTheAnswer) {
    MakeOverlayHandler();
    using Game::UI::SystemPopups::PurchaseLoadingOverlay;
    struct Case {
        const char* name;
        std::function<void()> ask;
        std::function<void()> answer;
    };
    // The lambdas raise the events directly, because the fake's own purchase and restore methods
    // raise none.
    const Case cases[] = {
        {"bought", [&] { iap.aboutToPurchase.Invoke(); },
         [&] { iap.succeeded.Invoke("io.dravel.plane.noads"); }},
        {"failed", [&] { iap.aboutToPurchase.Invoke(); }, [&] { iap.failed.Invoke(); }},
        {"restored", [&] { iap.aboutToRestore.Invoke(); },
         [&] { iap.restored.Invoke("io.dravel.plane.noads"); }},
        {"restore ended", [&] { iap.aboutToRestore.Invoke(); },
         [&] { iap.restoreFinished.Invoke(Platform::Store::RestoreResult::Failed); }},
    };
    for (const Case& c : cases) {
        c.ask();
        Seconds(0.5);
        // Checked before the answer, since the later check for a hidden overlay would also pass if
        // it had never opened.
        EXPECT_TRUE(frame->IsVisible<PurchaseLoadingOverlay>()) << c.name;
        c.answer();
        Seconds(0.5);
        EXPECT_FALSE(frame->IsVisible<PurchaseLoadingOverlay>()) << c.name;
    }
}

// A store that cannot sell refuses in the same call that announced the purchase (the purchase
// service's "Purchasing unavailable"); the overlay opened for it must not stay.
TEST_F(StoreOffersTest, ThePurchaseOverlayLeavesWhenThePurchaseIsRefusedAtOnce) {
    MakeOverlayHandler();
    // No frame runs between the two events, so the refusal arrives before the overlay's opening
    // has had a frame to progress.
    iap.aboutToPurchase.Invoke();
    iap.failed.Invoke();
    // A full second is given so that an opening finishing late would still be caught by the check.
    Seconds(1.0);
    EXPECT_FALSE(frame->IsVisible<Game::UI::SystemPopups::PurchaseLoadingOverlay>());
}

// Builds the canvas by hand with a plain and a bundled window template. noAds starts false, so the
// tests begin with the bundled window.
class DoubleCoinsCanvasTest : public StoreOffersTest {
protected:
    void SetUp() override {
        StoreOffersTest::SetUp();
        auto* root = UIObject("BuyDoubleCoinsForeverCanvas");
        group = root->AddComponent<Engine::UI::CanvasGroup>();
        auto* templates = UIObject("Templates", root->transform());
        auto window = [&](const char* name) {
            auto* go = UIObject(name, templates->transform());
            // Switched off before the window component is added, so the component starts on an
            // inactive object and the template is not on show.
            go->SetActive(false);
            return go->AddComponent<BuyDoubleCoinsForeverWindow>();
        };
        canvas = root->AddComponent<BuyDoubleCoinsForeverCanvas>();
        canvas->canvasGroup = group;
        canvas->iapManager = &iap;
        canvas->persistentDataManager = manager.get();
        canvas->defaultBuyDoubleCoinsForeverWindowTemplate = window("Plain");
        canvas->bundledBuyDoubleCoinsForeverWindowTemplate = window("Bundled");
        canvas->createBuyDoubleCoinsForeverWindowPoint = UIObject("Point", root->transform())->transform();
        // Re-enabled so its listeners see the services set above.
        root->SetActive(false);
        root->SetActive(true);
        Frames(1);
    }
    BuyDoubleCoinsForeverCanvas* canvas = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
};

// EnableNoAds sets the flag and then raises the event, and the canvas answers by replacing its
// window while it stays open.
TEST_F(DoubleCoinsCanvasTest, BuyingNoAdsSwapsTheBundledWindowForThePlainOneWithoutHiding) {
    ASSERT_NE(canvas->buyDoubleCoinsForeverWindow(), nullptr);
    EXPECT_TRUE(canvas->windowIsBundled());
    bool toggled = false;
    // The event is static, so no canvas instance is needed to subscribe. The flag keeps the last
    // value reported: true after opening, false after closing.
    auto listener = BuyDoubleCoinsForeverCanvas::onToggled.Subscribe([&](bool on) { toggled = on; });
    // The button's event is static too, so the press is simulated without a button in the scene.
    Game::UI::Buttons::Others::PermanentDoubleCoinsOfferWindowGoButton::onPressed.Invoke();
    Seconds(0.5);
    EXPECT_TRUE(toggled);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    iap.EnableNoAds();
    // A single frame is run on purpose: if the swap hid the canvas and faded it in again, the
    // alpha read below would be under 1.
    Frames(1);
    ASSERT_NE(canvas->buyDoubleCoinsForeverWindow(), nullptr);
    EXPECT_FALSE(canvas->windowIsBundled());
    EXPECT_TRUE(canvas->isShown());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Game::UI::Buttons::Others::CloseBuyDoubleCoinsForeverCanvasButton::onPressed.Invoke();
    Seconds(0.5);
    EXPECT_FALSE(toggled);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// Here the window is removed and not swapped, so the pointer has to be null once the canvas has
// closed.
TEST_F(DoubleCoinsCanvasTest, OwningDoubleCoinsHidesTheCanvasAndLeavesNoWindow) {
    Game::UI::Buttons::Others::PermanentDoubleCoinsOfferWindowGoButton::onPressed.Invoke();
    Seconds(0.5);
    manager->SetHasPermanentDoubleCoins(true);
    Seconds(0.5);
    EXPECT_FALSE(canvas->isShown());
    EXPECT_EQ(canvas->buyDoubleCoinsForeverWindow(), nullptr);
}

// The strip's object stays inactive while it is wired, so its first enabling already finds the
// data manager, background and text.
class DoubleCoinsStripTest : public StoreOffersTest {
protected:
    void SetUp() override {
        StoreOffersTest::SetUp();
        auto* root = UIObject("Strip");
        root->SetActive(false);
        background = root->GetComponent<Engine::UI::RectTransform>();
        // The height is set before the strip is enabled because it is the one it unfolds to: the
        // test reads 0 after the first frame and 130 once the offer shows.
        background->SetSizeDelta({860, 130});
        strip = root->AddComponent<PermanentDoubleCoinsOfferWindow>();
        strip->persistentDataManager = manager.get();
        strip->backgroundRectTransform = background;
        strip->text = UIObject("Text", root->transform())->AddComponent<Engine::UI::Text>();
        root->SetActive(true);
        Frames(1);
    }
    static void CrashPanel(int coins) {
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::CrashPanelRequestedSignal>().Dispatch(
            Engine::BigInteger(coins));
    }
    Engine::UI::RectTransform* background = nullptr;
    PermanentDoubleCoinsOfferWindow* strip = nullptr;
};

TEST_F(DoubleCoinsStripTest, TheStripShowsTheDoubledPayoutAndUnfoldsOnlyWhenTheOfferMayShow) {
    EXPECT_FLOAT_EQ(background->sizeDelta().y, 0.0f) << "folded at start";
    CrashPanel(12345);
    Seconds(1.0);
    // The payout is doubled, 12345 * 2 = 24690. The expected text is built with the game's own
    // formatter, so this checks the doubling and the sentence, not how numbers are shortened.
    const std::string shortText =
        Game::Utils::Others::Extensions::ToStringWithLetter(Engine::BigInteger(24690));
    EXPECT_EQ(strip->text->text(), "Collect <sprite=0> " + shortText + " now and double your coins FOREVER!");
    EXPECT_FLOAT_EQ(background->sizeDelta().y, 0.0f) << "showOffer is off by default";

    Game::Core::Config::ABConfigsHandler::permanentDoubleCoinsConfig.showOffer = true;
    // The flag is set before this second signal so that the strip handles the crash with the offer
    // allowed. The amount does not matter, as the height is what is checked.
    CrashPanel(10);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(background->sizeDelta().y, 130.0f);
    manager->SetHasPermanentDoubleCoins(true);
    // No frame runs after the setter, so the strip must switch itself off within that call.
    EXPECT_FALSE(strip->gameObject()->activeSelf());
}

}  // namespace
}  // namespace OffersTest
