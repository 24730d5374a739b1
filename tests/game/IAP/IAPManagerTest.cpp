// The purchase service: what each product credits and shows, how failures read, the timing of a
// purchase and a restoration, and that nothing is credited twice or lost.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "Game/Managers/IAP/IAPProducts.h"
#include "IAPFixture.h"
#include "engine/Core/SceneManager.h"

namespace IAPTest {

namespace {

using Game::Core::Config::ABConfigsHandler;

// Four purchases run one after another in one test. Premium is cleared between them while
// permanent double coins may stay with the save, so the two are checked differently: premium
// against the row alone, double coins against the row or what was held before.
TEST_F(IAPFixture, EachPermanentProductGrantsItsPartsAndOnlyTheNoAdsProductSaysSo) {
    struct Case {
        const char* suffix;
        bool premium;
        bool doubleCoins;
        std::vector<std::string> windows;
    };
    const Case cases[] = {
        {"noads", true, false, {Text("NoAdsPurchased")}},
        {"bundledpermanent2xcoins", true, true, {}},
        {"permanent2xcoins", false, true, {}},
        {"starterpack", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        // The row for permanent2xcoins expects no premium although the bundle before it granted
        // it, so the SDK's state has to be wiped before each Start.
        Platform::PublisherSdk::LocalPublisherSdk::Instance().Reset();
        Start();
        // Taken before buying, because the bundle's double coins can still be there when
        // starterpack runs: that row has doubleCoins false and yet the flag may read true.
        bool doubleCoinsBefore = manager->HasPermanentDoubleCoins();
        Buy(c.suffix);
        EXPECT_EQ(heard.succeeded, std::vector<std::string>{kP + c.suffix});
        EXPECT_EQ(Premium(), c.premium);
        EXPECT_EQ(heard.enabledNoAds, c.premium ? 1 : 0);
        EXPECT_EQ(manager->HasPermanentDoubleCoins(), c.doubleCoins || doubleCoinsBefore);
        EXPECT_EQ(ui.windows, c.windows);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(IAPManager::PurchasedPrefsKey), 1);
    }
}

TEST_F(IAPFixture, RestoringTheBundleShowsNoAdsThenDoubleCoinsAndLeavesPurchasedAlone) {
    Start();
    Buy("bundledpermanent2xcoins");
    // Windows, the purchased mark and premium are all wiped, so the store alone still knows of the
    // bundle. Whatever shows up below can then come only from the restoration, not from the
    // purchase above.
    ui.windows.clear();
    Engine::PlayerPrefs::DeleteKey(IAPManager::PurchasedPrefsKey);
    Platform::PublisherSdk::LocalPublisherSdk::Instance().SetPremium(false);

    iap->RestorePurchases();
    EXPECT_EQ(heard.aboutRestore, 1);
    Seconds(0.9);
    EXPECT_TRUE(heard.restoreFinished.empty());  // the store is asked after 1 s
    Seconds(0.4);
    EXPECT_EQ(heard.restored, std::vector<std::string>{kP + "bundledpermanent2xcoins"});
    EXPECT_EQ(ui.windows, (std::vector<std::string>{Text("NoAdsPurchaseRestored"),
                                                    Text("PermanentDoubleCoinsPurchaseRestored")}));
    EXPECT_EQ(heard.restoreFinished, std::vector<RestoreResult>{RestoreResult::Succeeded});
    EXPECT_TRUE(Premium());
    // The key was deleted before restoring and must still be absent: a restoration does not write
    // it.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(IAPManager::PurchasedPrefsKey));
}

// On a new device the save starts over but the store still owns the ticket upgrades: restoring
// them, or buying one again (the store answers "already owned"), gives them back.
TEST_F(IAPFixture, TheTicketUpgradesComeBackOnANewDevice) {
    Start();
    Buy("x2speed");
    Buy("increaseticketscapacity");
    manager->SetFillTicketsSpeed(1.0f);  // the new device's save
    manager->SetTicketsCapacityFactor(1.0f);
    Engine::PlayerPrefs::DeleteKey(IAPManager::PurchasedPrefsKey);
    int adjustments = 0;
    Engine::Subscription heardAdjustment =
        shopEvents.TicketsAdjustmentPurchased().Subscribe([&] { ++adjustments; });

    iap->RestorePurchases();
    Seconds(1.3);
    EXPECT_FLOAT_EQ(manager->FillTicketsSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(manager->TicketsCapacityFactor(), 1.5f);
    EXPECT_EQ(adjustments, 2);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(IAPManager::PurchasedPrefsKey));

    // Only the speed is put back to 1, so the repeated purchase has something to return; clearing
    // both lists makes the next check see this answer alone.
    manager->SetFillTicketsSpeed(1.0f);
    heard.succeeded.clear();
    heard.restored.clear();
    Buy("x2speed");
    EXPECT_EQ(heard.restored, std::vector<std::string>{kP + "x2speed"});
    EXPECT_FLOAT_EQ(manager->FillTicketsSpeed(), 2.0f);
    EXPECT_FALSE(iap->IsPurchaseInProgress());
    // Restoring what the save already holds changes nothing and says nothing.
    ui.windows.clear();
    iap->RestorePurchases();
    Seconds(1.3);
    EXPECT_TRUE(ui.windows.empty());
    // Two from the first restoration and one from the repeated purchase. The last restoration
    // finds speed 2 and capacity 1.5 already in the save and must not raise the event.
    EXPECT_EQ(adjustments, 3);
}

// Each row is a full start and purchase with a store set to fail. The same PaymentDeclined reads
// as a missing connection when offline and as a declined payment when online, while a cancel opens
// no window either way but still counts as a failure, so whoever waits for the end of the purchase
// hears it.
TEST_F(IAPFixture, FailuresShowTheirReasonExceptACancelAndAlwaysEndThePurchase) {
    struct Case {
        PurchaseFailureReason reason;
        bool online;
        std::vector<std::string> windows;
    };
    const Case cases[] = {
        {PurchaseFailureReason::PaymentDeclined,
         false,
         {Text("PurchaseFailed") + ": No internet connection"}},
        {PurchaseFailureReason::PaymentDeclined, true, {Text("PurchaseFailed") + ": Payment declined"}},
        {PurchaseFailureReason::ValidationFailed, true, {Text("PurchaseFailed") + ": IAP validation failed"}},
        {PurchaseFailureReason::UserCancelled, false, {}},
        {PurchaseFailureReason::UserCancelled, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        outcome = PurchaseOutcome::Fail(c.reason);
        Platform::PublisherSdk::LocalPublisherSdk::Instance().SetConnected(c.online);
        Start();
        Buy("gem10");
        EXPECT_EQ(ui.windows, c.windows);
        EXPECT_EQ(heard.failed, 1);
        EXPECT_TRUE(heard.succeeded.empty());
        EXPECT_FALSE(iap->IsPurchaseInProgress());
    }
    Platform::PublisherSdk::LocalPublisherSdk::Instance().SetConnected(true);
}

// Follows one purchase along its clock: announced at the press, no request by 1.9 s, the request
// logged by 2.2 s, one outcome by 3.2 s. The store's own log file shows when it was asked, which
// the counts of events do not.
TEST_F(IAPFixture, APurchaseAsksTheStoreAfterTwoSecondsAndEndsWithExactlyOneOutcome) {
    Start();
    iap->TryToPerformPurchase(kP + "gem10", 2.0f);
    EXPECT_EQ(heard.about, 1);
    EXPECT_TRUE(iap->IsPurchaseInProgress());
    // A second press while it runs starts nothing.
    iap->TryToPerformPurchase(kP + "gem30", 2.0f);
    // The ignored press is not even announced; a count of 2 would mean a second purchase had begun
    // beside the first.
    EXPECT_EQ(heard.about, 1);
    Seconds(1.9);
    EXPECT_EQ(ReadText(data / LocalStore::LogFileName).find("\"request\":\"buy\""), std::string::npos);
    Seconds(0.3);
    EXPECT_NE(ReadText(data / LocalStore::LogFileName).find("\"request\":\"buy\""), std::string::npos);
    Seconds(1.0);
    EXPECT_EQ(heard.Outcomes(), 1);
    EXPECT_EQ(heard.succeeded, std::vector<std::string>{kP + "gem10"});
    EXPECT_FALSE(iap->IsPurchaseInProgress());
}

// A store switched off, or one whose catalogue could not be read, sells nothing: a press fails at
// once, so the overlay it opened closes, and nothing is credited.
TEST_F(IAPFixture, AStoreThatCannotSellFailsAPurchaseAtOnce) {
    struct Case {
        const char* name;
        bool enabled;
        std::string catalogue;
    };
    const Case cases[] = {{"disabled", false, Catalogue()},
                          {"malformed catalogue", true, "{\"products\": [{"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue = c.catalogue;
        Start(c.enabled);
        if (!c.enabled) {
            EXPECT_FALSE(iap->ShouldShowBuyNoAdsButtons());
        }
        Engine::BigInteger skipits = Skipits();
        // No time passes between this call and the checks after it, so the two-second delay passed
        // here must not hold back the failure. The press is still announced, and the failure is
        // what ends it.
        iap->TryToPerformPurchase(kP + "gem10", 2.0f);
        EXPECT_EQ(heard.about, 1);
        EXPECT_EQ(heard.failed, 1);
        EXPECT_EQ(ui.windows, std::vector<std::string>{Text("PurchaseFailed") + ": Purchasing unavailable"});
        EXPECT_FALSE(iap->IsPurchaseInProgress());
        // Longer than the two-second delay: an attempt left scheduled would by now have given a
        // second outcome or a credit.
        Seconds(3.0);
        EXPECT_EQ(heard.Outcomes(), 1);
        EXPECT_EQ(Skipits(), skipits);
        EXPECT_FALSE(iap->IapInitialized());
    }
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "catalogue"));
}

TEST_F(IAPFixture, ShopCurrencyFollowsTheGemSettingAndIsReportedFourSecondsLater) {
    for (bool useGems : {true, false}) {
        SCOPED_TRACE(useGems);
        ABConfigsHandler::gemConfig.useGems = useGems;
        Start();
        Engine::BigInteger gems = Gems(), skipits = Skipits();
        Buy("skipits30");
        // Both balances are checked each time, the other one with + 0, so a credit to both
        // currencies or to the wrong one fails.
        EXPECT_EQ(Gems(), gems + (useGems ? 30 : 0));
        EXPECT_EQ(Skipits(), skipits + (useGems ? 0 : 30));
        Seconds(3.5);
        EXPECT_TRUE(analytics.transactions.empty());
        Seconds(1.0);
        using T = std::tuple<GameItemType, double, PlacementType>;
        T expected = useGems ? T{GameItemType::Gem, 30.0, PlacementType::ShopGemIAP}
                             : T{GameItemType::Skipit, 30.0, PlacementType::ShopSkipitIAP};
        EXPECT_EQ(analytics.transactions, std::vector<T>{expected});
    }
}

TEST_F(IAPFixture, EachConsumableCreditsTheSaveGameOnce) {
    ABConfigsHandler::piggyBankConfig.totalAmount = 100;
    ABConfigsHandler::coinIAPConfig.coinIAPs = true;
    Start();
    // The 70 held differs from both the total and its half, so the figures below show which one is
    // used: the purchase credits 50, half of 100 and not 35, and the bank ends at 50 rather than
    // 20.
    manager->SetPiggyBankAmount(70.0f);
    iap->SetCoinPackQuote(kP + "coin2", Engine::BigInteger(12345));
    Engine::BigInteger tickets = manager->PlaneTicketsAmount(), coins = manager->GetCoinsAmount();
    Engine::BigInteger skipits = Skipits();

    Buy("planeticketsmedium");
    EXPECT_EQ(manager->PlaneTicketsAmount(), tickets + 80);
    Buy("coin2");
    EXPECT_EQ(manager->GetCoinsAmount(), coins + 12345);  // what the button showed
    Buy("piggybankhalf");
    EXPECT_EQ(Skipits(), skipits + 50);
    EXPECT_FLOAT_EQ(manager->PiggyBankAmount(), 50.0f);
    Buy("x2speed");
    EXPECT_FLOAT_EQ(manager->FillTicketsSpeed(), 2.0f);
    EXPECT_EQ(heard.succeeded.size(), 4u);

    // All of it is on disk.
    Stop();
    Start();
    // The starting balances were read before the purchases and are not read again, so these checks
    // catch a credit lost by the restart as well as one repeated by it.
    EXPECT_EQ(manager->PlaneTicketsAmount(), tickets + 80);
    EXPECT_EQ(manager->GetCoinsAmount(), coins + 12345);
    EXPECT_EQ(Skipits(), skipits + 50);
    EXPECT_FLOAT_EQ(manager->FillTicketsSpeed(), 2.0f);
}

// The ticket upgrades and the piggy bank were once left out of the buttons' id mapping: a record
// giving them another id made their purchases unknown to the granting side.
TEST_F(IAPFixture, ProductsConfiguredUnderAnotherIdAreMappedAndStillRecognised) {
    using Game::Core::Config::ABConfigs::ProductIdsConfig;
    using Game::Managers::IAP::IAPProducts;
    using Game::Managers::IAP::ProductRole;
    struct Case {
        const char* suffix;
        std::string ProductIdsConfig::*field;
        ProductRole role;
    };
    const Case cases[] = {
        {"x2speed", &ProductIdsConfig::x2SpeedProductId, ProductRole::X2Speed},
        {"increaseticketscapacity", &ProductIdsConfig::increaseTicketsCapacityProductId,
         ProductRole::IncreaseTicketsCapacity},
        {"piggybank", &ProductIdsConfig::piggyBankProductId, ProductRole::PiggyBank},
        {"piggybankhalf", &ProductIdsConfig::piggyBankHalfProductId, ProductRole::PiggyBankHalf},
        {"piggybankoffer", &ProductIdsConfig::piggyBankOfferProductId, ProductRole::PiggyBankOffer},
    };
    ABConfigsHandler::piggyBankConfig.totalAmount = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        ABConfigsHandler::productIdsConfig = {};
        const std::string configured = kP + c.suffix + "_v2";
        // The member access in c.field binds before the pointer-to-member operator, so this writes
        // the field the row names; in the first row x2SpeedProductId gets the x2speed id with _v2
        // added.
        ABConfigsHandler::productIdsConfig.*c.field = configured;
        // A button asks for the configured id; the granting side knows both.
        EXPECT_EQ(ABConfigsHandler::ProductIdToAbProductId(kP + c.suffix), configured);
        EXPECT_EQ(IAPProducts::RoleOf(configured), c.role);
        EXPECT_EQ(IAPProducts::RoleOf(kP + c.suffix), c.role);

        // Bought under the built-in id (a purchase from before the record changed): delivered.
        Start();
        Engine::BigInteger skipits = Skipits();
        Buy(c.suffix);
        EXPECT_EQ(heard.succeeded, std::vector<std::string>{kP + c.suffix});
        switch (c.role) {
            case ProductRole::X2Speed:
                EXPECT_FLOAT_EQ(manager->FillTicketsSpeed(), 2.0f);
                break;
            case ProductRole::IncreaseTicketsCapacity:
                EXPECT_FLOAT_EQ(manager->TicketsCapacityFactor(), 1.5f);
                break;
            case ProductRole::PiggyBankHalf:
                EXPECT_EQ(Skipits(), skipits + 50);
                break;
            // Reached by the full piggy bank and the offer, which both pay the whole total of 100;
            // the half pays 50 above.
            default:
                EXPECT_EQ(Skipits(), skipits + 100);
        }
    }
}

// The managers' object outlives every scene, so the reports a pack schedules are sent after the
// player has moved on to the next level.
TEST_F(IAPFixture, APacksDelayedReportSurvivesALevelLoad) {
    Start();
    Engine::Object::DontDestroyOnLoad(object);  // as the boot scene's scope keeps it
    Engine::SceneManager::RegisterScene("Scenes/NextLevel", -1, [](Engine::Scene) {});
    Buy("skipits30");
    Buy("planeticketssmall");
    EXPECT_TRUE(analytics.transactions.empty());
    // An ordinary object that is not kept, there to prove the load really clears the scene.
    // Without it the reports could arrive merely because nothing had been destroyed.
    Engine::Ref<Engine::GameObject> shopScreen(Engine::GameObject::Create("Shop"));
    Engine::SceneManager::LoadScene("Scenes/NextLevel");
    Seconds(3.0);
    EXPECT_EQ(shopScreen.get(), nullptr);  // the level's objects went with it
    using T = std::tuple<GameItemType, double, PlacementType>;
    EXPECT_EQ(analytics.transactions,
              (std::vector<T>{{GameItemType::Skipit, 30.0, PlacementType::ShopSkipitIAP},
                              {GameItemType::Ticket, 20.0, PlacementType::ShopTicketIAP}}));
    EXPECT_NE(iap, nullptr);
}

// Shop currency is skipits here (useGems off), whatever the product's name says.
TEST_F(IAPFixture, APurchaseAnsweredOnlyAfterARestartIsCreditedOnce) {
    // The store takes the purchase but leaves it unanswered in this run, so Buy returns with the
    // balance unchanged.
    outcome.kind = PurchaseOutcome::Kind::AfterRestart;
    Start();
    Engine::BigInteger skipits = Skipits();
    Buy("gem100");
    EXPECT_EQ(Skipits(), skipits);
    outcome = PurchaseOutcome::Succeed();
    Start();
    EXPECT_EQ(Skipits(), skipits + 100);
    EXPECT_TRUE(store->unfinishedTransactions().empty());
    // One more start must find nothing to deliver: the balance stays at 100 above the first, not
    // 200.
    Start();
    EXPECT_EQ(Skipits(), skipits + 100);
}

TEST_F(IAPFixture, ARedeliveredTransactionIsAcknowledgedWithoutASecondCredit) {
    Start();
    Engine::BigInteger skipits = Skipits();
    Buy("gem30");
    // An assertion that stops the test, because the next line reads entry 0 and an empty ledger
    // has none.
    ASSERT_EQ(iap->ledger().entries().size(), 1u);
    Platform::Store::Transaction again{iap->ledger().entries()[0].transactionId, kP + "gem30", false, 0};
    store->OnPurchaseCompleted.Invoke(again);
    EXPECT_EQ(Skipits(), skipits + 30);
    EXPECT_TRUE(log->Contains("delivered before"));
}

// The event is raised by hand with two transactions: one for a known consumable marked as
// restored, one for an id the game does not know. Neither may reach the balance, the ledger or the
// listeners.
TEST_F(IAPFixture, UnknownProductsAndRestoredConsumablesAreNeverCredited) {
    Start();
    Engine::BigInteger skipits = Skipits();
    store->OnPurchaseCompleted.Invoke(Platform::Store::Transaction{"t-restored", kP + "gem100", true, 0});
    store->OnPurchaseCompleted.Invoke(
        Platform::Store::Transaction{"t-unknown", kP + "golden_plane", false, 0});
    EXPECT_EQ(Skipits(), skipits);
    EXPECT_TRUE(iap->ledger().entries().empty());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "unknown product"));
    EXPECT_TRUE(heard.succeeded.empty());
    EXPECT_TRUE(heard.restored.empty());
}

