// The wallet: the change label's running sum, the get-currency sequence (icons, credits, the one
// ticket save, a sequence cut short), the ticket recharge and its notification, and the windows of
// the interface manager.

#include <gtest/gtest.h>

#include "../Support/FakeAdsSdk.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Currency/CurrencyManager.h"
#include "Game/Managers/UI/UIWindowTemplates.h"
#include "Game/UI/Canvases/ConfirmationWindowCanvas.h"
#include "Game/UI/Canvases/GetCurrencySequenceCanvas.h"
#include "Game/UI/Canvases/ProgressBarWindowCanvas.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/CurrencyCounters/PlaneTicketsCurrencyCounter.h"
#include "ScreensFixture.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Templates.h"
#include "engine/Di/ContainerBuilder.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/RectTransform.h"
#include "platform/Notifications/LocalNotifications.h"
#include "platform/PublisherSdk/JsonLinesAnalytics.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace ScreensTest {
namespace {

using Game::Managers::UI::UIWindowTemplates;
using Game::UI::Canvases::GetCurrencySequenceCanvas;
using Game::UI::CurrencyCounters::CurrencyCounter;
using Game::UI::CurrencyCounters::PlaneTicketsCurrencyCounter;
using Platform::Notifications::LocalNotifications;

/// A label with its canvas group, as the counters are built.
Engine::UI::Text* MakeLabel(const char* name, Engine::UI::CanvasGroup** group = nullptr) {
    // The group is added only when the caller asks for it, and it sits on the same object as the
    // text, so switching off the group's object switches off the label too.
    auto* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::UI::RectTransform>();
    if (group != nullptr) *group = go->AddComponent<Engine::UI::CanvasGroup>();
    return go->AddComponent<Engine::UI::Text>();
}

// Adds the currency manager and a service container to ScreensFixture. SetUp subscribes to the
// static onEnabled event, so game components that a test enables later are injected with this
// fixture's manager, currency and configs; TearDown undoes the static state before the base
// fixture goes.
class WalletTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        LocalNotifications::Reset();
        auto* go = Engine::GameObject::Create("Currency");
        currency = go->AddComponent<Game::Managers::Currency::CurrencyManager>();
        // Wired by hand, because the component is added before the onEnabled subscription below
        // exists.
        currency->persistentDataManager = manager.get();
        // What the scene injector does in the game: every enabled game component gets its services.
        Engine::ContainerBuilder builder;
        builder.RegisterInstance(*manager).AsSelf();
        builder.RegisterInstance(*currency).As<Game::Managers::Currency::ICurrencyManager>();
        builder.RegisterInstance(configs).As<Game::Managers::RemoteConfigs::IRemoteConfigsManager>();
        container = builder.Build();
        // The handler captures this and reads the container member each time it fires, so both
        // have to outlive the subscription. Release leaves the subscription in place without a
        // handle; resetting the static events in TearDown is what ends it.
        Game::Core::GameBehaviour::onEnabled
            .Subscribe([this](Game::Core::GameBehaviour* c) { container->Inject(c); })
            .Release();
    }
    void TearDown() override {
        // Drops the handler that captured this. Left in the static event, it would run for
        // components of later tests with a fixture that no longer exists.
        Game::Core::GameBehaviour::ResetStaticEvents();
        LocalNotifications::Reset();
        // Undoes the fixed local time that the notification test sets, so that later tests don't
        // inherit it.
        Engine::Clock::Reset();
        ScreensFixture::TearDown();
    }

    // Builds the counter without a screen template: its own canvas group on its object, and two
    // separate labels for the amount and the change. Only the change label gets a group, which is
    // the one the fade test watches.
    CurrencyCounter* MakeCounter() {
        auto* go = Engine::GameObject::Create("Counter");
        go->AddComponent<Engine::UI::RectTransform>();
        auto* counter = go->AddComponent<CurrencyCounter>();
        counter->canvasGroup = go->AddComponent<Engine::UI::CanvasGroup>();
        counter->text = MakeLabel("Amount");
        Engine::UI::CanvasGroup* group = nullptr;
        counter->currencyChangeLabelText = MakeLabel("Change", &group);
        counter->currencyChangeLabelCanvasGroup = group;
        return counter;
    }

    /// Runs a sequence of amount icons from template on the interface manager.
    GetCurrencySequenceCanvas* Sequence(const char* iconTemplate, int64_t amount) {
        uiManager->CreateGetCurrencySequenceCanvas(Engine::Template(iconTemplate), Engine::BigInteger(amount),
                                                   Engine::Vector3(540, 1800, 0), false);
        // The canvas is looked up after its creation. With several alive, back() need not be the
        // one just made, so a test should end one sequence before it starts the next.
        auto canvases = Engine::GameObject::FindObjectsOfType<GetCurrencySequenceCanvas>();
        return canvases.empty() ? nullptr : canvases.back();
    }

    /// The save file as a fresh start would read it.
    Engine::BigInteger TicketsOnDisk() {
        // A second manager on the same folder knows only what was written there, so this tells a
        // real save from an amount that merely changed in memory.
        PersistentDataManager fresh(services, dir.path().string());
        fresh.Initialize();
        return fresh.PlaneTicketsAmount();
    }

    Game::Managers::Currency::CurrencyManager* currency = nullptr;
    std::unique_ptr<Engine::Resolver> container;
};

