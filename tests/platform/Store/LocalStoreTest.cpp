// The local store: when answers arrive, what stays unfinished across a restart, what a restore
// hands back, and how a bad catalogue or a damaged state file is met.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/Utils/TempDir.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Resources.h"
#include "platform/Store/LocalStore.h"

using namespace Platform::Store;

namespace {

// One tick at 60 frames per second, so Frames(30) passes about half a second.
constexpr double kFrame = 1.0 / 60.0;
const std::string kP = "io.dravel.plane.";

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ShippedCatalogue() {
    return ReadFile(std::filesystem::path(PLANE_GAME_TEST_DATA_DIR) / "../../content/Store/Products.json");
}

struct Failure {
    PurchaseFailureReason reason;
    std::string productId;
    std::string description;
};

// One run of the game's store: its listeners record everything that reaches the game.
struct Session {
    LocalStore store;
    std::vector<InitializationState> statuses;
    std::vector<Transaction> completed;
    std::vector<Failure> failed;
    std::vector<RestoreResult> restores;
    // Declared last and so destroyed first, before the vectors their callbacks write to and before
    // the store.
    Engine::Subscription a, b, c, d;

    // The callbacks capture this, so a Session must stay at one address; the fixture therefore
    // holds it through a unique_ptr.
    Session() {
        a = store.OnStatusChanged.Subscribe([this](InitializationState s) { statuses.push_back(s); });
        b = store.OnPurchaseCompleted.Subscribe([this](const Transaction& t) { completed.push_back(t); });
        c = store.OnPurchaseFailed.Subscribe(
            [this](PurchaseFailureReason r, const std::string& id, const std::string& text) {
                failed.push_back({r, id, text});
            });
        d = store.OnRestoreFinished.Subscribe([this](RestoreResult r) { restores.push_back(r); });
    }
};

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame loop, console switch, data path and resource roots are shared by the whole
        // process, so what a test sets here or in its body is undone in TearDown.
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        // The folder is new for each test, so no purchase history carries over from one test to
        // the next.
        Engine::Application::SetPersistentDataPath(data.path().string());
    }
    void TearDown() override {
        // The store goes first, while the data path and frame loop it worked with are still in
        // place.
        session.reset();
        Engine::Application::SetPersistentDataPath("");
        Engine::Resources::ResetRoots();
        Engine::Debug::SetConsoleEnabled(true);
        Engine::FrameLoop::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(kFrame);
    }
    // A fresh start of the game over the same data folder.
    Session& Start(const std::string& catalogue = ShippedCatalogue()) {
        // Without this reset, make_unique would build the new session before the assignment
        // destroyed the old one, and two stores would briefly share the data folder.
        session.reset();
        session = std::make_unique<Session>();
        session->store.InitializeWithCatalogue(catalogue);
        // Two frames are enough for the status to arrive and for unfinished purchases to be
        // delivered again.
        Frames(2);
        // The reference holds only until the next Start or session.reset(), which destroys the
        // object behind it.
        return *session;
    }
    std::vector<nlohmann::json> LogLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(data / LocalStore::LogFileName);
        // The log holds one JSON document per line. A malformed line makes parse throw, which
        // fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    TempDir data;
    std::unique_ptr<Session> session;
};