// A product the store sells but this version of the game does not know: nothing is credited
// and the store keeps it unfinished, start after start, for a version that can deliver it.
TEST_F(IAPFixture, AnUnknownProductIsLeftUnfinishedAtTheStore) {
    nlohmann::json products = nlohmann::json::parse(catalogue);
    products["products"].push_back(
        {{"id", kP + "golden_plane"}, {"type", "nonConsumable"}, {"price", "$4.99"}});
    catalogue = products.dump();
    Start();
    Engine::BigInteger skipits = Skipits(), coins = manager->GetCoinsAmount();
    Buy("golden_plane");
    EXPECT_EQ(heard.failed, 1);
    EXPECT_TRUE(heard.succeeded.empty());
    EXPECT_FALSE(iap->IsPurchaseInProgress());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "unknown product"));
    // The failure ends the purchase for the player but not for the store: one transaction stays
    // open there, and no ledger entry claims it was delivered.
    ASSERT_EQ(store->unfinishedTransactions().size(), 1u);
    EXPECT_TRUE(iap->ledger().entries().empty());

    Start();
    EXPECT_EQ(store->unfinishedTransactions().size(), 1u);
    EXPECT_EQ(Skipits(), skipits);
    EXPECT_EQ(manager->GetCoinsAmount(), coins);
    EXPECT_FALSE(Premium());
}

