/*
 * Checks the gem piggy bank from filling to emptying: spent tickets add to it, its panel is pushed
 * at certain amounts and times, and videos or purchases move its gems to the player. SetUp fixes
 * the config that the expected numbers are worked out from. StartScene builds the components
 * around the fixture's save, and that save outlives each scene, so Pushed can start several scenes
 * in a row and see how the stored forced state affects the next one. The percentage, countdown and
 * tap image rules are called directly, without a scene.
 */
#include "Corvane/PiggyBank/GemPiggyBank.h"
#include "Corvane/PiggyBank/OpenBehaviour.h"
#include "Corvane/PiggyBank/PiggyBankRules.h"
#include "Corvane/PiggyBank/PiggyBankView.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/qmr/PiggyBankNavigation.h"
#include "LiveOpsFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

using namespace LiveOpsTest;
using namespace Corvane::PiggyBank;
using Game::Core::Config::ABConfigsHandler;

namespace {

class PiggyBankTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        // A reference to shared config, not a copy, so these values reach the bank's code. With a
        // capacity of 100, half is 50 and amounts read as percentages.
        auto& config = ABConfigsHandler::piggyBankConfig;
        config.enabled = true;
        config.totalAmount = 100;
        config.amountPerTicket = 2;
        config.minutesToOffer = 30;
        config.canRetrieveWithAd = true;
        config.amountToRetrieveWithAd = 10;
        config.numberOfAdsToRetrieve = 3;
    }
    struct Scene {
        PiggyBankView* view = nullptr;
        GemPiggyBank* panel = nullptr;
        Game::qmr::PiggyBankNavigation* button = nullptr;
    };
    Scene StartScene() {
        Scene scene;
        auto* root = Engine::GameObject::Create("Level");
        auto* queue = root->AddComponent<Game::Managers::PanelQueue::PanelQueueManager>();
        // A million seconds is far more than the 1800 the tests put on the clock, which keeps a
        // queue timeout out of the results.
        queue->showTimeoutSeconds = 1e6f;
        scene.panel = root->AddComponent<GemPiggyBank>();
        scene.panel->persistentDataManager = &Save();
        scene.panel->rvCountdown =
            Engine::GameObject::Create("Countdown", root->transform())->AddComponent<Engine::UI::Text>();
        scene.panel->rvButton =
            Engine::GameObject::Create("RV", root->transform())->AddComponent<Engine::UI::Button>();
        scene.view = root->AddComponent<PiggyBankView>();
        scene.view->persistentDataManager = &Save();
        scene.view->gemPiggyBankPanel = scene.panel;
        scene.button = root->AddComponent<Game::qmr::PiggyBankNavigation>();
        scene.button->persistentDataManager = &Save();
        scene.button->view = scene.view;
        // The first frame runs only after every reference above is set, so the components find the
        // save, the panel and the view in place.
        Tick();
        return scene;
    }
    // Closes an open view before destroying the object that holds it. The view, panel, queue and
    // button share that object, so none of the scene's pointers may be used afterwards. The Tick
    // gives the destruction a frame to finish before another scene starts.
    void EndScene(Scene& scene) {
        if (scene.view->IsOpen()) scene.view->Close();
        Engine::Object::Destroy(scene.view->gameObject());
        Tick();
    }
    /// A scene start; true when the bank's panel was pushed.
    bool Pushed() {
        Scene scene = StartScene();
        Tick(2);
        // Read before EndScene, which closes the view and destroys it.
        bool open = scene.view->IsOpen();
        EndScene(scene);
        return open;
    }
};

}  // namespace

TEST_F(PiggyBankTest, SpentTicketsFillTheBankUpToItsCapacity) {
    StartScene();
    Save().SetPiggyBankAmount(99);
    Save().SetPlaneTicketsAmount(10);
    // Three tickets at 2 each would make 99 + 6 = 105, and the bank stops at its capacity of 100.
    Save().SetPlaneTicketsAmount(7);
    EXPECT_FLOAT_EQ(Save().PiggyBankAmount(), 100);
    Save().SetPiggyBankAmount(10);
    Save().SetPlaneTicketsAmount(20);  // a rise adds nothing
    EXPECT_FLOAT_EQ(Save().PiggyBankAmount(), 10);
    // The percentage is cut, not rounded: 55.5 of 100 gives 55.
    EXPECT_EQ(PiggyBankRules::Percent(ABConfigsHandler::piggyBankConfig, 55.5f), 55);
    // A copy, so the shared config keeps its capacity. A capacity of zero must give 0 percent
    // instead of a division by zero.
    auto empty = ABConfigsHandler::piggyBankConfig;
    empty.totalAmount = 0;
    EXPECT_EQ(PiggyBankRules::Percent(empty, 10), 0);
}

TEST_F(PiggyBankTest, PushedAtHalfAtFullAndAsTheOfferAfterItsMinutes) {
    // The first level gets no push at all, so the counter has to be past it for the amounts to
    // matter.
    Save().SetCurrentLevelCounter(2);
    Save().SetPiggyBankAmount(49);
    EXPECT_FALSE(Pushed());
    // Exactly half is enough. The push stores state 1, and that stops the next start from pushing
    // again for the same reason.
    Save().SetPiggyBankAmount(50);
    EXPECT_TRUE(Pushed());
    EXPECT_EQ(Save().PiggyBankPanelForcedState(), 1);
    EXPECT_FALSE(Pushed());
    Save().SetPiggyBankAmount(100);
    EXPECT_TRUE(Pushed());
    EXPECT_EQ(Save().PiggyBankPanelForcedState(), 2);
    // One minute short of minutesToOffer. The 60 seconds added below complete the 30 and bring the
    // offer, which stores state 3 and is not repeated.
    Engine::Clock::Advance(29 * 60);
    EXPECT_FALSE(Pushed());
    Engine::Clock::Advance(60);
    EXPECT_TRUE(Pushed());
    EXPECT_EQ(Save().PiggyBankPanelForcedState(), 3);
    EXPECT_FALSE(Pushed());
}

