// The boost buttons and gauges as the level builds them: the floating rocket button, the
// golden-wings and speedometer rocket buttons that drain and go, the rocket meter's shine, the
// accelerometer, the layout style that places the rocket button, and the rocket buy button's
// locked and bought looks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../LevelGameplay/FakeUpgrades.h"
#include "../Support/FakeAdsSdk.h"
#include "Game/Content/Levels/BoostButtonsCanvasBuilder.h"
#include "Game/Content/Screens/BoostButtonLooks.h"
#include "Game/Content/Screens/HudBuilder.h"
#include "Game/Content/Screens/ScreenLayout.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneGoldenWingsBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneRocketsBehavior.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Currency/CurrencyManager.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/UI/Buttons/Others/BuyGoldenWingsButton.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "Game/UI/Buttons/Others/BuyRocketButtonViewDefault.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/GoldenWingsStateUpdate.h"
#include "Game/UI/Buttons/Others/SpeedometerUseGoldenWingsButtonBehavior.h"
#include "Game/UI/Buttons/UseRocketButton/FloatingUseRocketButtonBehavior.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Others/RocketMeter.h"
#include "Game/UI/Speedometers/Accelerometer.h"
#include "Game/UI/Utils/FillImageTimeFiller.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "ScreensFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/JsonLinesAnalytics.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace ScreensTest {
namespace {

using Game::Content::Screens::ScreenLayout;
using Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneGoldenWingsBehavior;
using Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneRocketsBehavior;
using Game::UI::Speedometers::Accelerometer;

// Builds the boost canvas, the HUD or single components, drives them with button presses, static
// events, signals and simulated time, and checks what the player would see as well as the saved
// upgrade levels, gems and analytics records. In most tests control runs the same way: build, wire
// in the managers, call SubscribeToEvents by hand, fire the event, step time, then read the
// widgets. The events and the AB configs are static and so outlive a test, which is why tests that
// subscribe also unsubscribe and configs are put back to their defaults. The rules for plane names
// and for the layout style are checked by plain calls over tables of cases.
class BoostButtonsTest : public ScreensFixture {
protected:
    // The configs and the installed SDK pointer are global state. The pointer must be cleared here
    // because sdk is a member of the fixture and is destroyed with it, and a later test would
    // otherwise reach a dead object. The base teardown comes last.
    void TearDown() override {
        Game::Core::Config::ABConfigsHandler::accelerometerConfig = {};
        Game::Core::Config::ABConfigsHandler::gemConfig = {};
        Platform::PublisherSdk::PublisherSdk::Set(nullptr);
        ScreensFixture::TearDown();
    }
    /// The level's boost canvas with its buttons shown, as in flight.
    Engine::GameObject* BoostCanvas() {
        // The search below passes true so that inactive children are found as well; the objects it
        // switches on may start hidden, and a search of active ones would miss them.
        Engine::GameObject* root = Game::Content::Levels::BoostButtonsCanvasBuilder::Build();
        // The golden-wings holders follow the feature's state; shown here as where it is on.
        for (auto* t : root->GetComponentsInChildren<Engine::Transform>(true)) {
            Engine::GameObject* child = t->gameObject();
            if (child->name() == "UseRocketButton" || child->name() == "UseGoldenWingsButton" ||
                child->name() == "UseGoldenWingsHolder")
                child->SetActive(true);
        }
        // Disabled before the first frame runs. With the golden-wings config at its defaults these
        // components hide their holders within one frame, which would undo the SetActive calls
        // above.
        for (auto* state : root->GetComponents<Game::UI::Buttons::Others::GoldenWingsStateUpdate>())
            state->SetEnabled(false);
        // One frame lets the new components start before a test reads or presses them.
        Frames(1);
        return root;
    }
    /// The HUD of the level's screens canvas.
    Engine::Transform* Hud() {
        // The canvas transform is returned rather than the HUD's own root, so callers search down
        // from it, and one test also hangs an extra rocket button on it.
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::RectTransform>();
        Game::Content::Screens::HudBuilder::Build(canvas->transform());
        Frames(1);
        return canvas->transform();
    }

