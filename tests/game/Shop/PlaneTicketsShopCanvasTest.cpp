// The ticket shop: it opens when a launch is refused for want of tickets, closes on its button
// and when the main shop opens, a paid video gives its tickets at once, and an upgrade bought
// while it shows hides that card.

#include <gtest/gtest.h>

#include <memory>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/IAP/IAPProducts.h"
#include "Game/Shop/IShopEvents.h"
#include "Game/UI/Buttons/Others/ClosePlaneTicketsShopButton.h"
#include "Game/UI/Buttons/Others/RVPlaneTicketsShopButton.h"
#include "Game/UI/Canvases/PlaneTicketsShopCanvas.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "game/Offers/FakeIAPManager.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"

namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Managers::IAP::IAPProducts;
using Game::Managers::IAP::ProductRole;
using Game::UI::Canvases::PlaneTicketsShopCanvas;
using Game::UI::Handlers::Others::PlaneDragHandler;

// Drives the canvas from outside, through static button and drag events, the shop events object
// and the fake purchase manager, then reads back whether it is interactable, its alpha and whether
// the speed card is active. SetUp builds a closed shop with the level counter at 2 over a real
// save in a temporary directory, so every test starts from the same hidden state. The canvas holds
// plain pointers to fixture members, so it has to be destroyed before they are.
class PlaneTicketsShopCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        // Static events are shared by the whole process, so this has to run before the new canvas
        // subscribes to them.
        Game::Core::GameBehaviour::ResetStaticEvents();
        ABConfigsHandler::Reset();
        // Set after the Reset above, which would otherwise wipe it, and before the canvas is
        // built.
        ABConfigsHandler::x2SpeedTicketsConfig.enabled = true;
        Engine::Debug::SetConsoleEnabled(false);
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
        manager->SetCurrentLevelCounter(2);
        root = Engine::GameObject::Create("TicketShop");
        // Kept inactive while the references below are filled in; activating it last means the
        // canvas starts with all of them in place.
        root->SetActive(false);
        canvas = root->AddComponent<PlaneTicketsShopCanvas>();
        canvas->canvasGroup = root->AddComponent<Engine::UI::CanvasGroup>();
        canvas->canvasGroup.get()->SetAlpha(0.0f);
        canvas->canvasGroup.get()->SetInteractable(false);
        canvas->x2SpeedCard = Engine::GameObject::Create("X2Speed", root->transform());
        canvas->persistentDataManager = manager.get();
        canvas->iapManager = &iap;
        canvas->shopEvents = &shopEvents;
        root->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        // Must come first: the fixture's manager, iap and shopEvents are still alive here and are
        // destroyed only after TearDown returns.
        Engine::Object::DestroyImmediate(root);
        ABConfigsHandler::Reset();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    static void Frames(int n) {
        // Each tick is 1/60 s, so Frames(60) plays one second.
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(1.0 / 60.0);
    }
    float Alpha() const { return canvas->canvasGroup.get()->alpha(); }

    // Declared before the manager because members are destroyed in reverse order: the manager goes
    // first, then the services and the directory it was built with.
    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    FakeIAPManager iap;
    Game::Shop::ShopEvents shopEvents;
    Engine::GameObject* root = nullptr;
    PlaneTicketsShopCanvas* canvas = nullptr;
};

TEST_F(PlaneTicketsShopCanvasTest, ARefusedLaunchWithoutTicketsShowsTheShopAndItsButtonsHideIt) {
    // One ticket is the boundary: the same event leaves the shop closed at 1 and opens it at 0.
    manager->SetPlaneTicketsAmount(Engine::BigInteger(1));
    PlaneDragHandler::onResetPlane.Invoke();
    EXPECT_FALSE(canvas->IsInteractable());  // a ticket left: the plane only went back

    manager->SetPlaneTicketsAmount(Engine::BigInteger(0));
    PlaneDragHandler::onResetPlane.Invoke();
    EXPECT_TRUE(canvas->IsInteractable());
    // Interactability was checked before any tick, so it changes at once, while the alpha is given
    // a second to reach 1.
    Frames(60);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // No tick runs between this event and the checks, so closing has to be immediate, with no
    // fade.
    Game::UI::Buttons::Others::ClosePlaneTicketsShopButton::onPressed.Invoke(nullptr);
    EXPECT_FALSE(canvas->IsInteractable());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    // The shop is shut by now, so it is opened again; otherwise the checks after OnOpened would
    // pass without proving anything.
    canvas->Toggle(true);
    shopEvents.OnOpened();
    EXPECT_FALSE(canvas->IsInteractable());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(PlaneTicketsShopCanvasTest, APaidVideoGivesItsTicketsAtOnceAndSaved) {
    ABConfigsHandler::planeTicketsConfig.ticketsAmountAds = 3;
    manager->SetPlaneTicketsAmount(Engine::BigInteger(0));
    // The shop is still closed here, so the credit must not depend on it showing.
    Game::UI::Buttons::Others::RVPlaneTicketsShopButton::onRVButtonRewardAction.Invoke(nullptr);
    EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(3));
    // A second manager on the same directory sees only what reached the disk. Nothing here asks
    // for a save and no frame has run, so the reward handler must have saved by itself.
    Game::Managers::PersistentDataManager again(services, dir.path().string());
    again.Initialize();
    EXPECT_EQ(again.PlaneTicketsAmount(), Engine::BigInteger(3));
}

TEST_F(PlaneTicketsShopCanvasTest, TheSpeedCardHidesOnceBoughtWhileTheShopShows) {
    EXPECT_TRUE(canvas->x2SpeedCard.get()->activeSelf());
    manager->SetFillTicketsSpeed(2.0f);  // the purchase service's credit
    iap.succeeded.Invoke(IAPProducts::ConfiguredId(ProductRole::X2Speed));
    EXPECT_TRUE(canvas->x2SpeedCard.get()->activeSelf());  // closed: not its delivery
    // The event that follows is the same as before; the open shop is the one difference that makes
    // the card go.
    canvas->Toggle(true);
    iap.succeeded.Invoke(IAPProducts::ConfiguredId(ProductRole::X2Speed));
    EXPECT_FALSE(canvas->x2SpeedCard.get()->activeSelf());
}

// A restored upgrade is no purchase: the card goes on the shop's adjustment event.
TEST_F(PlaneTicketsShopCanvasTest, ARestoredUpgradeHidesItsCard) {
    canvas->Toggle(true);
    // Credited before the event, so the upgrade already holds when the canvas reacts.
    manager->SetFillTicketsSpeed(2.0f);
    shopEvents.OnTicketsAdjustmentPurchased();
    EXPECT_FALSE(canvas->x2SpeedCard.get()->activeSelf());
}

}  // namespace