TEST_F(WalletTest, TheChangeLabelSumsChangesWithinASecondAndForgetsThemOnceFaded) {
    CurrencyCounter* counter = MakeCounter();
    Frames(1);
    counter->OnCurrencyAmountChanged(1000, 1500);
    EXPECT_EQ(counter->text->text(), "1500");
    EXPECT_EQ(counter->currencyChangeLabelText->text(), "+500");
    Seconds(0.5);
    // Comes half a second after the first change, so the two add up: 500 - 100 = +400.
    counter->OnCurrencyAmountChanged(1500, 1400);
    EXPECT_EQ(counter->text->text(), "1400");
    EXPECT_EQ(counter->currencyChangeLabelText->text(), "+400");
    // Now 1.4 s after the first change but only 0.9 s after the second; the label must still be
    // there.
    Seconds(0.9);
    EXPECT_TRUE(counter->currencyChangeLabelCanvasGroup->gameObject()->activeSelf())
        << "1 s after the last change";
    // 2.2 s after the last change the fade is over: the label's object is inactive and the sum is
    // back to 0.
    Seconds(1.3);
    EXPECT_FALSE(counter->currencyChangeLabelCanvasGroup->gameObject()->activeSelf());
    EXPECT_EQ(counter->currencyChangeCounter(), 0);
    // A change of zero takes the plus sign.
    counter->OnCurrencyAmountChanged(1400, 1400);
    EXPECT_EQ(counter->currencyChangeLabelText->text(), "+0");
    // Proves that the old sum is gone: had the earlier +400 been kept, this would read "+0".
    counter->OnCurrencyAmountChanged(1400, 1000);
    EXPECT_EQ(counter->currencyChangeLabelText->text(), "-400");
}

TEST_F(WalletTest, ThreeTicketsRaiseThreeEventsAndOneSave) {
    manager->SetPlaneTicketsAmount(4);
    // Counting starts after the amount is set to 4, so only the sequence's own changes are
    // counted.
    int events = 0;
    manager->OnPlaneTicketsAmountChanged
        .Subscribe([&](const Engine::BigInteger&, const Engine::BigInteger&) { ++events; })
        .Release();
    Sequence(UIWindowTemplates::PlaneTicketIcon, 3);
    Seconds(1.5);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(manager->PlaneTicketsAmount(), 7);
    EXPECT_FALSE(manager->SuppressSave());
    // The amount in memory would be 7 even if nothing had been written, so the file is checked
    // separately.
    EXPECT_EQ(TicketsOnDisk(), 7);
}