    // Lives as long as the test, but is installed only by the tests that buy something. They read
    // its pending ads and its recorded analytics afterwards.
    FakeAdsSdk sdk;
};

// Step takes the speed and the clock as arguments, so the test sets exact times and needs no
// frames. The state answers at once, while the indicator changes only after the same state has
// held for a while.
TEST_F(BoostButtonsTest, TheAccelerometerReadsSmallChangesAsSteadyAndWaitsForAStateToHold) {
    auto* go = Engine::GameObject::Create("Accelerometer");
    auto* a = go->AddComponent<Accelerometer>();
    a->upIndex = Engine::GameObject::Create("Up");
    a->downIndex = Engine::GameObject::Create("Down");
    a->stableIndex = Engine::GameObject::Create("Steady");
    // state and shown are separate because they differ on purpose: at 0.04 s the state is already
    // 0 while the display still says Up.
    struct Step {
        float speed, now;
        int state;
        const char* shown;  // the indicator on after the step (nullptr: the display not yet changed)
    };
    // From rest: up at once (0 then 0.005 s held is too short), held up, small changes steady.
    const Step steps[] = {
        {50.0f, 0.0f, 1, nullptr}, {60.0f, 0.02f, 1, "Up"},     {60.1f, 0.04f, 0, "Up"},
        {60.15f, 0.045f, 0, "Up"}, {60.2f, 0.06f, 0, "Steady"}, {59.8f, 0.08f, -1, "Steady"},
        {59.0f, 0.1f, -1, "Down"}, {59.0f, 0.12f, 0, "Down"},   {59.0f, 0.14f, 0, "Steady"}};
    // Traced: 60 to 60.1 is a change of 0.1 and reads steady, but steady has held only 0.005 s at
    // 0.045, so Up stays; at 0.06 it has held 0.02 s and Steady shows. Then 60.2 to 59.8 is a drop
    // of 0.4, which counts as down at once and is displayed one step later, at 0.1.
    for (const Step& s : steps) {
        a->Step(s.speed, s.now);
        EXPECT_EQ(a->GetAccelerationState(), s.state) << s.now;
        // The display has not been set yet after the first step, so there is no indicator to
        // compare.
        if (s.shown == nullptr) continue;
        EXPECT_EQ(a->upIndex->activeSelf(), std::string(s.shown) == "Up") << s.now;
        EXPECT_EQ(a->downIndex->activeSelf(), std::string(s.shown) == "Down") << s.now;
        EXPECT_EQ(a->stableIndex->activeSelf(), std::string(s.shown) == "Steady") << s.now;
    }
    // Missing indicators leave the display as it was.
    a->downIndex = nullptr;
    // Two rising steps 0.1 s apart would be long enough to show Up. With one indicator missing the
    // whole display is left alone, so Steady stays on and Up stays off, instead of only the
    // missing one being skipped.
    a->Step(70.0f, 1.0f);
    a->Step(80.0f, 1.1f);
    EXPECT_TRUE(a->stableIndex->activeSelf());
    EXPECT_FALSE(a->upIndex->activeSelf());
}

TEST_F(BoostButtonsTest, TheAccelerometerShowsFromTheLaunchToTheCrashOnlyWithItsRecord) {
    // Both settings run through the same launch and crash. With the record off, the launch must
    // leave the container hidden; with it on, the container appears and the crash takes it away.
    for (bool on : {false, true}) {
        // Set before the HUD is built and subscribed, so that the component sees this round's
        // value whichever moment it reads it.
        Game::Core::Config::ABConfigsHandler::accelerometerConfig.enabled = on;
        Engine::Transform* hud = Hud();
        auto* a = hud->gameObject()->GetComponentInChildren<Accelerometer>(true);
        ASSERT_NE(a, nullptr);
        a->SubscribeToEvents();  // the game's event subscriber does this on enable
        Engine::GameObject* container = a->container.get();
        ASSERT_NE(container, nullptr);
        EXPECT_FALSE(container->activeSelf());
        Game::UI::Handlers::Others::PlaneDragHandler::onLaunchedPlane.Invoke();
        EXPECT_EQ(container->activeSelf(), on);
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneCrashedSignal>().Dispatch();
        EXPECT_FALSE(container->activeSelf());
        // The launch event and the crash signal outlive this HUD. Unsubscribing before the destroy
        // keeps the second round from calling into the first round's component.
        a->UnsubscribeFromEvents();
        Engine::Object::DestroyImmediate(hud->gameObject());
    }
}

TEST_F(BoostButtonsTest, TheFloatingRocketButtonBreathesThenTakesOnePressAndFillsItsRingOverTheBoost) {
    using Game::UI::Buttons::UseRocketButton::FloatingUseRocketButtonBehavior;
    BoostCanvas();
    Engine::GameObject* go = Engine::GameObject::Find("UseRocketButton");
    ASSERT_NE(go, nullptr);
    auto* look = go->GetComponent<FloatingUseRocketButtonBehavior>();
    ASSERT_NE(look, nullptr) << "the boost canvas's rocket button wears the floating look";
    look->SubscribeToEvents();  // the game's event subscriber does this on enable
    // The look and the use button are separate components on one object with separate
    // subscriptions. Both are needed for the press below to go through as it does in flight.
    go->GetComponent<Game::UI::Buttons::UseRocketButton::UseRocketButton>()->SubscribeToEvents();
    Engine::UI::Image* outline = look->outlineImage.get();
    ASSERT_NE(outline, nullptr);
    // Only the green channel is compared, with a tolerance of 0.05, because time moves in frames
    // and rarely lands exactly on a peak. One full wave from A to B and back takes 1 s.
    EXPECT_NEAR(outline->color().g, look->unpressedOutlineColorA.g, 0.05f);
    Seconds(0.5);
    EXPECT_NEAR(outline->color().g, look->unpressedOutlineColorB.g, 0.05f) << "half a wave: colour B";
    Seconds(0.5);
    EXPECT_NEAR(outline->color().g, look->unpressedOutlineColorA.g, 0.05f) << "and back to A";

    go->GetComponent<Engine::UI::Button>()->Press();
    // Switching off interactability is what limits the button to one press. The outline turns
    // plain white, so the breathing between the two colours has to stop as well.
    EXPECT_FALSE(look->canvasGroup->interactable());
    EXPECT_TRUE(look->pressedButtonObject->activeSelf());
    EXPECT_FALSE(look->unpressedButtonObject->activeSelf());
    EXPECT_EQ(outline->color(), Engine::Color::white());

    // The press alone does not start the ring; this event does, and its second argument is the
    // boost's length in seconds. The first argument is null here, so the look has to manage with
    // the duration alone.
    PlaneRocketsBehavior::onAboutToStartRocketsBoostTimer.Invoke(nullptr, 2.0f);
    Engine::UI::Image* ring = look->timerFillImage.get();
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.0f);
    // This ring fills instead of draining: 1 s of a 2 s boost gives 0.5. The next wait is 1.05 s,
    // bringing the total to 2.05 s, so the fill has certainly reached exactly 1.
    Seconds(1.0);
    EXPECT_NEAR(ring->fillAmount(), 0.5f, 0.03f);
    Seconds(1.05);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(look->canvasGroup->alpha(), 0.0f) << "the spent button fades away";
    look->UnsubscribeFromEvents();
}