TEST_F(LocalStoreTest, ShippedCatalogueSellsEveryProductOfTheGame) {
    std::string error;
    auto catalogue = ProductCatalogue::Parse(ShippedCatalogue(), error);
    ASSERT_TRUE(catalogue) << error;
    const std::vector<std::pair<std::string, ProductKind>> expected = {
        {"noads", ProductKind::NonConsumable},
        {"starterpack", ProductKind::NonConsumable},
        {"starterpackgem", ProductKind::NonConsumable},
        {"bundledpermanent2xcoins", ProductKind::NonConsumable},
        {"permanent2xcoins", ProductKind::NonConsumable},
        {"skipits10", ProductKind::Consumable},
        {"skipits30", ProductKind::Consumable},
        {"skipits100", ProductKind::Consumable},
        {"gem10", ProductKind::Consumable},
        {"gem30", ProductKind::Consumable},
        {"gem100", ProductKind::Consumable},
        {"coin1", ProductKind::Consumable},
        {"coin2", ProductKind::Consumable},
        {"coin3", ProductKind::Consumable},
        {"planeticketssmall", ProductKind::Consumable},
        {"planeticketsmedium", ProductKind::Consumable},
        {"planeticketslarge", ProductKind::Consumable},
        {"x2speed", ProductKind::NonConsumable},
        {"increaseticketscapacity", ProductKind::NonConsumable},
        {"piggybank", ProductKind::Consumable},
        {"piggybankhalf", ProductKind::Consumable},
        {"piggybankoffer", ProductKind::Consumable},
        {"oneweek", ProductKind::Subscription},
        {"onemonthsubscription", ProductKind::Subscription},
        {"oneyearsubscription", ProductKind::Subscription}};
    // The loop below finds missing products; comparing the sizes also catches extra ones.
    EXPECT_EQ(catalogue->size(), expected.size());
    for (const auto& [suffix, kind] : expected) {
        const Product* product = catalogue->Find(kP + suffix);
        ASSERT_NE(product, nullptr) << suffix;
        EXPECT_EQ(product->kind, kind) << suffix;
        EXPECT_FALSE(product->price.empty()) << suffix;
    }
    // Periods are fixed lengths in seconds: a week is 7 * 86400 = 604800, a month counts as 30
    // days and a year as 365.
    EXPECT_EQ(catalogue->Find(kP + "oneweek")->periodSeconds, 7 * 86400);
    EXPECT_EQ(catalogue->Find(kP + "onemonthsubscription")->periodSeconds, 30 * 86400);
    EXPECT_EQ(catalogue->Find(kP + "oneyearsubscription")->periodSeconds, 365 * 86400);
    // Vectors compare in order, so the bundle must list its contents in the same order as here.
    EXPECT_EQ(catalogue->Find(kP + "bundledpermanent2xcoins")->contents,
              (std::vector<std::string>{kP + "noads", kP + "permanent2xcoins"}));
}

TEST_F(LocalStoreTest, MalformedCatalogueFailsTheStoreAndSellsNothing) {
    // Each text breaks one rule: empty text, bad syntax, no products, no type, a subscription
    // without a period, a period on a consumable, no price, a repeated id, and a bundle naming an
    // unknown product.
    const std::vector<std::string> broken = {
        "",
        "{not json",
        R"({"products": []})",
        R"({"products": [{"id": "a", "price": "$1"}]})",
        R"({"products": [{"id": "a", "type": "subscription", "price": "$1"}]})",
        R"({"products": [{"id": "a", "type": "consumable", "price": "$1", "periodDays": 7}]})",
        R"({"products": [{"id": "a", "type": "consumable"}]})",
        R"({"products": [{"id": "a", "type": "consumable", "price": "$1"}, {"id": "a", "type": "consumable", "price": "$1"}]})",
        R"({"products": [{"id": "b", "type": "nonConsumable", "price": "$1", "contents": ["missing"]}]})",
    };
    for (const std::string& text : broken) {
        // Created before Start, because the error is logged while the catalogue is being read. A
        // new capture per text keeps an earlier error from satisfying the check.
        Engine::LogCapture log;
        Session& s = Start(text);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "catalogue")) << text;
        ASSERT_EQ(s.statuses, std::vector<InitializationState>{InitializationState::Failed}) << text;
        // The number itself is checked, so reordering the enum fails here even though the named
        // comparison above would still pass.
        EXPECT_EQ(static_cast<int>(s.statuses[0]), 4);
        // A refused purchase gets an empty id at once; the reason follows as a failure event on a
        // later frame.
        EXPECT_TRUE(s.store.Buy("a").empty()) << text;
        Frames(2);
        ASSERT_EQ(s.failed.size(), 1u) << text;
        EXPECT_EQ(s.failed[0].reason, PurchaseFailureReason::PurchasingUnavailable);
        EXPECT_TRUE(s.completed.empty());
        EXPECT_EQ(s.store.LocalizedPrice("a"), "");
    }
}

