/*
 * Runs the purchase service against a local store and a real save manager, with the frame loop
 * ticked by hand so that a test decides how much time passes. A purchase goes from the service to
 * the store, and its answer comes back over later frames as events, which are tallied in one
 * record, while window messages and transactions land in the fakes. Start() wires the objects
 * through plain pointers before it initializes them, and Stop() takes them down in the reverse
 * direction. The SDK, the preferences and the signal hub are shared by the whole process, so they
 * are reset around each test.
 */
#pragma once
// One run of the purchase service over a temporary data folder: the save game, the local store
// with the shipped catalogue, the process-wide local SDK, and fakes that record the confirmation
// windows and analytics transactions. Start() begins a run; calling it again is a restart of the
// game on the same folder (the store keeps its unfinished transactions across it, like a real one).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../../engine/Utils/TempDir.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/IAP/IAPManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/Shop/IShopEvents.h"
#include "Game/Shop/IShopTicketUpgradesService.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"
#include "platform/Store/LocalStore.h"

namespace IAPTest {

using Game::Managers::IAP::IAPManager;
using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;
using Platform::Store::LocalStore;
using Platform::Store::PurchaseFailureReason;
using Platform::Store::PurchaseOutcome;
using Platform::Store::RestoreResult;

// One tick of the frame loop, in seconds. Waiting times are turned into whole numbers of these.
constexpr double kFrame = 1.0 / 60.0;
// The common start of the product ids. Buy() puts it before the suffix, so "noads" becomes the id
// the store knows.
const std::string kP = "io.dravel.plane.";

class FakeUI : public Game::Managers::UI::IUIManager {
public:
    std::vector<std::string> windows;
    // Keeps the message and drops the callback, so whatever the caller wanted to run after the
    // window never runs in these tests.
    void ShowConfirmationWindow(const std::string& message, std::function<void()> = {}) override {
        windows.push_back(message);
    }
    void CreateGetCurrencySequenceCanvas(const Engine::Template&, const Engine::BigInteger&, Engine::Vector3,
                                         bool) override {}
    void ToggleProgressBarWindow(bool) override {}
    void TryToSetProgressBarPercentage(float) override {}
    void TryToSetProgressBarMessage(const std::string&) override {}
};

class FakeAnalytics : public Game::Objects::Others::Seams::IItemTransactionReporter {
public:
    std::vector<std::tuple<GameItemType, double, PlacementType>> transactions;
    void OnItemTransaction(GameItemType item, double amount, PlacementType placement) override {
        transactions.emplace_back(item, amount, placement);
    }
};

// What the service raised during a run.
struct Heard {
    int about = 0, failed = 0, aboutRestore = 0, enabledNoAds = 0, initialized = 0;
    std::vector<std::string> succeeded, restored;
    std::vector<RestoreResult> restoreFinished;
    // Kept in the same record as the counts, so replacing the record in Start() drops the
    // subscriptions of the run before.
    std::vector<Engine::Subscription> tokens;
    // Adds up the ways a product can end: one failure and one success give 2. The end of a whole
    // restore is not counted here.
    int Outcomes() const { return failed + static_cast<int>(succeeded.size() + restored.size()); }
};

/// The English text of a key, as the confirmation windows show it.
inline std::string Text(std::string_view key) {
    return Platform::PublisherSdk::LocalPublisherSdk::Instance().Localization().GetLocalizedText(key);
}

// Reads the bytes unchanged, without line-end conversion. A file that cannot be opened gives an
// empty string and no error.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class IAPFixture : public ::testing::Test {
protected:
    // Clears what an earlier test may have left in the process-wide objects, then points the save
    // path at this test's own folder before anything can write to it.
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::PlayerPrefs::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Game::Core::Config::ABConfigsHandler::Reset();
        Platform::PublisherSdk::LocalPublisherSdk::Instance().Reset();
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Application::SetPersistentDataPath(data.path().string());
        log = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        // The service holds a plain pointer to the store, so it is destroyed before the store is.
        Stop();
        store.reset();
        log.reset();
        Platform::PublisherSdk::LocalPublisherSdk::Instance().Reset();
        Game::Core::Config::ABConfigsHandler::Reset();
        Engine::Application::SetPersistentDataPath("");
        Engine::PlayerPrefs::Reset();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }

    static std::string Catalogue() {
        return ReadText(std::filesystem::path(PLANE_GAME_TEST_DATA_DIR) /
                        "../../content/Store/Products.json");
    }

    /// Ends the current run as a killed process would: nothing is acknowledged or saved on the way.
    void Stop() {
        // Destroying the object takes the purchase service with it, hence both pointers are
        // cleared. The save manager goes last, because the service points to it. Before the first
        // run there is no object and this is skipped.
        if (object != nullptr) Engine::Object::DestroyImmediate(object);
        object = nullptr;
        iap = nullptr;
        manager.reset();
    }

    /// Starts a run (a restart when one ran before). The store keeps its side on disk.
    IAPManager& Start(bool storeEnabled = true) {
        Stop();
        heard = Heard();
        ui.windows.clear();
        analytics.transactions.clear();
        store = std::make_unique<LocalStore>();
        store->SetEnabled(storeEnabled);
        // The outcome is handed over only here, so a test chooses it before calling Start().
        store->SetOutcome(outcome);
        object = Engine::GameObject::Create("Managers");
        iap = object->AddComponent<IAPManager>();
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, data.path().string());
        iap->uiManager = &ui;
        iap->persistentDataManager = manager.get();
        iap->analytics = &analytics;
        iap->store = store.get();
        ticketUpgrades =
            std::make_unique<Game::Shop::ShopTicketUpgradesService>(manager.get(), &ui, &shopEvents);
        iap->shopTicketUpgradesService = ticketUpgrades.get();
        // Subscribed before anything is initialized, so events raised during start-up are counted
        // as well.
        Listen();
        store->InitializeWithCatalogue(catalogue);
        // The order of the running game: the purchase service first, the save game after it.
        iap->Initialize();
        manager->Initialize();
        // Lets the start-up work that needs frames run. Anything raised in them is already in the
        // record when the test gets the service.
        Frames(3);
        return *iap;
    }

    void Listen() {
        // The handlers keep a reference to the member itself. Start() assigns a new value to it in
        // place, so the address stays valid over restarts.
        auto& h = heard;
        h.tokens.push_back(iap->AboutToTryToPerformPurchase().Subscribe([&h] { ++h.about; }));
        h.tokens.push_back(iap->PurchaseFailed().Subscribe([&h] { ++h.failed; }));
        h.tokens.push_back(iap->AboutToTryToRestorePurchases().Subscribe([&h] { ++h.aboutRestore; }));
        h.tokens.push_back(iap->EnabledNoAds().Subscribe([&h] { ++h.enabledNoAds; }));
        h.tokens.push_back(iap->IAPInitialized().Subscribe([&h] { ++h.initialized; }));
        h.tokens.push_back(
            iap->PurchaseSucceeded().Subscribe([&h](const std::string& id) { h.succeeded.push_back(id); }));
        h.tokens.push_back(iap->RestorePurchaseSucceeded().Subscribe(
            [&h](const std::string& id) { h.restored.push_back(id); }));
        h.tokens.push_back(iap->RestorePurchaseFinished().Subscribe(
            [&h](RestoreResult r) { h.restoreFinished.push_back(r); }));
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(kFrame);
    }
    // The added half rounds to the nearest frame: 2.3 seconds is 138 frames, and a quotient a hair
    // below that would otherwise be cut to 137.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    /// Presses the product's button and waits for the store's answer.
    void Buy(const std::string& suffix) {
        iap->TryToPerformPurchase(kP + suffix, 2.0f);
        // 132 frames, enough for the store's answer to arrive. A test that wants to look at a
        // pending purchase calls the service directly.
        Seconds(2.2);
    }

    Engine::BigInteger Skipits() const { return manager->SkipitsAmount(); }
    Engine::BigInteger Gems() const { return manager->GemAmount(); }
    // Read from the process-wide SDK, which Start() does not reset, so the flag carries over a
    // restart within a test.
    bool Premium() const { return Platform::PublisherSdk::LocalPublisherSdk::Instance().IsPremium(); }

    // One folder for all runs of a test, which is what lets a restart find the earlier save.
    // Declared first, it is destroyed after the members below.
    TempDir data;
    PersistentDataTest::FakeServices services;
    FakeUI ui;
    FakeAnalytics analytics;
    PurchaseOutcome outcome;
    // Read afresh for each test, and passed to the store in Start(), so a test can alter the text
    // before that.
    std::string catalogue = Catalogue();
    Heard heard;
    std::unique_ptr<LocalStore> store;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    Game::Shop::ShopEvents shopEvents;
    std::unique_ptr<Game::Shop::ShopTicketUpgradesService> ticketUpgrades;
    std::unique_ptr<Engine::LogCapture> log;
    Engine::GameObject* object = nullptr;
    IAPManager* iap = nullptr;
};

}  // namespace IAPTest
