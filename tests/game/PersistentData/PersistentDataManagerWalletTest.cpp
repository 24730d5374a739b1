/*
 * Checks the balances: coins, skipits, gems, plane tickets, and a few flags and counters that
 * announce their changes. A changing call updates the record, raises its event and saves, but the
 * order differs: coins and audio announce first, while double coins and the button counter save
 * first. Handlers here read the file during the event to pin that order down. Setting an unchanged
 * value raises no event, and suppressed saves hold back the file but not the events.
 */
#include "PersistentDataManagerFixture.h"

namespace PersistentDataTest {

using CoinType = PersistentData::EventData::CoinType;

TEST_F(ManagerTest, CoinsRaiseTheirEventBeforeSavingAndOnlyOnAChange) {
    Start();
    std::string untouched = FileBytes();
    int events = 0;
    Engine::Subscription sub =
        manager->OnCoinsAmountChanged.Subscribe([&](const BigInteger&, const BigInteger&) { ++events; });
    // Adding 0 is no change: no event is raised, and the file stays as it was even though a save
    // was requested.
    manager->AddCoinsAmount(0, true);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(FileBytes(), untouched);

    std::vector<std::pair<BigInteger, BigInteger>> seen;
    // Starts as true, so the later check for false also proves that the handler ran.
    bool savedBeforeEvent = true;
    Engine::Subscription order =
        manager->OnCoinsAmountChanged.Subscribe([&](const BigInteger& before, const BigInteger& after) {
            seen.emplace_back(before, after);
            // Read from inside the event, the file still holds the old amount: the save comes
            // after the handlers.
            savedBeforeEvent = FileRecord().coinsAmount == after;
        });
    manager->AddCoinsAmount(50, true);
    EXPECT_EQ(seen, (std::vector<std::pair<BigInteger, BigInteger>>{{0, 50}}));
    EXPECT_FALSE(savedBeforeEvent);
    EXPECT_EQ(FileRecord().coinsAmount, 50);

    // 10^25 is far beyond a 64-bit integer, whose limit is about 9.2 * 10^18, so this fails if the
    // amount passes through one.
    manager->AddCoinsAmount(BigInteger::Pow(10, 25), false);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(FileRecord().coinsAmount, 50);  // caller asked for no save
    // 50 + 10^25 - 10^25 - 100 = -50.
    manager->AddCoinsAmount(-BigInteger::Pow(10, 25) - 100, true);
    EXPECT_EQ(manager->GetCoinsAmount(), -50);  // nothing keeps the wallet from going below 0

    manager->RefreshCoinText();
    // A refresh raises the event with equal amounts, the one case where before and after match.
    // Handlers must not take it for a gain.
    EXPECT_EQ(seen.back(), std::make_pair(BigInteger(-50), BigInteger(-50)));
}

TEST_F(ManagerTest, LiveEventLevelsUseTheWalletOfTheirCoinMode) {
    struct Case {
        CoinType mode;
        bool eventLevel;
        // A null pointer stands for eventCoinsAmount, which lies inside eventData and cannot be
        // named by a pointer to a member of PersistentData.
        BigInteger PersistentData::*wallet;
    };
    const Case cases[] = {
        {CoinType::SpecificEvent, true, nullptr},
        {CoinType::GenericEvent, true, &PersistentData::globalEventCoinsAmount},
        {CoinType::Normal, true, &PersistentData::coinsAmount},
        {CoinType::SpecificEvent, false, &PersistentData::coinsAmount},
    };
    for (const Case& c : cases) {
        // Each case starts from empty wallets; 50 coins left by the previous one would break the
        // total below.
        std::filesystem::remove(SavePath());
        Start();
        manager->UpdateEventLevelDatasListSize();
        manager->StartNewEvent("event", c.mode);
        // Called for its side effect: the lookup sets the flag that, together with the coin mode,
        // picks the wallet. A regular level uses the normal coins even during a live event.
        manager->GetLevelDataWithLevelScenePath(c.eventLevel ? "Levels/Event_1" : "Levels/Level_2");
        EXPECT_EQ(manager->IsEvent(), c.eventLevel);
        manager->AddCoinsAmount(50, true);
        const PersistentData& d = manager->persistentData();
        BigInteger expected = c.wallet ? d.*c.wallet : d.eventData.eventCoinsAmount;
        EXPECT_EQ(expected, 50) << static_cast<int>(c.mode) << " " << c.eventLevel;
        BigInteger total = d.coinsAmount + d.globalEventCoinsAmount + d.eventData.eventCoinsAmount;
        // The sum over the three wallets shows that the coins landed in one of them and were not
        // booked twice.
        EXPECT_EQ(total, 50);
        EXPECT_EQ(manager->GetCoinsAmount(), 50);
    }
}

TEST_F(ManagerTest, SpecialCurrenciesNameTheBalanceThatChanged) {
    Start();
    // Happens before the subscription, so the first recorded change starts at 2.
    manager->SetSkipits(2);
    std::vector<std::tuple<BigInteger, BigInteger, SpecialCurrency>> seen;
    Engine::Subscription sub = manager->OnSpecialCurrencyAmountChanged.Subscribe(
        [&](const BigInteger& before, const BigInteger& after, SpecialCurrency which) {
            seen.emplace_back(before, after, which);
        });
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    // 2 - 3 = -1 is logged as an error, yet the value is kept and saved, not raised to 0.
    manager->AddSkipits(-3);
    EXPECT_EQ(manager->SkipitsAmount(), -1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "skipitsAmount < 0; Check Cohort and Persistent Data"));
    EXPECT_TRUE(FileIsCurrent());
    EXPECT_FALSE(manager->HasAnySkipits());
    manager->AddGems(7);
    manager->AddGems(-10);
    manager->SetGems(-3);  // unchanged: no event
    // Both currencies share one event, and the last argument tells them apart. Gems go 0, 7, -3,
    // and the final SetGems(-3) adds no entry.
    EXPECT_EQ(seen, (std::vector<std::tuple<BigInteger, BigInteger, SpecialCurrency>>{
                        {2, -1, SpecialCurrency::Skipits},
                        {0, 7, SpecialCurrency::Gems},
                        {7, -3, SpecialCurrency::Gems}}));
    EXPECT_EQ(FileRecord().gemAmount, -3);
}