// Both buttons share one look class, so one sequence of checks serves the two, and only the event
// that starts the boost differs.
TEST_F(BoostButtonsTest, ButtonsOnTheSpeedometerDimWhenPressedAndGoOnceTheirRingHasDrained) {
    using Game::UI::Utils::SpeedometerBoostButtonLook;
    BoostCanvas();
    Engine::Transform* dial = Hud();
    struct Case {
        const char* what;
        Engine::GameObject* button;
        // Each case raises its own static event, since golden wings pass just a duration while
        // rockets pass a null first argument too.
        std::function<void()> boost;  // a boost of 2 s starts
    };
    // Both buttons are looked up or built before the loop starts, so the second one already exists
    // while the first is pressed, drained and destroyed.
    const Case cases[] = {
        {"golden wings", Engine::GameObject::Find("UseGoldenWingsButton"),
         [] { PlaneGoldenWingsBehavior::OnAboutToStart.Invoke(2.0f); }},
        // A speed ring's boost runs it too: the event comes without the button being pressed.
        {"rocket on the dial", Game::Content::Screens::BoostButtonLooks::BuildSpeedometerRocket(dial),
         [] { PlaneRocketsBehavior::onAboutToStartRocketsBoostTimer.Invoke(nullptr, 2.0f); }}};
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.what;
        c.button->SetActive(true);
        Frames(1);
        auto* look = c.button->GetComponent<SpeedometerBoostButtonLook>();
        ASSERT_NE(look, nullptr) << c.what;
        // The look is subscribed first and by its interface pointer, which the loop below compares
        // against so that it is not subscribed twice and does not answer each event twice.
        auto* subscriber = dynamic_cast<Game::Core::IEventSubscriberDeclarator*>(look);
        ASSERT_NE(subscriber, nullptr);
        subscriber->SubscribeToEvents();
        for (auto* other : c.button->GetComponents<Game::Core::IEventSubscriberDeclarator>())
            if (other != subscriber) other->SubscribeToEvents();  // the use button's click
        // The ring is fetched while the look is alive. It is reached through the look, which goes
        // away with the button, so it could not be found afterwards.
        Engine::GameObject* ringObject = look->fillImageTimeFiller->gameObject();
        Engine::UI::Image* ring = look->fillImageTimeFiller->fillImage.get();

        c.button->GetComponent<Engine::UI::Button>()->Press();
        EXPECT_FALSE(look->canvasGroup->interactable()) << c.what;
        EXPECT_TRUE(look->pressedObject->activeSelf()) << c.what;
        // The dimming is a fade, so the check waits 0.55 s for it to end before expecting exactly
        // half opacity.
        Seconds(0.55);
        EXPECT_FLOAT_EQ(look->canvasGroup->alpha(), 0.5f) << c.what;

        c.boost();
        // A full ring on the dial is 0.78 of the circle, not 1. It drains in proportion to time:
        // after 1 s of the 2 s boost half is left, 0.78 / 2 = 0.39.
        EXPECT_FLOAT_EQ(ring->fillAmount(), 0.78f) << c.what;
        Seconds(1.0);
        EXPECT_NEAR(ring->fillAmount(), 0.39f, 0.03f) << c.what;
        // Taken before the objects are destroyed. An Engine::Ref reads as null once its object is
        // gone, whereas the raw pointers in the case would still hold the old address.
        Engine::Ref<Engine::GameObject> button(c.button), ringRef(ringObject);
        // That makes 2.1 s since the boost began, just past its end. Both the button and its ring
        // must be destroyed, not merely hidden.
        Seconds(1.1);
        EXPECT_EQ(button.get(), nullptr) << c.what << ": gone for the rest of the flight";
        EXPECT_EQ(ringRef.get(), nullptr) << c.what;
    }
}