TEST_F(WalletTest, ManyGemsFlyAsAtMostThirtyIconsAndCreditTheWholeAmount) {
    Game::Core::Config::ABConfigsHandler::gemConfig.useGems = true;
    GetCurrencySequenceCanvas* canvas = Sequence(UIWindowTemplates::GemIcon, 5000000000LL);  // beyond 32 bits
    ASSERT_NE(canvas, nullptr);
    Frames(1);
    // Thirty icons can't share the amount evenly: 30 x 166,666,666 is 4,999,999,980, which leaves
    // 20 gems over. The exact total below therefore also checks that the remainder is credited.
    EXPECT_EQ(canvas->GetComponentsInChildren<Game::UI::CurrencyUIObjects::CurrencyUIObject>().size(), 30u);
    Seconds(3.0);
    EXPECT_EQ(manager->GemAmount(), Engine::BigInteger(5000000000LL));
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<GetCurrencySequenceCanvas>().empty());
}

TEST_F(WalletTest, ASequenceCutShortCreditsWhatHadNotArrived) {
    const Engine::BigInteger before = manager->SkipitsAmount();
    GetCurrencySequenceCanvas* canvas = Sequence(UIWindowTemplates::SkipitIcon, 12);
    ASSERT_NE(canvas, nullptr);
    Seconds(1.75);  // some icons have arrived
    const Engine::BigInteger partway = manager->SkipitsAmount();
    // The two strict bounds make sure that the cut falls in the middle, with at least one of the
    // 12 credited and at least one still to come. If the icons' timing changes, the 1.75 s above
    // has to move with it.
    EXPECT_GT(partway, before);
    EXPECT_LT(partway, before + 12);
    Engine::Object::Destroy(canvas->gameObject());
    Frames(1);
    EXPECT_EQ(manager->SkipitsAmount(), before + 12);
    // Long enough for leftover flights to land, had they survived the canvas; the amount must not
    // move again.
    Seconds(2.0);
    EXPECT_EQ(manager->SkipitsAmount(), before + 12) << "nothing twice";

    manager->SetPlaneTicketsAmount(1);
    // The same cut for tickets, after two frames. All 1 + 5 = 6 must be credited, saving must be
    // switched on again and the file must be written, although the sequence never reached its own
    // end.
    GetCurrencySequenceCanvas* tickets = Sequence(UIWindowTemplates::PlaneTicketIcon, 5);
    Frames(2);
    Engine::Object::Destroy(tickets->gameObject());
    Frames(1);
    EXPECT_EQ(manager->PlaneTicketsAmount(), 6);
    EXPECT_FALSE(manager->SuppressSave());
    EXPECT_EQ(TicketsOnDisk(), 6);
}

class TicketsTest : public WalletTest {
protected:
    // Sets up the saved state first and the counter last, because the counter credits the tickets
    // that are due when it starts. A negative secondsSinceStart puts the timer's start in the
    // future.
    PlaneTicketsCurrencyCounter* MakeTicketsCounter(
        int tickets, int secondsSinceStart,
        Game::Managers::Analytics::MyAnalyticsManager* analytics = nullptr) {
        SetCounter(3);
        manager->SetPlaneTicketsAmount(tickets);
        manager->SetTimer(PlaneTicketsCurrencyCounter::TIMER_KEY);
        // SetTimer starts the key at now; the negative increment then moves the start back by that
        // many seconds.
        manager->IncrementTimer(PlaneTicketsCurrencyCounter::TIMER_KEY, -secondsSinceStart);
        auto* go = Engine::GameObject::Create("Tickets");
        // Inactive while the fields are filled in, so that the code that runs on enabling finds
        // them all set at SetActive(true).
        go->SetActive(false);
        auto* counter = go->AddComponent<PlaneTicketsCurrencyCounter>();
        counter->persistentDataManager = manager.get();
        counter->remoteConfigsManager = &configs;
        counter->myAnalyticsManager = analytics;
        counter->currencyCounter = MakeCounter();
        auto* holder = Engine::GameObject::Create("Timer", go->transform());
        counter->rechargeTimerHolder = holder;
        counter->rechargeTimerText = MakeLabel("Countdown");
        go->SetActive(true);
        Frames(1);
        return counter;
    }
};

TEST_F(TicketsTest, TenOfThirtyAfter1250SecondsGainTwoAndShowNineTen) {
    // A ticket takes 600 s: 1250 s hold two full periods with 50 s left over, so the next is due
    // in 550 s, shown as 09:10.
    PlaneTicketsCurrencyCounter* counter = MakeTicketsCounter(10, 1250);
    EXPECT_EQ(manager->PlaneTicketsAmount(), 12);
    EXPECT_EQ(manager->GetTimerElapsed(PlaneTicketsCurrencyCounter::TIMER_KEY), 50);
    EXPECT_EQ(counter->rechargeTimerText->text(), "09:10");
}