TEST_F(PiggyBankTest, TheFirstLevelGetsNoButtonAndNoPush) {
    // 60 of 100 is past the half mark, so only the level holds the push back. The state stays 0,
    // which means the half push has not been used up.
    Save().SetPiggyBankAmount(60);
    EXPECT_FALSE(Pushed());
    EXPECT_EQ(Save().PiggyBankPanelForcedState(), 0);
}

TEST_F(PiggyBankTest, ThreeVideosRetrieveOnceADayInOneSave) {
    Save().SetPiggyBankAmount(50);
    ABConfigsHandler::gemConfig.useGems = true;
    auto scene = StartScene();
    scene.view->Show([] {});
    // The checks compare against this starting balance, so they hold whatever number of gems the
    // save begins with.
    Engine::BigInteger gems = Save().GemAmount();
    scene.panel->RVButtonRewardAction();
    scene.panel->RVButtonRewardAction();
    EXPECT_EQ(Save().RVsPiggyBankCounter(), 2);
    EXPECT_EQ(Save().GemAmount(), gems);
    // The third video reaches numberOfAdsToRetrieve: 10 gems leave the bank (50 to 40), the
    // balance rises by the same 10 and the counter starts over. The first two only raised the
    // counter.
    scene.panel->RVButtonRewardAction();
    EXPECT_EQ(Save().GemAmount(), gems + Engine::BigInteger(10));
    EXPECT_FLOAT_EQ(Save().PiggyBankAmount(), 40);
    EXPECT_EQ(Save().RVsPiggyBankCounter(), 0);
    // The saved record must hold both sides of the move. With just one of them, a restart would
    // lose or double the 10 gems.
    auto file = FileRecord();
    EXPECT_EQ(file.gemAmount, gems + Engine::BigInteger(10));
    EXPECT_FLOAT_EQ(file.piggyBankAmount, 40);
    EXPECT_FALSE(scene.panel->VideoAvailable());  // once a day
    scene.panel->RVButtonRewardAction();
    EXPECT_EQ(Save().GemAmount(), gems + Engine::BigInteger(10));
}

TEST_F(PiggyBankTest, CountdownToTheNextDay) {
    std::string text =
        PiggyBankRules::CountdownText("Next in {1}", Local(2027, 3, 1, 23, 50), Local(2027, 3, 1, 23, 50));
    EXPECT_EQ(text, "Next in 00h 10m");
    // The wait runs from the second time, not from the retrieval: 9:30 to midnight is 14h 30m,
    // while 8:00 would give 16 hours.
    EXPECT_EQ(PiggyBankRules::CountdownText("{1}", Local(2027, 3, 1, 8), Local(2027, 3, 1, 9, 30)),
              "14h 30m");
    // A retrieval stamped days ahead: the wait ends at the next midnight.
    EXPECT_EQ(PiggyBankRules::CountdownText("{1}", Local(2027, 3, 9, 8), Local(2027, 3, 1, 23)), "01h 00m");
}

TEST_F(PiggyBankTest, PurchasesAreCreditedAtOnceAndTheHalfProductLeavesHalf) {
    ABConfigsHandler::gemConfig.useGems = true;
    auto scene = StartScene();
    Save().SetPiggyBankAmount(100);
    // Stands for a bank whose full panel was already shown. The purchase must put this back to 0
    // so that the pushes can begin again as the bank refills.
    Save().SetForcedPanelState(2);
    Engine::BigInteger gems = Save().GemAmount();
    EXPECT_TRUE(scene.view->GrantPurchase(ABConfigsHandler::productIdsConfig.piggyBankHalfProductId));
    EXPECT_EQ(Save().GemAmount(), gems + Engine::BigInteger(50));
    EXPECT_FLOAT_EQ(Save().PiggyBankAmount(), 50);
    EXPECT_EQ(Save().PiggyBankPanelForcedState(), 0);
    EXPECT_EQ(FileRecord().gemAmount, gems + Engine::BigInteger(50));
    // The other product takes all that is left, here the 50 that the half product did not touch.
    EXPECT_TRUE(scene.view->GrantPurchase(ABConfigsHandler::productIdsConfig.piggyBankProductId));
    EXPECT_FLOAT_EQ(Save().PiggyBankAmount(), 0);
    // An id that is not one of the bank's is refused, so the caller can tell that nothing was
    // granted.
    EXPECT_FALSE(scene.view->GrantPurchase("io.dravel.plane.coins1"));
}

TEST_F(PiggyBankTest, BreakingTapsWalkTheStateImages) {
    std::vector<int> shown;
    // Six taps over four images. The expected values match tap * 3 / 6 rounded down: tap 1 gives
    // 0.5 and image 0, tap 5 gives 2.5 and image 2, and tap 6 gives the last image, 3.
    for (int tap = 1; tap <= 6; ++tap) shown.push_back(OpenBehaviour::StateIndex(tap, 6, 4));
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 3}));
    auto* open = Engine::GameObject::Create("Open")->AddComponent<OpenBehaviour>();
    int broken = 0;
    open->StartAnimation([&] { ++broken; }, 100);
    // Tapping may go on after the break, and the callback must still run just once.
    for (int i = 0; i < 8; ++i) open->AddClick();
    EXPECT_EQ(broken, 1);
    EXPECT_TRUE(open->IsBroken());
}