TEST_F(BoostButtonsTest, TheRocketMetersShineSweepsAcrossEveryThreeSeconds) {
    Engine::Transform* hud = Hud();
    auto* meter = hud->gameObject()->GetComponentInChildren<Game::UI::Others::RocketMeter>(true);
    ASSERT_NE(meter, nullptr);
    meter->gameObject()->SetActive(true);
    // The meter's ancestors are switched on as well, because a component under an inactive parent
    // does not run and the shine would never move.
    for (Engine::Transform* t = meter->transform(); t != nullptr; t = t->parent())
        t->gameObject()->SetActive(true);
    Frames(1);
    // The position is read after one frame, when the sweep has barely begun. Half the image's
    // width to the left of centre is its edge, so a smaller x means the shine is still outside.
    const float start = meter->shine->anchoredPosition().x;
    EXPECT_LT(meter->shineLocation(), 0.05f);
    EXPECT_LT(start, -meter->image->rectTransform()->rect().width * 0.5f) << "it starts off the left edge";
    Seconds(1.5);
    // shineLocation is the share of the sweep already done: 1.5 s of 3 s is 0.5. After 1.8 s more
    // the clock stands at 3.3 s, which is 0.3 s into the next sweep, or 0.1.
    EXPECT_NEAR(meter->shineLocation(), 0.5f, 0.03f);
    EXPECT_NEAR(meter->shine->anchoredPosition().x, 0.0f, 10.0f) << "mid-sweep over the middle";
    Seconds(1.8);
    EXPECT_NEAR(meter->shineLocation(), 0.1f, 0.03f) << "a new sweep began";
}