TEST_F(TicketsTest, TheTimersCreditIsReportedAsATimerCharge) {
    FakeAdsSdk sdk;
    // Has to be set before the counter is made, since the credit is reported while the counter
    // starts.
    Platform::PublisherSdk::PublisherSdk::Set(&sdk);
    auto* analytics = Engine::GameObject::Create("Analytics")
                          ->AddComponent<Game::Managers::Analytics::MyAnalyticsManager>();
    analytics->persistentDataManager = manager.get();
    MakeTicketsCounter(10, 1250, analytics);
    int reports = 0;
    // Other records are passed over; value() with a default also copes with records that lack a
    // field. The amount is compared as text.
    for (const auto& r :
         dynamic_cast<Platform::PublisherSdk::JsonLinesAnalytics&>(sdk.local.Analytics()).Records())
        if (r.value("record", "") == "item_transaction" && r.value("itemName", "") == "Ticket") {
            ++reports;
            EXPECT_EQ(r.value("placement", ""), "TimerCharge");
            EXPECT_EQ(r.value("amount", ""), "2");
        }
    // Both tickets go into one report with amount 2, not one report each.
    EXPECT_EQ(reports, 1);
    // The SDK is a local of this test, so the global pointer is cleared before it goes out of
    // scope. The checks above are EXPECTs, so a failed one still gets here.
    Platform::PublisherSdk::PublisherSdk::Set(nullptr);
}

TEST_F(TicketsTest, TheCapacityCapsTheCreditAndHidesTheCountdown) {
    // Two tickets are due, but 29 + 2 would pass the capacity of 30, so one is credited. At
    // capacity nothing recharges and the countdown is hidden.
    PlaneTicketsCurrencyCounter* counter = MakeTicketsCounter(29, 1250);
    EXPECT_EQ(manager->PlaneTicketsAmount(), 30);
    EXPECT_FALSE(counter->rechargeTimerHolder->activeSelf());
}

TEST_F(TicketsTest, AClockSetBackRestartsTheTimerAtNowAndCreditsNothing) {
    MakeTicketsCounter(10, -5000);  // the key lies 5000 s in the future
    EXPECT_EQ(manager->PlaneTicketsAmount(), 10);
    EXPECT_EQ(manager->GetTimerElapsed(PlaneTicketsCurrencyCounter::TIMER_KEY), 0);
}

TEST_F(TicketsTest, TheCountdownShowsHoursFromAnHourUp) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3700 s is 1 h 1 min 40 s, with no leading zero on the hour; 3599 is the last value without
    // hours; a negative rest shows as zero.
    for (const Case& c : {Case{3700, "1:01:40"}, Case{3599, "59:59"}, Case{550, "09:10"}, Case{0, "00:00"},
                          Case{-3, "00:00"}})
        EXPECT_EQ(PlaneTicketsCurrencyCounter::FormatCountdown(c.seconds), c.text) << c.seconds;
}

TEST_F(TicketsTest, SpendingDownToHalfSchedulesTheOneNotificationAndCancelsOnlyItsOwn) {
    configs.notifications->existingNotificationsEnabled = true;
    // Fixes the local clock at the manager's time, so the fire time can be compared with Now()
    // below.
    Engine::Clock::SetLocal(manager->Now());
    MakeTicketsCounter(30, 0);
    // A notification that isn't the counter's own; it must survive both the scheduling and the
    // cancelling.
    LocalNotifications::Schedule({42, "Other", "kept", manager->Now().AddSeconds(99999)});
    manager->SetPlaneTicketsAmount(16);
    auto ids = [] {
        std::vector<int> out;
        for (const auto& n : LocalNotifications::Scheduled()) out.push_back(n.id);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int>{42})) << "16 of 30 schedules nothing";
    // Exactly half of 30 is enough to schedule; 16 was still above it.
    manager->SetPlaneTicketsAmount(15);
    auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    // The order of the list is not relied on; the entry that isn't 42 is the counter's.
    const auto& mine = scheduled[0].id == 42 ? scheduled[1] : scheduled[0];
    EXPECT_EQ(mine.id, PlaneTicketsCurrencyCounter::NotificationId);
    EXPECT_EQ(mine.title, "Ready for takeoff!");
    // The notification fires when the tickets are full again: 15 missing x 600 s = 9000 s.
    EXPECT_NEAR(mine.fireTime.SecondsSince(manager->Now()), 9000.0, 1.0);
    manager->SetPlaneTicketsAmount(30);
    EXPECT_EQ(ids(), (std::vector<int>{42})) << "full: only its own is cancelled";
}