TEST_F(LocalStoreTest, StatusAndPurchaseAnswerOnALaterFrameWithATransactionId) {
    // Set up by hand because Start already runs two frames, which would hide that no status
    // arrives during the call.
    session = std::make_unique<Session>();
    Session& s = *session;
    s.store.InitializeWithCatalogue(ShippedCatalogue());
    EXPECT_TRUE(s.statuses.empty()) << "never in the call";
    Frames(2);
    ASSERT_EQ(s.statuses, std::vector<InitializationState>{InitializationState::Initialized});
    EXPECT_EQ(static_cast<int>(s.statuses[0]), 5);
    EXPECT_EQ(s.store.LocalizedPrice(kP + "noads"), "$2.99");

    // The id is known at once, before any answer, and the completed transaction must carry the
    // same one.
    std::string id = s.store.Buy(kP + "gem30");
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(s.completed.empty());
    Frames(2);
    ASSERT_EQ(s.completed.size(), 1u);
    EXPECT_EQ(s.completed[0].transactionId, id);
    EXPECT_EQ(s.completed[0].productId, kP + "gem30");
    EXPECT_FALSE(s.completed[0].restored);
    // Completion alone does not close a purchase: it stays on the unfinished list until Finish is
    // called with its id.
    EXPECT_EQ(s.store.unfinishedTransactions().size(), 1u) << "unfinished until the game acknowledges it";
    EXPECT_TRUE(s.store.Finish(id));
    EXPECT_FALSE(s.store.Finish(id)) << "a second acknowledgement is not a transaction";
    EXPECT_TRUE(s.store.unfinishedTransactions().empty());

    // The same consumable can be bought again once finished, and each purchase gets its own id.
    std::string second = s.store.Buy(kP + "gem30");
    EXPECT_NE(second, id);

    auto lines = LogLines();
    // Five entries cover initialize, status, buy, purchaseCompleted and finish. The count is a
    // minimum because later calls in this test may log more.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0]["request"], "initialize");
    EXPECT_EQ(lines[1]["answer"], "status");
    EXPECT_EQ(lines[2]["request"], "buy");
    EXPECT_EQ(lines[2]["transactionId"], id);
    EXPECT_EQ(lines[3]["answer"], "purchaseCompleted");
    EXPECT_EQ(lines[4]["request"], "finish");
}

TEST_F(LocalStoreTest, AnswerDelayHoldsTheAnswerInRealTime) {
    Session& s = Start();
    s.store.SetAnswerDelay(0.5f);
    s.store.Buy(kP + "coin1");
    // 20 frames are about 0.33 s, short of the 0.5 s delay; the next 15 bring the total to about
    // 0.58 s.
    Frames(20);
    EXPECT_TRUE(s.completed.empty());
    Frames(15);
    EXPECT_EQ(s.completed.size(), 1u);
}

TEST_F(LocalStoreTest, FailuresReportTheirReasonAndLeaveNothingUnfinished) {
    Session& s = Start();
    // Walks the reasons by number, 0 to 9. The outcome is set anew on each pass, and each pass
    // adds exactly one failure.
    for (int r = 0; r <= 9; ++r) {
        auto reason = static_cast<PurchaseFailureReason>(r);
        s.store.SetOutcome(PurchaseOutcome::Fail(reason));
        // An id is still given out, since the request was accepted and only its answer is a
        // failure. That differs from a refused request, which returns an empty id.
        EXPECT_FALSE(s.store.Buy(kP + "gem10").empty());
        Frames(2);
        ASSERT_EQ(s.failed.size(), static_cast<size_t>(r + 1));
        EXPECT_EQ(s.failed.back().reason, reason);
        EXPECT_EQ(s.failed.back().productId, kP + "gem10");
        EXPECT_EQ(s.failed.back().description, FailureDescription(reason));
    }
    // Indexing by reason works because the loop stored the failure for reason r at position r.
    EXPECT_EQ(s.failed[static_cast<int>(PurchaseFailureReason::UserCancelled)].description, "User cancelled");
    EXPECT_EQ(s.failed[static_cast<int>(PurchaseFailureReason::Unknown)].description, "Unknown error");
    EXPECT_TRUE(s.completed.empty());
    EXPECT_TRUE(s.store.unfinishedTransactions().empty());
    // Start destroys the session behind s, so only again may be used from here on.
    Session& again = Start();
    EXPECT_TRUE(again.completed.empty()) << "a failed purchase is never delivered later";
}