TEST_F(BoostButtonsTest, ALockedBoostReadsUnlockAndOneVideoPurchaseShowsLevelOneAndDimsTheButton) {
    using Game::UI::Buttons::Others::BoostUpgradeButton;
    using Game::UI::Buttons::Others::BuyRocketButton;
    Enter(pool[0]);
    Engine::GameObject* root = Game::Content::Levels::BoostButtonsCanvasBuilder::Build();
    BuyRocketButton* rocket = root->GetComponentInChildren<BuyRocketButton>(true);
    ASSERT_NE(rocket, nullptr);
    rocket->gameObject()->SetActive(true);
    // The save manager is set before subscribing and before the first frame, so the button's first
    // refresh can already read the rocket's level.
    rocket->persistentDataManager = manager.get();
    rocket->SubscribeToEvents();
    Frames(1);
    // The plain look, without upgradesUiImprovementsConfig.
    auto* view = rocket->defaultView.get();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(rocket->View(), view);
    const std::string unlock = Game::Content::Screens::ScreenWidgets::L("Capital.Unlock");
    const std::string upgrade = Game::Content::Screens::ScreenWidgets::L("Capital.Upgrade");
    // If the two words were equal, the later check that the text changed from one to the other
    // would prove nothing.
    ASSERT_NE(unlock, upgrade);
    // Upgrade levels count from 0, and -1 means not bought yet. The shown level is one higher, so
    // the first purchase moves -1 to 0 and reads "LVL 1", and LevelText(4) gives "LVL 5".
    ASSERT_EQ(manager->GetCurrentLevelUpgradeLevel(Game::Managers::Upgrades::UpgradeType::Rocket), -1);
    EXPECT_TRUE(rocket->IsLocked());
    EXPECT_EQ(view->buttonBuyText->text(), unlock);
    EXPECT_TRUE(view->lockIconImage->gameObject()->activeSelf());
    EXPECT_FALSE(view->levelText->gameObject()->activeSelf());
    EXPECT_EQ(view->rocketIconImage->color(), view->rocketIconLockedColor);

    // Paid by video (the fake store has an interstitial in its place), and reported.
    Platform::PublisherSdk::PublisherSdk::Set(&sdk);
    auto* analytics = Engine::GameObject::Create("Analytics")
                          ->AddComponent<Game::Managers::Analytics::MyAnalyticsManager>();
    // The analytics component gets both managers before the purchase, so that the report made
    // during it can draw on them.
    analytics->persistentDataManager = manager.get();
    analytics->scenesManager = scenesManager;
    rocket->myAnalyticsManager = analytics;
    // A click only queues the ad. The level must not change until Finish(true) reports the video
    // as watched and one more frame has passed.
    rocket->OnClicked();
    ASSERT_EQ(sdk.ads.pending.size(), 1u);
    sdk.ads.Finish(true);
    Frames(1);  // the video button pays on the frame after the video
    EXPECT_EQ(manager->GetCurrentLevelUpgradeLevel(Game::Managers::Upgrades::UpgradeType::Rocket), 0);
    EXPECT_EQ(view->levelText->text(), "LVL 1");
    EXPECT_TRUE(view->levelText->gameObject()->activeSelf());
    EXPECT_EQ(view->buttonBuyText->text(), upgrade);
    EXPECT_FALSE(view->lockIconImage->gameObject()->activeSelf());
    EXPECT_EQ(view->rocketIconImage->color(), Engine::Color::white());
    // The limit shows in three places: the rule itself, the button's flag and the view's canvas
    // group. They have to agree, or the button would look usable while refusing clicks.
    EXPECT_FALSE(rocket->CanUpgrade()) << "one video purchase per level load";
    EXPECT_FALSE(rocket->IsInteractable);
    EXPECT_FALSE(view->canvasGroup->interactable());
    Seconds(0.6);
    EXPECT_FLOAT_EQ(view->canvasGroup->alpha(), 0.5f);
    // A click sent straight to the handler bypasses the disabled canvas group, so this checks that
    // the purchase rule also holds in code: no ad is queued and the level stays at 0.
    rocket->OnClicked();
    EXPECT_TRUE(sdk.ads.pending.empty());
    EXPECT_EQ(manager->GetCurrentLevelUpgradeLevel(Game::Managers::Upgrades::UpgradeType::Rocket), 0);
    EXPECT_EQ(BoostUpgradeButton::LevelText(4), "LVL 5");
    // The reference cast throws if the analytics is of another kind, so the count cannot quietly
    // stay at zero for that reason. Filtering by record kind and placement leaves only rocket
    // purchases paid by video.
    int reported = 0;
    for (const auto& record :
         dynamic_cast<Platform::PublisherSdk::JsonLinesAnalytics&>(sdk.local.Analytics()).Records())
        if (record.value("record", "") == "item_transaction" && record.value("placement", "") == "RocketRV")
            ++reported;
    EXPECT_EQ(reported, 1) << "one rocket bought by video";
    rocket->UnsubscribeFromEvents();
}