TEST_F(WalletTest, TheProgressLabelTruncatesAndTheFillIsNotClamped) {
    struct Case {
        float p;
        const char* text;
    };
    // 0.29f is stored slightly below 0.29, so truncating gives 28; a product rounded to float
    // would already be 29. The label stops at 0% and 100%.
    for (const Case& c : {Case{0.29f, "28%"}, Case{0.999f, "99%"}, Case{1.2f, "100%"}, Case{1.257f, "100%"},
                          Case{-0.2f, "0%"}})
        EXPECT_EQ(Game::UI::Canvases::ProgressBarWindowCanvas::PercentageLabel(c.p), c.text) << c.p;
    uiManager->ToggleProgressBarWindow(true);
    auto* bar =
        uiManager->progressBarWindowCanvas()->GetComponent<Game::UI::Canvases::ProgressBarWindowCanvas>();
    ASSERT_NE(bar, nullptr);
    uiManager->TryToSetProgressBarPercentage(1.2f);
    // Unlike the label, the mask grows past its full width, here to 1.2 times.
    EXPECT_FLOAT_EQ(bar->maskRectTransform->sizeDelta().x, bar->maskRectTransformFullWidth * 1.2f);
}

// Accepts every change of state without checking it, and leaves state public so that a test can
// set the starting point and read the result.
class FakeStateMachine : public Game::Core::GameStates::IGameStateMachine {
public:
    using GameState = Game::Core::GameStates::GameState;
    GameState ActiveState() const override { return state; }
    bool Is(GameState s) const override { return state == s; }
    void ChangeState(GameState next) override { state = next; }
    GameState state = GameState::Idle;
};

TEST_F(WalletTest, OkOnAConfirmationFliesOnFromPausedAndOnlyClosesOtherwise) {
    FakeStateMachine machine;
    Engine::ContainerBuilder builder;
    builder.RegisterInstance(machine).As<Game::Core::GameStates::IGameStateMachine>();
    // Hides the fixture's member of the same name and holds only the state machine. It is local,
    // so the resolver is reset at the end of the test, before the container is destroyed.
    auto container = builder.Build();
    Game::Core::DI::DiResolver::SetContainer(container.get());
    using GameState = Game::Core::GameStates::GameState;
    for (GameState state : {GameState::Idle, GameState::Paused}) {
        machine.state = state;
        int closed = 0;
        uiManager->ShowConfirmationWindow("Purchase failed", [&] { ++closed; });
        auto windows = Engine::GameObject::FindObjectsOfType<Game::UI::Canvases::ConfirmationWindowCanvas>();
        // Exactly one window also means that the previous pass left none behind.
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0]->messageText->text(), "Purchase failed");
        windows[0]->OnPressedOkButton();
        // A second press before the next frame, while the window object can still be reached, must
        // not run the callback again: closed stays at 1.
        windows[0]->OnPressedOkButton();
        Frames(1);
        EXPECT_EQ(closed, 1);
        // Only Paused moves on, to InFlight; from Idle the button closes the window and leaves the
        // state alone.
        EXPECT_EQ(machine.state, state == GameState::Paused ? GameState::InFlight : GameState::Idle);
        EXPECT_TRUE(
            Engine::GameObject::FindObjectsOfType<Game::UI::Canvases::ConfirmationWindowCanvas>().empty());
    }
    Game::Core::DI::DiResolver::Reset();
}

}  // namespace
}  // namespace ScreensTest