TEST_F(LocalStoreTest, RefusedRequestsFailOnALaterFrame) {
    Session& s = Start();
    EXPECT_TRUE(s.store.Buy("io.dravel.plane.nothing").empty());
    EXPECT_TRUE(s.store.BuyBundle(kP + "noads").empty()) << "a single product is no bundle";
    EXPECT_TRUE(s.failed.empty());
    Frames(2);
    // Both refusals are reported, one event per request, although neither request received an id.
    ASSERT_EQ(s.failed.size(), 2u);
    EXPECT_EQ(s.failed[0].reason, PurchaseFailureReason::ProductUnavailable);
    EXPECT_EQ(s.failed[1].reason, PurchaseFailureReason::ProductUnavailable);

    // The same call works for a product that has contents, and ownership is recorded under the
    // bundle's own id.
    std::string bundle = s.store.BuyBundle(kP + "bundledpermanent2xcoins");
    Frames(2);
    ASSERT_EQ(s.completed.size(), 1u);
    EXPECT_EQ(s.completed[0].transactionId, bundle);
    EXPECT_TRUE(s.store.Owns(kP + "bundledpermanent2xcoins"));

    session.reset();
    session = std::make_unique<Session>();
    // Start is avoided because its frames would make the store ready before the purchase is tried.
    session->store.InitializeWithCatalogue(ShippedCatalogue());
    session->store.Buy(kP + "gem10");  // before the store is ready
    Frames(2);
    ASSERT_EQ(session->failed.size(), 1u);
    EXPECT_EQ(session->failed[0].reason, PurchaseFailureReason::NotInitialized);
}