TEST_F(BoostButtonsTest, WithGemsTheBuyButtonsPayByGemsStayUsableAndReportTheGemsSpent) {
    using Game::Managers::Upgrades::UpgradeType;
    using Game::UI::Buttons::Others::BoostUpgradeButton;
    struct Case {
        UpgradeType type;
        // The two prices follow different rules. The rocket starts at level 0 and costs 0 + 2 = 2,
        // then 1 + 2 = 3; golden wings start at 1 and then cost 2. Either way the price rises by
        // one with each purchase.
        int firstPrice;  // rocket: its level + 2; golden wings: the gem button's own start
        const char* boostPlacement;
        const char* gemPlacement;
    };
    const Case cases[] = {{UpgradeType::Rocket, 2, "RocketGem", "Rocket"},
                          {UpgradeType::GoldenWings, 1, "GoldenWingsGem", "GoldenWings"}};
    // Turned on before the canvas is built and the buttons subscribe, so the setting is in place
    // from the start. TearDown puts it back.
    Game::Core::Config::ABConfigsHandler::gemConfig.useGems = true;
    Enter(pool[0]);
    Platform::PublisherSdk::PublisherSdk::Set(&sdk);
    auto* currency =
        Engine::GameObject::Create("Currency")->AddComponent<Game::Managers::Currency::CurrencyManager>();
    currency->persistentDataManager = manager.get();
    auto* analytics = Engine::GameObject::Create("Analytics")
                          ->AddComponent<Game::Managers::Analytics::MyAnalyticsManager>();
    analytics->persistentDataManager = manager.get();
    analytics->scenesManager = scenesManager;
    Engine::GameObject* root = Game::Content::Levels::BoostButtonsCanvasBuilder::Build();
    // The state components are stopped so they cannot hide the golden-wings buttons again, and
    // their objects are shown by hand, because the gem button must be active in the hierarchy to
    // be tested.
    for (auto* state : root->GetComponents<Game::UI::Buttons::Others::GoldenWingsStateUpdate>()) {
        state->SetEnabled(false);
        state->obj->SetActive(true);  // as where golden wings are on
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Adding 1 to the locked level of -1 gives 0, so the loop tests upgrades of an unlocked
        // boost and not the unlocking itself.
        manager->AddCurrentLevelUpgradeLevel(c.type, 1);  // unlocked at level 0
        BoostUpgradeButton* buy = nullptr;
        // The rocket's button is the one that casts to BuyRocketButton and the golden-wings button
        // is the one that does not, so comparing the two truths picks the right button for either
        // case.
        for (auto* b : root->GetComponentsInChildren<BoostUpgradeButton>(true))
            if ((c.type == UpgradeType::Rocket) ==
                (dynamic_cast<Game::UI::Buttons::Others::BuyRocketButton*>(b) != nullptr))
                buy = b;
        ASSERT_NE(buy, nullptr);
        buy->persistentDataManager = manager.get();
        buy->myAnalyticsManager = analytics;
        // The gem button keeps its own manager pointers, apart from those of the buy button around
        // it, so both sets have to be filled in.
        buy->gemButton->currencyManager = currency;
        buy->gemButton->persistentDataManager = manager.get();
        buy->gameObject()->SetActive(true);
        buy->SubscribeToEvents();
        Frames(1);
        // The rocket's look is its view's.
        auto* asRocket = dynamic_cast<Game::UI::Buttons::Others::BuyRocketButton*>(buy);
        // The rocket button leaves its strip and canvas group to a view object, while the
        // golden-wings button holds them itself. The checks below use whichever applies.
        auto* rocketView = asRocket != nullptr ? asRocket->View() : nullptr;
        Engine::GameObject* videoStrip =
            rocketView ? rocketView->videoStripObject.get() : buy->videoStripObject.get();
        Engine::UI::CanvasGroup* group = rocketView ? rocketView->canvasGroup.get() : buy->canvasGroup.get();
        ASSERT_NE(videoStrip, nullptr);
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(buy->gemButton->gameObject()->activeInHierarchy());
        EXPECT_FALSE(videoStrip->activeSelf()) << "gems pay, not videos";
        EXPECT_EQ(buy->gemButton->CurrentPrice(), c.firstPrice);
        EXPECT_EQ(buy->gemButton->priceText->text(), std::to_string(c.firstPrice));

        // Set afresh for each case, so the sums do not depend on what the previous case spent. The
        // rocket goes from 10 to 8 and then 5, golden wings from 10 to 9 and then 7.
        manager->SetGems(10);
        buy->OnClicked();  // the video path is closed
        EXPECT_TRUE(sdk.ads.pending.empty());
        buy->gemButton->button->Press();
        EXPECT_EQ(manager->GetCurrentLevelUpgradeLevel(c.type), 1);
        EXPECT_EQ(manager->GemAmount(), 10 - c.firstPrice);
        EXPECT_EQ(buy->gemButton->CurrentPrice(), c.firstPrice + 1) << "still level + 2 for the rocket";
        EXPECT_TRUE(buy->CanUpgrade()) << "gems keep the button usable";
        // Waits as long as the dimming after a video purchase takes, so a fade started by mistake
        // would show as an opacity below 1.
        Seconds(0.6);
        EXPECT_TRUE(group->interactable());
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
        buy->gemButton->button->Press();
        EXPECT_EQ(manager->GetCurrentLevelUpgradeLevel(c.type), 2);

        // Each gem purchase leaves two records: one for the boost gained and one for the gems
        // spent. Records of both cases pile up in the same log, and the different placements keep
        // them apart.
        std::vector<std::string> spent;
        int boosts = 0;
        for (const auto& record :
             dynamic_cast<Platform::PublisherSdk::JsonLinesAnalytics&>(sdk.local.Analytics()).Records()) {
            if (record.value("record", "") != "item_transaction") continue;
            if (record.value("placement", "") == c.boostPlacement) ++boosts;
            if (record.value("placement", "") == c.gemPlacement)
                spent.push_back(record.value("direction", "") + record.value("amount", ""));
        }
        EXPECT_EQ(boosts, 2);
        // Direction and amount are joined into one string, so the rocket gives "Out2" and "Out3".
        // The price rises right after a purchase, so a report that read it too late would give 3
        // and 4.
        EXPECT_EQ(spent, (std::vector<std::string>{"Out" + std::to_string(c.firstPrice),
                                                   "Out" + std::to_string(c.firstPrice + 1)}))
            << "the price just paid";
        buy->UnsubscribeFromEvents();
    }
}