TEST_F(ManagerTest, SuppressedSavesStillAnnounceTicketChanges) {
    Start();
    manager->AddPlaneTickets(3);
    std::string saved = FileBytes();
    int events = 0;
    Engine::Subscription sub = manager->OnPlaneTicketsAmountChanged.Subscribe(
        [&](const BigInteger&, const BigInteger&) { ++events; });
    manager->SetSuppressSave(true);
    // The balance moves from 3 to 4 and listeners hear of it, while the file stays at 3.
    manager->AddPlaneTickets(1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(FileBytes(), saved);
    manager->SetSuppressSave(false);
    EXPECT_EQ(FileBytes(), saved);  // clearing the flag does not save by itself
    // The first change after the flag is cleared saves again, with the suppressed ticket included:
    // 3 + 1 - 1 = 3.
    manager->AddPlaneTickets(-1);
    EXPECT_EQ(FileRecord().planeTicketsAmount, 3);
}

TEST_F(ManagerTest, TicketFactorsScaleRechargeAndCapacity) {
    Start();
    manager->SetFillTicketsSpeed(2.0f);
    // Speed divides the time: 45 / 2 = 22.5, rounded to 23.
    EXPECT_EQ(manager->GetNewRechargeTime(45), 23);
    manager->SetTicketsCapacityFactor(1.5f);
    EXPECT_EQ(manager->GetNewMaxTickets(20), 30);
    // 15 * 1.5 = 22.5 becomes 23; cutting the fraction or rounding halves to even would give 22.
    EXPECT_EQ(manager->GetNewMaxTickets(15), 23);
    EXPECT_EQ(FileRecord().ticketsCapacityFactor, 1.5f);
    // A zero speed set at run time gives the longest time instead of undefined behaviour.
    manager->SetFillTicketsSpeed(0.0f);
    EXPECT_EQ(manager->GetNewRechargeTime(45), std::numeric_limits<int>::max());
}

TEST_F(ManagerTest, PermanentDoubleCoinsSaveBeforeTheyAnnounce) {
    Start();
    int events = 0;
    bool savedFirst = false;
    Engine::Subscription sub = manager->OnHasPermanentDoubleCoinsChanged.Subscribe([&](bool on) {
        ++events;
        // The file already holds the new value while the handlers run, the opposite of the order
        // used for coins.
        savedFirst = FileRecord().hasPermanentDoubleCoins == on;
    });
    manager->SetHasPermanentDoubleCoins(true);
    std::string saved = FileBytes();
    // Repeating the value neither raises an event nor rewrites the file.
    manager->SetHasPermanentDoubleCoins(true);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(savedFirst);
    EXPECT_EQ(FileBytes(), saved);
}

TEST_F(ManagerTest, GetAllButtonCounterSavesBeforeItAnnounces) {
    Start();
    std::vector<std::pair<int, int>> seen;
    bool savedFirst = false;
    Engine::Subscription sub =
        manager->OnFlightsAmountSinceUsedGetAllButtonChanged.Subscribe([&](int before, int after) {
            seen.emplace_back(before, after);
            savedFirst = FileRecord().flightsAmountSinceUsedGetAllButton == after;
        });
    manager->AddFlightsAmountSinceUsedGetAllButton(1);
    manager->AddFlightsAmountSinceUsedGetAllButton(0);
    manager->SetFlightsAmountSinceUsedGetAllButton(0);
    // Adding 0 leaves no entry, and setting the counter back to 0 is reported as a change from 1.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_TRUE(savedFirst);
}

TEST_F(ManagerTest, AudioAnnouncesBeforeSaving) {
    Start();
    bool savedFirst = true;
    int events = 0;
    Engine::Subscription sub = manager->OnAudioOnChanged.Subscribe([&] {
        ++events;
        savedFirst = FileRecord().audioOn == manager->AudioOn();
    });
    // A fresh start has audio on, so the first call is a real change and the second is not.
    manager->SetAudioOn(false);
    manager->SetAudioOn(false);
    EXPECT_EQ(events, 1);
    // The event comes before the save, so a handler that reads the file sees the old setting; by
    // the time SetAudioOn returns, the file is up to date.
    EXPECT_FALSE(savedFirst);
    EXPECT_FALSE(FileRecord().audioOn);
}

}  // namespace PersistentDataTest