// Each row leaves a gem10 purchase unfinished, damages the ledger while the service is stopped,
// and starts again. The bad file must be moved aside, the damage logged as an error, the purchase
// credited once from the store's own list, and a new ledger written.
TEST_F(IAPFixture, ADamagedLedgerIsSetAsideAndTheStoresUnfinishedPurchasesAreDeliveredAgain) {
    auto setAside = [this] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            if (entry.path().filename().string().starts_with("purchases.json.")) ++n;
        return n;
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // The returned function keeps its own copy of the text, since the parameter is gone by the
    // time the row's damage is run.
    auto write = [](std::string text) {
        return [text](const std::filesystem::path& file) { TempDir::Write(file, text); };
    };
    const Case cases[] = {
        {"cut short", write("{\"transactions\": [ {\"state\": 7")},
        {"not an object", write("[]")},
        {"a state it does not know",
         write(R"({"transactions": [{"transactionId": "t", "productId": "p", "state": "paid"}]})")},
        {"an entry without its id", write(R"({"transactions": [{"productId": "p", "state": "delivered"}]})")},
        {"a folder in its place",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             // The inner folder makes this one non-empty, so a plain remove would fail on it; it
             // has to be moved aside whole.
             std::filesystem::create_directories(file / "inside");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcome.kind = PurchaseOutcome::Kind::AfterRestart;
        Start();
        Engine::BigInteger skipits = Skipits();
        Buy("gem10");
        // Stopped first, so the running service cannot write its ledger over the damage.
        Stop();
        // Earlier rows leave their set-aside files in the same folder, so the count is compared
        // with its value just before.
        int asideBefore = setAside();
        c.damage(data / "purchases.json");
        // A fresh capture, or the error of an earlier row would satisfy this row's check.
        log = std::make_unique<Engine::LogCapture>();
        outcome = PurchaseOutcome::Succeed();
        Start();
        EXPECT_EQ(setAside(), asideBefore + 1);
        EXPECT_TRUE(log->Contains(Engine::LogType::Error, "purchase ledger"));
        EXPECT_EQ(Skipits(), skipits + 10);
        EXPECT_TRUE(store->unfinishedTransactions().empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "purchases.json"));
    }
}

}  // namespace

}  // namespace IAPTest