TEST_F(BoostButtonsTest, ALevelsTierPlaneNameFindsThePlaneItFliesForItsWings) {
    // The level catalogue names its first tier's plane "Planes/Savanna_Tier1", which is no plane
    // file: read as a file it was never found, so golden wings never showed and each level logged
    // a missing plane. Such a name stands for the plane the level flies at its first tier.
    using Game::Content::Levels::BoostButtonsCanvasBuilder;
    struct Case {
        const char* plane;
        const char* firstTier;
        bool wings;
    };
    // A plane's own name counts with or without the "Planes/" prefix, and the second argument
    // matters when the first is a tier name. With no first tier, or one that has no plane file,
    // the answer is false, and so it is for an empty name or a path that leads to something other
    // than a plane.
    for (const Case& c : {Case{"Planes/Savanna_Tier1", "Plane_Tier1", true}, Case{"Plane_Tier2", "", true},
                          Case{"Planes/Plane_Solar", "", true}, Case{"Planes/Savanna_Tier1", "", false},
                          Case{"Planes/Savanna_Tier1", "Plane_Missing", false}, Case{"", "", false},
                          Case{"../Levels/Levels", "", false}}) {
        SCOPED_TRACE(std::string(c.plane) + " / " + c.firstTier);
        EXPECT_EQ(BoostButtonsCanvasBuilder::PlaneHasWings(c.plane, c.firstTier), c.wings);
    }
}

TEST_F(BoostButtonsTest, GoldenWingsShowOnlyWhereTheFeatureCanBeUsedAndUnlockedWhenAsked) {
    using Game::UI::Buttons::Others::GoldenWingsStateUpdate;
    // Stands in for the upgrades manager so that the engine tier and the unlock can be switched
    // per case without saving real upgrades. Both start true, and each case sets them again.
    struct Upgrades : LevelGameplayTest::FakeUpgrades {
        bool wings = true, unlocked = true;
        bool IsWingsEnabled() override { return wings; }
        bool UnlockedGoldenWings() override { return unlocked; }
    };
    struct Case {
        const char* what;
        bool enabled;
        int minLevel;
        bool engineTierAboveOne, planeHasWings, unlocked, checkUnlocked;
        bool shown;
    };
    // The first row meets each condition and the failing rows break one at a time, so a failure
    // points at the condition concerned. Being locked only hides the object when checkUnlocked is
    // set, as the last two rows show.
    const Case cases[] = {
        {"all there", true, 0, true, true, true, true, true},
        {"record off", false, 0, true, true, true, false, false},
        {"level counter below minLevel", true, 1, true, true, true, false, false},
        {"engine tier 1", true, 0, false, true, true, false, false},
        {"a plane without wings", true, 0, true, false, true, false, false},
        {"locked, not asked", true, 0, true, true, false, false, true},
        {"locked, asked", true, 0, true, true, false, true, false},
    };
    Enter(pool[0]);
    // The minLevel row depends on this: a counter of 0 is below 1 but not below 0, so only that
    // row fails on the level.
    ASSERT_EQ(manager->CurrentLevelCounter(), 0);
    ASSERT_NE(scenesManager->GetActiveSceneLevelData(), nullptr);
    Upgrades upgrades;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game::Core::Config::ABConfigsHandler::goldenWingsConfig.enabled = c.enabled;
        Game::Core::Config::ABConfigsHandler::goldenWingsConfig.minLevel = c.minLevel;
        upgrades.wings = c.engineTierAboveOne;
        upgrades.unlocked = c.unlocked;
        auto* shown = Engine::GameObject::Create("Wings");
        auto* state = Engine::GameObject::Create("State")->AddComponent<GoldenWingsStateUpdate>();
        state->obj = shown;
        state->checkUnlocked = c.checkUnlocked;
        state->persistentDataManager = manager.get();
        state->scenesManager = scenesManager;
        state->upgradesManager = &upgrades;
        const bool hasWings = c.planeHasWings;
        // The flag is captured by value because the component keeps the function after this round
        // of the loop has ended.
        state->planeHasWings = [hasWings](const std::string&) { return hasWings; };
        // Refresh decides at once, so no frame has to pass before the two checks. The state and
        // the object's visibility are compared separately because they must not drift apart.
        state->Refresh();
        EXPECT_EQ(state->state(), c.shown);
        EXPECT_EQ(shown->activeSelf(), c.shown);
    }

    // Bought during the level: the object follows the save game's change at once.
    Game::Core::Config::ABConfigsHandler::goldenWingsConfig = {};
    Game::Core::Config::ABConfigsHandler::goldenWingsConfig.enabled = true;
    upgrades.unlocked = false;
    auto* shown = Engine::GameObject::Create("Wings");
    auto* state = Engine::GameObject::Create("State")->AddComponent<GoldenWingsStateUpdate>();
    state->obj = shown;
    state->checkUnlocked = true;
    state->persistentDataManager = manager.get();
    state->scenesManager = scenesManager;
    state->upgradesManager = &upgrades;
    state->planeHasWings = [](const std::string&) { return true; };
    state->SubscribeToEvents();
    state->Refresh();
    EXPECT_FALSE(shown->activeSelf());
    // The fake has to change first. The save game's change triggers the refresh, which asks the
    // upgrades manager at that moment; in the other order it would still hear "locked" and keep
    // the object hidden.
    upgrades.unlocked = true;
    manager->AddCurrentLevelUpgradeLevel(Game::Managers::Upgrades::UpgradeType::GoldenWings, 1);
    EXPECT_TRUE(shown->activeSelf());
    state->UnsubscribeFromEvents();
    // TearDown resets the accelerometer and gem configs but not this one, so the test puts it back
    // itself.
    Game::Core::Config::ABConfigsHandler::goldenWingsConfig = {};
}

