/*
 * Checks the features that depend on the clock, together with skins, events and VIP data. Key
 * timers are start times on local time that stay in memory until something saves, while id timers
 * are records on UTC that save on each start and finish. The fixture supplies both clocks, and
 * Advance() moves them, so elapsed times are exact and no test has to wait. Several tests compare
 * the file before and after a call, as the features differ in whether they save.
 */
#include "PersistentDataManagerFixture.h"

namespace PersistentDataTest {

TEST_F(ManagerTest, KeyTimersRunOnLocalTimeAndDoNotSave) {
    Start();
    std::string saved = FileBytes();
    manager->SetTimer("chest");
    // Read only before more keys are added, since a growing container may move its entries.
    const DateTime& start = manager->persistentData().timerKeyDict.at(0).second;
    EXPECT_EQ(start.Kind(), DateTimeKind::Local);
    EXPECT_EQ(start, services.Now());
    services.Advance(90.7);
    // Elapsed time drops the fraction (90.7 gives 90), while the remaining time keeps it: 100 -
    // 90.7 = 9.3.
    EXPECT_EQ(manager->GetTimerElapsed("chest"), 90);
    EXPECT_FALSE(manager->HasTimerFinished("chest", 100));
    EXPECT_NEAR(manager->GetTimerRemaining("chest", 100), 9.3, 1e-6);
    services.Advance(10);
    EXPECT_TRUE(manager->HasTimerFinished("chest", 100));
    // The remaining time is not held at 0: after 100.7 seconds it is -0.7.
    EXPECT_NEAR(manager->GetTimerRemaining("chest", 100), -0.7, 1e-6);

    // An existing key is left running and reported with false. Only SetTimer restarts it.
    EXPECT_FALSE(manager->InitializeTimer("chest"));
    EXPECT_EQ(manager->persistentData().timerKeyDict.size(), 1u);
    EXPECT_TRUE(manager->InitializeTimer("daily"));
    manager->IncrementTimer("absent", 30);
    EXPECT_FALSE(manager->HasTimer("absent"));
    // Moves the start 30 seconds later, so the elapsed time shrinks from 100.7 to 70.7 and reads
    // as 70.
    manager->IncrementTimer("chest", 30);
    EXPECT_EQ(manager->GetTimerElapsed("chest"), 70);
    EXPECT_EQ(manager->GetTimerElapsed("absent"), 0);
    EXPECT_EQ(manager->GetTimerRemaining("absent", 5), 0.0);
    // An unknown key does not count as finished, even for a length of 0, although its remaining
    // time is 0. Callers need HasTimer to tell the cases apart.
    EXPECT_FALSE(manager->HasTimerFinished("absent", 0));
    manager->SetTimer("chest");
    EXPECT_EQ(manager->GetTimerElapsed("chest"), 0);
    EXPECT_EQ(FileBytes(), saved);

    // The key order is kept through a save and a load.
    manager->Save();
    // A second start loads the file. The entries must keep their order and their Local kind, or
    // later comparisons with the local clock would shift.
    Start();
    ASSERT_EQ(manager->persistentData().timerKeyDict.size(), 2u);
    EXPECT_EQ(manager->persistentData().timerKeyDict[0].first, "chest");
    EXPECT_EQ(manager->persistentData().timerKeyDict[1].second.Kind(), DateTimeKind::Local);
}

TEST_F(ManagerTest, IdTimersRunOnUtcAndSave) {
    Start();
    PersistentData::TimerPersistentData& timer = manager->GetOrAddTimerPersistentData("offer");
    // A new record starts with the finish already marked as handled; StartTimer clears the mark.
    EXPECT_TRUE(timer.triggeredFinishedTimerAction);
    EXPECT_TRUE(FileIsCurrent());
    EXPECT_EQ(&manager->GetOrAddTimerPersistentData("offer"), &timer);
    manager->AddTimerPersistentData("other");  // the first record stays where it is
    // Callers hold on to these references, so adding a record must not move the existing ones.
    EXPECT_EQ(manager->GetTimerPersistentData("offer"), &timer);

    manager->StartTimer("offer");
    EXPECT_EQ(timer.startedTimerDateTime, services.UtcNow());
    EXPECT_EQ(timer.startedTimerDateTime.Kind(), DateTimeKind::Utc);
    EXPECT_FALSE(timer.triggeredFinishedTimerAction);
    EXPECT_TRUE(FileIsCurrent());

    // Starts as true, so the check for false below passes only if the handler really ran.
    bool flagAtEvent = true;
    Engine::Subscription sub =
        manager->onFinishedTimer.Subscribe([&](PersistentData::TimerPersistentData& finished) {
            flagAtEvent = finished.triggeredFinishedTimerAction;
        });
    manager->FinishTimer("offer");
    // Handlers run before the flag is set and can still see the timer as unhandled. The flag is
    // then set and saved.
    EXPECT_FALSE(flagAtEvent);
    EXPECT_TRUE(timer.triggeredFinishedTimerAction);
    EXPECT_TRUE(FileIsCurrent());

    Engine::Debug::SetConsoleEnabled(false);
    manager->FinishTimer("never-created");  // logged, nothing else
    // Starting creates a missing record, whereas finishing an unknown id does not.
    manager->StartTimer("late");
    ASSERT_NE(manager->GetTimerPersistentData("late"), nullptr);
}

TEST_F(ManagerTest, IncomeOfferCountsSecondsAgainstUtc) {
    Start();
    manager->SetIncomeOfferStartDate(services.UtcNow());
    services.Advance(100);
    EXPECT_FALSE(manager->IsIncomeOfferActive());  // switched off
    // The switch is read at each query: the same offer, 100 seconds old, turns active without a
    // new start date.
    services.ab.incomeOfferEnabled = true;
    EXPECT_TRUE(manager->IsIncomeOfferActive());
    services.Advance(200);
    // 100 + 200 = 300 seconds have passed, and the offer is over.
    EXPECT_FALSE(manager->IsIncomeOfferActive());
    manager->SetIncomeOfferStartDate(DateTime());
    EXPECT_FALSE(manager->IsIncomeOfferActive());
    // Clock moved back before the start: the offer is over, not running for ever.
    manager->SetIncomeOfferStartDate(services.UtcNow());
    services.Advance(-3600);
    EXPECT_FALSE(manager->IsIncomeOfferActive());
}

TEST_F(ManagerTest, FeatureCountersStampTheirClocks) {
    Start();
    manager->IncreaseShopRVCounter();
    manager->ShopScrolledToDailyRV();
    manager->ResetShopRVLastTime();
    // The reset clears the count and stamps the local time, but the shop still counts as opened.
    EXPECT_EQ(manager->RVsShopDailyCounter(), 0);
    EXPECT_TRUE(manager->RVShopOpenedAlready());
    EXPECT_TRUE(manager->RVAlreadyScrolled());  // only cleared when the A/B record asks
    EXPECT_EQ(manager->RvShopDailyLastTime(), services.Now());
    services.ab.shopScrollRefresh = true;
    manager->ResetShopRVLastTime();
    EXPECT_FALSE(manager->RVAlreadyScrolled());

    manager->SetForcedPanelState(2);
    // This stamp is stored as Unix seconds in UTC, unlike the shop and invite times, which are
    // local DateTime values.
    EXPECT_EQ(manager->PiggyBankPanelForcedStateChangedAtUtc(), services.UtcNow().ToUnixSeconds());
    manager->SetPiggyBankAmount(10.0f);
    manager->RetrievePiggyBank(4.0f);
    // Retrieving takes the amount out of the bank: 10 - 4 = 6.
    EXPECT_EQ(manager->PiggyBankAmount(), 6.0f);
    manager->OpenPiggyBank(1.0f);
    // Opening the bank also drops the forced panel state of 2 back to 0.
    EXPECT_EQ(manager->PiggyBankPanelForcedState(), 0);
    manager->IncreaseRVPiggyBankCounter();
    manager->ResetRVPiggyBankLastTime();
    EXPECT_EQ(manager->RVsPiggyBankCounter(), 0);
    EXPECT_EQ(manager->RvPiggyBankLastTime().Kind(), DateTimeKind::Local);
    manager->IncreaseInviteFriendsCounter();
    EXPECT_EQ(manager->InviteFriendsCounter(), 1);
    manager->ResetInviteFriendsLastTime();
    EXPECT_EQ(manager->InviteFriendsLastTime(), services.Now());
    EXPECT_TRUE(FileIsCurrent());

    // Has to come last: any later call that saves would write these two values too and make the
    // file current again.
    manager->SetSecondsSpentUsingJoystick(3.5f);
    manager->SetShownJoystickHandGestureCounter(2);
    EXPECT_FALSE(FileIsCurrent());  // these two do not save
}

TEST_F(ManagerTest, SkinsEventsAndVip) {
    services.skins = {PersistentDataSkinSet{"set", {{"a", false}, {"b", false}}}};
    Start();
    // Selecting does not require ownership: "b" is still locked at this point.
    manager->SetSelectedSkin("b", "set");
    EXPECT_EQ(manager->GetSelectedSkin("set"), std::optional<std::string>("b"));
    EXPECT_FALSE(manager->GetSelectedSkin("missing").has_value());
    manager->UnlockSkin("b", "set");
    ASSERT_NE(manager->GetSkinData("b", "set"), nullptr);
    EXPECT_TRUE(manager->GetSkinData("b", "set")->Unlocked);
    EXPECT_EQ(manager->GetSkinData("c", "set"), nullptr);
    EXPECT_TRUE(FileIsCurrent());

    EXPECT_EQ(manager->GetEventKey(), "");
    // Gives the record something to lose, so the empty list after StartNewEvent shows that the new
    // key cleared it.
    manager->SetCollectablesCollected({1, 0});
    manager->StartNewEvent("spring", PersistentData::EventData::CoinType::GenericEvent);
    manager->CompleteEvent();
    EXPECT_TRUE(manager->IsEventCompleted());
    EXPECT_TRUE(manager->persistentData().eventData.firstTimeEnter);
    EXPECT_TRUE(manager->CollectablesCollected().empty());  // a new key starts from nothing
    EXPECT_NE(FileRecord().eventData.eventKey, std::optional<std::string>("spring"));  // no save
    manager->SetCollectablesCollected({1, 0});
    // Starting the running event again keeps both its collectables and its completion, so a
    // repeated call costs the player no progress.
    manager->StartNewEvent("spring", PersistentData::EventData::CoinType::GenericEvent);
    EXPECT_EQ(manager->CollectablesCollected(), (std::vector<int32_t>{1, 0}));  // same key: kept
    EXPECT_TRUE(manager->IsEventCompleted());

    DateTime claimed = DateTime::FromCalendar(2024, 4, 30, 8, 0, 0, DateTimeKind::Local);
    manager->SaveVIPData(claimed);
    // The claim date comes back through this argument; the return value tells whether there was
    // one.
    DateTime copy;
    EXPECT_TRUE(manager->LoadVIPData(copy));
    EXPECT_EQ(copy, claimed);
}

}  // namespace PersistentDataTest
