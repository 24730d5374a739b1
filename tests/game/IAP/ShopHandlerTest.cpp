// The shop over the real purchase service: opening and closing on the buttons' events, the coin
// packs' shown amounts becoming what a purchase credits, and the no-ads section going with no ads.

#include "Game/Shop/ShopButtons.h"
#include "Game/Shop/ShopHandler.h"
#include "Game/UI/Buttons/Others/PurchaseIAPProductButton.h"
#include "IAPFixture.h"
#include "engine/UI/CanvasGroup.h"
#include "game/LevelGameplay/FakeUpgrades.h"

namespace IAPTest {

namespace {

using Game::Shop::ShopHandler;
using Game::UI::Buttons::Others::PurchaseIAPProductButton;

class Upgrades : public LevelGameplayTest::FakeUpgrades {
public:
    float GetCurrentIncomeMultiplier() override { return 2.0f; }
};

class ShopTest : public IAPFixture {
protected:
    void MakeShop() {
        Game::Core::Config::ABConfigsHandler::coinIAPConfig.coinIAPs = true;
        Start();
        root = Engine::GameObject::Create("Shop");
        shop = root->AddComponent<ShopHandler>();
        shop->iapManager = iap;
        shop->shopEvents = &shopEvents;
        shop->persistentDataManager = manager.get();
        shop->upgradesManager = &upgrades;
        auto* group = root->AddComponent<Engine::UI::CanvasGroup>();
        group->SetInteractable(false);  // as the scene builds it: closed
        shop->shopCanvasGroup = group;
        shop->coinPrices = {100, 500, 2000};
        for (const char* suffix : {"coin1", "coin2"}) {
            auto* pack = Engine::GameObject::Create(suffix, root->transform());
            auto* button = pack->AddComponent<PurchaseIAPProductButton>();
            button->productIdSuffix = suffix;
            button->rewardText = pack->AddComponent<Engine::UI::Text>();
            shop->coinIAPButtons.emplace_back(button);
        }
        shop->coinIAPButtons.emplace_back();
        shop->coinIAPButtons.emplace_back();
        noAds = Engine::GameObject::Create("NoAdsSection", root->transform());
        shop->noAdsSectionObjectsList.emplace_back(noAds);
        root->SetActive(false);
        root->SetActive(true);
        Frames(2);
    }
    void TearDown() override {
        if (root != nullptr) Engine::Object::DestroyImmediate(root);
        IAPFixture::TearDown();
    }

    Upgrades upgrades;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* noAds = nullptr;
    ShopHandler* shop = nullptr;
};

TEST_F(ShopTest, TheButtonsOpenAndCloseTheShopAndTheGameHearsIt) {
    MakeShop();
    int opened = 0, closed = 0;
    Engine::Subscription a = shopEvents.Opened().Subscribe([&] { ++opened; });
    Engine::Subscription b = shopEvents.Closed().Subscribe([&] { ++closed; });
    EXPECT_FALSE(shop->IsInteractable());
    Game::Shop::OpenShopButton::onPressed.Invoke(false);
    EXPECT_TRUE(shop->IsInteractable());
    Game::Shop::CloseShopButton::onPressed.Invoke();
    EXPECT_FALSE(shop->IsInteractable());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopTest, ACoinPackCreditsTheAmountItsButtonShowed) {
    MakeShop();
    Game::Shop::OpenShopButton::onPressed.Invoke(true);
    auto* second = shop->coinIAPButtons[1].get();
    EXPECT_EQ(second->rewardText->text(), "1000");  // 500 x the income multiplier 2
    Engine::BigInteger coins = manager->GetCoinsAmount();
    Buy("coin2");
    EXPECT_EQ(manager->GetCoinsAmount(), coins + 1000);
}

// The player may close the shop while the store still works on the purchase: the answer is
// credited all the same, as the button showed it.
TEST_F(ShopTest, APurchaseAnsweredAfterTheShopClosedIsCredited) {
    struct Case {
        const char* suffix;
        int coins, skipits, tickets;
    };
    const Case cases[] = {{"coin2", 1000, 0, 0}, {"skipits30", 0, 30, 0}, {"planeticketssmall", 0, 0, 20}};
    MakeShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        Game::Shop::OpenShopButton::onPressed.Invoke(true);
        Engine::BigInteger coins = manager->GetCoinsAmount(), skipits = Skipits();
        Engine::BigInteger tickets = manager->PlaneTicketsAmount();
        iap->TryToPerformPurchase(kP + c.suffix, 2.0f);
        Seconds(1.0);
        Game::Shop::CloseShopButton::onPressed.Invoke();
        ASSERT_FALSE(shop->IsInteractable());
        Seconds(1.5);
        EXPECT_EQ(heard.succeeded.back(), kP + c.suffix);
        EXPECT_EQ(manager->GetCoinsAmount(), coins + c.coins);
        EXPECT_EQ(Skipits(), skipits + c.skipits);
        EXPECT_EQ(manager->PlaneTicketsAmount(), tickets + c.tickets);
    }
}

TEST_F(ShopTest, TheNoAdsSectionGoesOnceNoAdsIsBought) {
    MakeShop();
    EXPECT_TRUE(noAds->activeSelf());
    Game::Shop::OpenShopButton::onPressed.Invoke(false);
    Buy("noads");
    EXPECT_FALSE(noAds->activeSelf());
}

// A restore gives the ticket upgrade back without a purchase; its card goes at once, not at the
// next scene.
TEST_F(ShopTest, ARestoredTicketUpgradeHidesItsCard) {
    Game::Core::Config::ABConfigsHandler::x2SpeedTicketsConfig.enabled = true;
    Start();
    Buy("x2speed");
    manager->SetFillTicketsSpeed(1.0f);  // a new device's save; the store still owns it
    MakeShop();
    Engine::GameObject* card = Engine::GameObject::Create("X2SpeedCard", root->transform());
    shop->x2SpeedCard = card;
    Game::Shop::OpenShopButton::onPressed.Invoke(false);
    ShopHandler::ShowTicketUpgradeCards(card, nullptr, manager.get());
    ASSERT_TRUE(card->activeSelf());

    iap->RestorePurchases();
    Seconds(1.3);
    EXPECT_EQ(heard.restored, std::vector<std::string>{kP + "x2speed"});
    EXPECT_EQ(manager->FillTicketsSpeed(), 2.0f);
    EXPECT_FALSE(card->activeSelf());
}

}  // namespace

}  // namespace IAPTest