TEST_F(BoostButtonsTest, TheLevelsGoldenWingsButtonsHideWhileTheFeatureIsOff) {
    Game::Core::Config::ABConfigsHandler::goldenWingsConfig = {};
    Engine::GameObject* root = Game::Content::Levels::BoostButtonsCanvasBuilder::Build();
    Frames(1);
    // Counting guards the loop, which would pass without checking anything if the canvas had no
    // such components.
    int holders = 0;
    for (auto* state : root->GetComponents<Game::UI::Buttons::Others::GoldenWingsStateUpdate>()) {
        ASSERT_NE(state->obj.get(), nullptr);
        EXPECT_FALSE(state->obj->activeSelf()) << state->obj->name();
        ++holders;
    }
    EXPECT_EQ(holders, 2) << "the buy and the use buttons";
}

TEST_F(BoostButtonsTest, TheUseButtonsLeaveAtTheFinishLine) {
    Engine::GameObject* root = BoostCanvas();
    auto* canvas = root->GetComponent<Game::Content::Levels::BoostButtonsCanvas>();
    ASSERT_NE(canvas, nullptr);
    canvas->SubscribeToEvents();
    // Both buttons must be visible beforehand, or finding the golden-wings one hidden after the
    // signal would prove nothing.
    ASSERT_TRUE(canvas->useRocketButton->activeSelf());
    ASSERT_TRUE(canvas->useGoldenWingsButton->activeSelf());
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneReachedFinishLineSignal>().Dispatch(1300);
    // The rocket button is the gameplay handler's to fade out (its finish test covers that).
    EXPECT_TRUE(canvas->useRocketButton->activeSelf());
    EXPECT_FALSE(canvas->useGoldenWingsButton->activeSelf())
        << "nothing to boost over the level-complete popup";
    canvas->UnsubscribeFromEvents();
}

// Needs no fixture, since the layout is read straight from text. Style takes the allowed names
// with the default first, and falls back to it when the entry is absent, unknown or not a string.
TEST(BoostButtonStyleRules, TheRocketButtonFloatsUnlessTheLayoutNamesTheSpeedometer) {
    struct Case {
        const char* json;
        const char* style;
    };
    // The last two rows are valid JSON of the wrong type: a number where a name belongs, and a
    // list where the styles object belongs. Both must give the default instead of an error.
    const Case cases[] = {{R"({"elements": {}})", "floating"},
                          {R"({"elements": {}, "styles": {"rocketButton": "speedometer"}})", "speedometer"},
                          {R"({"elements": {}, "styles": {"rocketButton": "sideways"}})", "floating"},
                          {R"({"elements": {}, "styles": {"rocketButton": 3}})", "floating"},
                          {R"({"elements": {}, "styles": [1]})", "floating"}};
    for (const Case& c : cases)
        EXPECT_EQ(ScreenLayout::FromText(c.json).Style("rocketButton", {"floating", "speedometer"}), c.style)
            << c.json;
}

}  // namespace
}  // namespace ScreensTest
