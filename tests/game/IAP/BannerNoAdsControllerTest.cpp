// The banner and its remove-ads button over the real purchase service: when it shows, that it
// buys once, and how a cancelled purchase gives the flight back.

#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Features/BannerAds/BannerNoAdsController.h"
#include "Game/Features/BannerAds/Config/BannerNoAdsConfig.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "IAPFixture.h"
#include "game/Support/FakeRemoteConfigs.h"

namespace IAPTest {

namespace {

using Game::Core::GameStates::GameState;
using Game::Features::BannerAds::BannerNoAdsController;

// Holds a state and nothing more: ChangeState raises no signal, so a test that needs
// GameStateChangedSignal dispatches it itself.
class FakeStates : public Game::Core::GameStates::IGameStateMachine {
public:
    GameState state = GameState::Idle;
    GameState ActiveState() const override { return state; }
    bool Is(GameState s) const override { return state == s; }
    void ChangeState(GameState next) override { state = next; }
};

class BannerTest : public IAPFixture {
protected:
    BannerNoAdsController& MakeBanner(int minFlights) {
        remote.banner = std::make_shared<Game::Features::BannerAds::Config::BannerNoAdsConfig>();
        remote.banner->Enabled = true;
        remote.banner->MinFlightsCount = minFlights;
        // Start() has to come before the wiring below, because it creates the save manager and the
        // purchase service that the banner is given.
        Start();
        bannerObject = Engine::GameObject::Create("Banner");
        banner = bannerObject->AddComponent<BannerNoAdsController>();
        banner->remoteConfigs = &remote;
        banner->persistentDataManager = manager.get();
        banner->gameStateMachine = &states;
        banner->iapManager = iap;
        banner->Initialize();
        return *banner;
    }
    // The banner goes first because it holds plain pointers to the save manager and the purchase
    // service, which the base class destroys.
    void TearDown() override {
        if (bannerObject != nullptr) Engine::Object::DestroyImmediate(bannerObject);
        IAPFixture::TearDown();
    }
    // A launch as the drag handler reports it: the lifetime count already includes it.
    void Launch() {
        ++manager->persistentData().TotalFlightAttemptCount;
        Game::UI::Handlers::Others::PlaneDragHandler::onLaunchedPlane.Invoke();
    }
    Platform::PublisherSdk::IAdsService& Ads() {
        return Platform::PublisherSdk::LocalPublisherSdk::Instance().Ads();
    }

    FakeRemoteConfigs remote;
    FakeStates states;
    Engine::GameObject* bannerObject = nullptr;
    BannerNoAdsController* banner = nullptr;
};

TEST_F(BannerTest, TheBannerFirstShowsOnTheLaunchPastTheConfiguredFlightsAndHidesOnLoading) {
    MakeBanner(3);
    manager->persistentData().TotalFlightAttemptCount = 0;
    // With a minimum of 3 the lifetime count must exceed 3: launches one to three give counts of 1
    // to 3 and show nothing, and the fourth gives 4.
    for (int launch = 1; launch <= 3; ++launch) {
        Launch();
        EXPECT_FALSE(Ads().IsBannerVisible()) << launch;
    }
    Launch();  // the fourth flight
    EXPECT_TRUE(Ads().IsBannerVisible());
    EXPECT_TRUE(banner->IsShowing());
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().Dispatch(GameState::Idle,
                                                                                         GameState::Loading);
    EXPECT_FALSE(Ads().IsBannerVisible());
}

TEST_F(BannerTest, APlayerWithNoAdsNeverSeesItAndCannotBuyAgain) {
    // A minimum of 0 would let the first launch show the banner, so only the premium flag can be
    // what keeps it away.
    MakeBanner(0);
    Platform::PublisherSdk::LocalPublisherSdk::Instance().SetPremium(true);
    Launch();
    EXPECT_FALSE(Ads().IsBannerVisible());
    banner->Purchase();
    // The service did not even announce an attempt, so the press was stopped before the purchase
    // began.
    EXPECT_EQ(heard.about, 0);
}

TEST_F(BannerTest, TwoQuickPressesBuyOnceAndTheBannerGoesWithThePurchase) {
    MakeBanner(0);
    Launch();
    ASSERT_TRUE(Ads().IsBannerVisible());
    banner->Purchase();
    // No frame runs between the two presses, so the second arrives while the first purchase is
    // still waiting for the store.
    banner->Purchase();
    EXPECT_EQ(heard.about, 1);
    Seconds(2.3);
    EXPECT_EQ(heard.succeeded, std::vector<std::string>{kP + "noads"});
    EXPECT_TRUE(Premium());
    EXPECT_FALSE(Ads().IsBannerVisible());
    // The guard against a second press is released once the purchase has ended; if it stayed set,
    // the button would remain dead.
    EXPECT_FALSE(banner->isPurchaseTriggered);
}

TEST_F(BannerTest, CancellingDuringAFlightResumesItAtOnceAndADeclineKeepsItPaused) {
    for (auto [reason, after] : {std::pair{PurchaseFailureReason::UserCancelled, GameState::InFlight},
                                 std::pair{PurchaseFailureReason::PaymentDeclined, GameState::Paused}}) {
        // Set before MakeBanner, because Start() is where the outcome is handed to the store.
        outcome = PurchaseOutcome::Fail(reason);
        // On the second pass the old banner must go before MakeBanner restarts the run, which
        // destroys the manager and service it points to and overwrites the pointer to it.
        if (bannerObject != nullptr) Engine::Object::DestroyImmediate(bannerObject);
        MakeBanner(0);
        // The flight has to be under way before the press, as this is the state a cancelled
        // purchase returns to.
        states.state = GameState::InFlight;
        banner->Purchase();
        // The game is paused as soon as the button is pressed, before the store has answered.
        EXPECT_EQ(states.state, GameState::Paused);
        Seconds(2.3);
        // A cancel puts the game back in flight without further input, while a declined payment
        // leaves it paused.
        EXPECT_EQ(states.state, after);
        EXPECT_FALSE(banner->isPurchaseTriggered);
    }
}

}  // namespace

}  // namespace IAPTest
