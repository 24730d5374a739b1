// The shop's wingman offer: which of the offer and its locked placeholder shows for the pilot-shop
// switches, the level reached and ownership; the unlock is stored the first time it holds; a
// wingman bought through the gem button takes the offer away.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Shop/ShopHandler.h"
#include "Game/UI/Buttons/Others/GemCostButton.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Button.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"

namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Shop::ShopHandler;

// Puts a ShopHandler over two plain objects, the offer and its locked placeholder, and checks
// which of them is active. The inputs come from three places: the pilot-shop switches in the
// config, the level counter in the save, and ownership and the stored unlock in PlayerPrefs. After
// changing them a test calls UpdateShowCharacterSection, except where a purchase has to refresh
// the shop by itself.
class ShopPilotOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        ABConfigsHandler::Reset();
        // Ownership and the stored unlock live here, and this fixture does not place the prefs in
        // its temporary directory, so they are cleared both before and after each test.
        Engine::PlayerPrefs::DeleteAll();
        Engine::Debug::SetConsoleEnabled(false);
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
        auto* root = Engine::GameObject::Create("Shop");
        // Inactive until the manager, the offer and the placeholder are assigned, so the handler
        // starts with all three.
        root->SetActive(false);
        shop = root->AddComponent<ShopHandler>();
        shop->persistentDataManager = manager.get();
        offer = Engine::GameObject::Create("Offer", root->transform());
        // The handler switches a list of section objects; the offer is the only entry here.
        shop->characterSectionObjectsList.emplace_back(offer);
        placeholder =
            Engine::GameObject::Create("Locked", root->transform())->AddComponent<Engine::UI::Button>();
        shop->levelShopUpgradeButton = placeholder;
        root->SetActive(true);
    }
    void TearDown() override {
        ABConfigsHandler::Reset();
        Engine::PlayerPrefs::DeleteAll();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }

    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    ShopHandler* shop = nullptr;
    Engine::GameObject* offer = nullptr;
    Engine::UI::Button* placeholder = nullptr;
};

TEST_F(ShopPilotOfferTest, TheGateFollowsTheSwitchesTheLevelAndOwnership) {
    struct Case {
        bool showShop, gated;
        int counter;
        bool owned;
        bool offerShown, placeholderShown;
    };
    // The offer needs the shop switch on, no ownership, and either no gate or a reached level. The
    // placeholder needs only a gate that is still locked, so it shows in the last row even with
    // the shop off.
    const std::vector<Case> cases = {
        {true, false, 0, false, true, false},    // ungated: offered from the start
        {true, true, 1, false, false, true},     // gated, second level: locked
        {true, true, 2, false, true, false},     // gated, third level: offered
        {true, false, 0, true, false, false},    // owned: nothing to sell
        {false, false, 0, false, false, false},  // pilot shop off
        {false, true, 0, false, false, true},    // off but gated: the placeholder still says when
    };
    for (const Case& c : cases) {
        // Without this the rows would affect each other: the third stores the unlock, which would
        // open the gate in the last row, and the fourth leaves ownership set for the rows after
        // it.
        Engine::PlayerPrefs::DeleteAll();
        ABConfigsHandler::planeTestConfig.showShop = c.showShop;
        ABConfigsHandler::planeTestConfig.levelShopUpgrade = c.gated;
        // The counter starts at 0, so 2 stands for the third level.
        manager->SetCurrentLevelCounter(c.counter);
        if (c.owned) Engine::PlayerPrefs::SetInt("WingmanOwned", 1);
        // Called by hand because writing the config fields directly notifies nobody.
        shop->UpdateShowCharacterSection();
        // Prints the row's four inputs on failure, since all rows share this line.
        EXPECT_EQ(offer->activeSelf(), c.offerShown) << c.showShop << c.gated << c.counter << c.owned;
        EXPECT_EQ(placeholder->gameObject()->activeSelf(), c.placeholderShown)
            << c.showShop << c.gated << c.counter << c.owned;
    }
}

TEST_F(ShopPilotOfferTest, TheUnlockIsStoredOnceReachedAndOutlivesALowerCounter) {
    ABConfigsHandler::planeTestConfig.showShop = true;
    ABConfigsHandler::planeTestConfig.levelShopUpgrade = true;
    manager->SetCurrentLevelCounter(2);
    // More than a query: once the level is reached, the key must be found in the prefs after this
    // call.
    EXPECT_TRUE(shop->Level3Unlocked());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ShopHandler::LEVEL3_UNLOCK_KEY), 1);
    // A new universe starts the counter again; the offer stays unlocked.
    manager->SetCurrentLevelCounter(0);
    // With the gate on, a counter of 0 would lock the offer, as in the table above; only the
    // stored key keeps it open now.
    shop->UpdateShowCharacterSection();
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_FALSE(placeholder->gameObject()->activeSelf());
}

TEST_F(ShopPilotOfferTest, BuyingTheWingmanWithTheGemButtonTakesTheOfferAway) {
    ABConfigsHandler::planeTestConfig.showShop = true;
    shop->UpdateShowCharacterSection();
    // Stops the test if the offer never showed, because the last check would then pass without a
    // purchase.
    ASSERT_TRUE(offer->activeSelf());
    auto* buttonObject = Engine::GameObject::Create("GemCost");
    // Held inactive until the button has its manager.
    buttonObject->SetActive(false);
    auto* cost = buttonObject->AddComponent<Game::UI::Buttons::Others::GemCostButton>();
    cost->persistentDataManager = manager.get();
    buttonObject->SetActive(true);
    // Exactly the price: the balance must end at 0, so the button takes 3 gems.
    manager->AddGems(Engine::BigInteger(3));
    cost->OnClick();
    EXPECT_EQ(manager->GemAmount(), Engine::BigInteger(0));
    // Nothing here calls UpdateShowCharacterSection after the click, so the shop has to learn of
    // the purchase by itself.
    EXPECT_FALSE(offer->activeSelf());
}

}  // namespace