TEST_F(LocalStoreTest, DisabledStoreReportsNoStatusAndFailsPurchases) {
    session = std::make_unique<Session>();
    Session& s = *session;
    // Switched off before initialising, so not even a Failed status is sent, unlike with a broken
    // catalogue. Purchases still get a failure answer.
    s.store.SetEnabled(false);
    s.store.InitializeWithCatalogue(ShippedCatalogue());
    Frames(2);
    EXPECT_TRUE(s.statuses.empty());
    EXPECT_TRUE(s.store.Buy(kP + "noads").empty());
    Frames(2);
    ASSERT_EQ(s.failed.size(), 1u);
    EXPECT_EQ(s.failed[0].reason, PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_EQ(s.failed[0].description, "Purchasing unavailable");
}

TEST_F(LocalStoreTest, NoAnswerKeepsThePurchasePendingForTheRun) {
    Session& s = Start();
    s.store.SetOutcome({PurchaseOutcome::Kind::NoAnswer});
    EXPECT_FALSE(s.store.Buy(kP + "gem10").empty());
    // 300 frames are five seconds, far longer than the two frames an ordinary answer needs.
    Frames(300);
    EXPECT_TRUE(s.completed.empty());
    EXPECT_TRUE(s.failed.empty());
    // The pending purchase blocks every further one, even for a different product: gem10 is
    // waiting and gem30 is refused.
    EXPECT_TRUE(s.store.Buy(kP + "gem30").empty());
    Frames(2);
    ASSERT_EQ(s.failed.size(), 1u);
    EXPECT_EQ(s.failed[0].reason, PurchaseFailureReason::ExistingPurchasePending);
}

TEST_F(LocalStoreTest, UnacknowledgedPurchasesComeBackAtTheNextStart) {
    Session& first = Start();
    first.store.SetOutcome({PurchaseOutcome::Kind::AfterRestart});
    std::string late = first.store.Buy(kP + "skipits30");
    Frames(5);
    EXPECT_TRUE(first.completed.empty()) << "paid, but the answer is lost this run";
    first.store.SetOutcome(PurchaseOutcome::Succeed());
    // Accepted although the earlier purchase is still unfinished: a purchase whose answer is put
    // off to the next start does not block new ones, while one with NoAnswer does.
    std::string kept = first.store.Buy(kP + "planeticketssmall");
    // No frame has run since the line above, so that purchase is still waiting for its answer and
    // this one is refused.
    std::string done = first.store.Buy(kP + "gem10");  // refused: one at a time
    EXPECT_TRUE(done.empty());
    Frames(2);
    ASSERT_EQ(first.completed.size(), 1u);
    EXPECT_EQ(first.completed[0].transactionId, kept);

    // first is gone after this call, but late and kept are copies of the ids and stay usable.
    Session& second = Start();  // the game was closed before acknowledging either
    ASSERT_EQ(second.statuses.size(), 1u);
    ASSERT_EQ(second.completed.size(), 2u);
    // Redelivery follows the order of purchase, and it includes the one whose answer never arrived
    // in the first run.
    EXPECT_EQ(second.completed[0].transactionId, late);
    EXPECT_EQ(second.completed[0].productId, kP + "skipits30");
    EXPECT_EQ(second.completed[1].transactionId, kept);
    EXPECT_TRUE(second.store.Finish(late));

    // Only late was finished in the second run, so kept is delivered a further time. Delivery
    // repeats at each start until Finish is called.
    Session& third = Start();
    ASSERT_EQ(third.completed.size(), 1u);
    EXPECT_EQ(third.completed[0].transactionId, kept);
    third.store.Finish(kept);
    EXPECT_TRUE(Start().completed.empty());
}

TEST_F(LocalStoreTest, RestoreReturnsOwnedProductsAndRunningSubscriptionsOnly) {
    Session& s = Start();
    // One non-consumable, one consumable and two subscriptions of different length. Each is
    // finished, so what comes back later comes from the restore and not from unfinished purchases.
    for (const char* suffix : {"noads", "gem100", "oneweek", "oneyearsubscription"}) {
        std::string id = s.store.Buy(kP + suffix);
        Frames(2);
        s.store.Finish(id);
    }
    // Drops the four purchase events, leaving room for only what the restore delivers.
    s.completed.clear();
    s.store.Restore();
    EXPECT_TRUE(s.restores.empty());
    Frames(2);
    ASSERT_EQ(s.restores, std::vector<RestoreResult>{RestoreResult::Succeeded});
    std::vector<std::string> restored;
    for (const Transaction& t : s.completed) {
        EXPECT_TRUE(t.restored);
        restored.push_back(t.productId);
    }
    // gem100 is absent because a consumable is used up once finished. The rest come back in the
    // order they were bought.
    EXPECT_EQ(restored, (std::vector<std::string>{kP + "noads", kP + "oneweek", kP + "oneyearsubscription"}));
    // Restored transactions have ids of their own and are acknowledged like bought ones.
    for (const Transaction& t : s.completed) s.store.Finish(t.transactionId);

    // The store's clock runs past the week.
    s.store.AdvanceClock(8 * 86400);
    EXPECT_FALSE(s.store.IsSubscriptionActive(kP + "oneweek"));
    EXPECT_TRUE(s.store.IsSubscriptionActive(kP + "oneyearsubscription"));
    s.completed.clear();
    s.store.Restore();
    Frames(2);
    // noads and the yearly subscription remain; the expired week is left out.
    ASSERT_EQ(s.completed.size(), 2u);
    EXPECT_EQ(s.completed[1].productId, kP + "oneyearsubscription");

    s.completed.clear();
    s.store.SetRestoreResult(RestoreResult::Failed);
    s.store.Restore();
    Frames(2);
    EXPECT_TRUE(s.completed.empty());
    // The list keeps the results of all three restores, so the latest is at the back.
    EXPECT_EQ(s.restores.back(), RestoreResult::Failed);
}

TEST_F(LocalStoreTest, OwnedProductsAndSubscriptionsOutliveARestart) {
    Session& s = Start();
    std::string sub = s.store.Buy(kP + "onemonthsubscription");
    Frames(2);
    s.store.Finish(sub);
    int64_t expiry = s.store.SubscriptionExpiry(kP + "onemonthsubscription");
    // The store's clock moves on between the purchase and this check, hence the tolerance of 5
    // seconds.
    EXPECT_NEAR(static_cast<double>(expiry - s.store.now()), 30.0 * 86400, 5.0);
    std::string again = s.store.Buy(kP + "onemonthsubscription");
    Frames(2);
    s.store.Finish(again);
    // The new period starts at the old expiry and not at the time of purchase, so buying early
    // loses nothing: two purchases give about 60 days in all.
    EXPECT_EQ(s.store.SubscriptionExpiry(kP + "onemonthsubscription"), expiry + 30 * 86400)
        << "a renewal adds to the running period";
    std::string noAds = s.store.Buy(kP + "noads");
    Frames(2);
    s.store.Finish(noAds);

    Session& next = Start();
    EXPECT_TRUE(next.store.Owns(kP + "noads"));
    EXPECT_EQ(next.store.SubscriptionExpiry(kP + "onemonthsubscription"), expiry + 30 * 86400);
    // Buying an owned non-consumable still completes, but the transaction is marked as restored.
    next.store.Buy(kP + "noads");
    Frames(2);
    ASSERT_EQ(next.completed.size(), 1u);
    EXPECT_TRUE(next.completed[0].restored) << "an owned product is handed back, not paid again";
}

TEST_F(LocalStoreTest, DamagedStateFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::filesystem::path file = data / StoreState::FileName;
    // The first round writes JSON that is cut short; the second writes valid JSON whose
    // transaction has a number for its id and lacks other fields. Both count as damage.
    for (int n = 1; n <= 2; ++n) {
        {
            // The inner block closes the stream, so the text is on disk before Start reads it.
            // Truncating removes the good state saved by the round before.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << (n == 1 ? "{\"unfinished\": [" : R"({"unfinished": [{"transactionId": 3}], "owned": []})");
        }
        Session& s = Start();
        // The number goes up with each damaged file, .corrupt-1 and then .corrupt-2, so an earlier
        // copy is not overwritten.
        EXPECT_TRUE(std::filesystem::exists(
            data / (std::string(StoreState::FileName) + ".corrupt-" + std::to_string(n))));
        ASSERT_EQ(s.statuses, std::vector<InitializationState>{InitializationState::Initialized});
        EXPECT_TRUE(s.completed.empty());
        // Buying must still work after the damage, and it makes the store write a new state file.
        std::string id = s.store.Buy(kP + "gem10");
        Frames(2);
        EXPECT_EQ(s.completed.size(), 1u);
        s.store.Finish(id);
    }
    std::string error;
    EXPECT_TRUE(std::filesystem::exists(file));
    // No temporary file may remain beside the state file once saving is done.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file.string() + ".tmp")));
    // With exceptions turned off, parse marks bad text as discarded, so a broken file gives a
    // failed check.
    EXPECT_FALSE(nlohmann::json::parse(ReadFile(file), nullptr, false).is_discarded());
}

TEST_F(LocalStoreTest, InitializeReadsTheCatalogueFromTheContent) {
    // Initialize takes no text and finds the catalogue through the resource roots, so these must
    // be set first.
    Engine::Resources::SetRoots({std::filesystem::path(PLANE_GAME_TEST_DATA_DIR) / "../../content"});
    session = std::make_unique<Session>();
    session->store.Initialize();
    Frames(2);
    ASSERT_EQ(session->statuses, std::vector<InitializationState>{InitializationState::Initialized});
    EXPECT_EQ(session->store.LocalizedPrice(kP + "oneyearsubscription"), "$39.99");

    TempDir empty;
    Engine::Resources::SetRoots({empty.path()});
    Session& missing = Start("");
    EXPECT_EQ(missing.statuses, std::vector<InitializationState>{InitializationState::Failed});
}

TEST_F(LocalStoreTest, StateFileIsNeverWrittenThroughAPlantedLink) {
    const std::filesystem::path victim = data / "victim.txt";
    { std::ofstream(victim) << "keep"; }
    // The link sits at the state file's temporary name. A writer that simply opened that name
    // would follow it and overwrite victim.txt.
    std::filesystem::create_symlink(victim, data / (std::string(StoreState::FileName) + ".tmp"));
    Session& s = Start();
    s.store.Buy(kP + "gem10");
    Frames(2);
    ASSERT_EQ(s.completed.size(), 1u);
    EXPECT_EQ(ReadFile(victim), "keep");
    // The purchase was never finished, so a new session can deliver it only if it was saved to the
    // state file.
    EXPECT_EQ(Start().completed.size(), 1u) << "the unfinished purchase reached the real file";
}

}  // namespace
