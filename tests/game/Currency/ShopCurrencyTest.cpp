// Shop currency lands in gems or skipits by the gem record, through the save game.

#include <gtest/gtest.h>

#include "../Support/ProgressionFixture.h"
#include "Game/Managers/Currency/CurrencyManager.h"

namespace ProgressionTest {
namespace {

// Checks that a shop payment goes to one of two saved balances, chosen by the gem switch.
class ShopCurrencyTest : public ProgressionFixture {};

TEST_F(ShopCurrencyTest, ShopCurrencyGoesToGemsOrSkipitsByTheGemRecord) {
    MakeUniverses(1, 6);
    Start();
    auto* currency =
        Engine::GameObject::Create("Currency")->AddComponent<Game::Managers::Currency::CurrencyManager>();
    currency->persistentDataManager = manager.get();
    // Balances are compared with their starting values, so the fixture's initial amounts do not
    // matter.
    const Engine::BigInteger gems = manager->GemAmount();
    const Engine::BigInteger skipits = manager->SkipitsAmount();
    currency->AddShopCurrency(3);
    EXPECT_EQ(manager->SkipitsAmount(), skipits + 3);
    // Flipped between two calls on the same manager, so the choice must be made at each payment.
    Game::Core::Config::ABConfigsHandler::gemConfig.useGems = true;
    currency->AddShopCurrency(4);
    EXPECT_EQ(manager->GemAmount(), gems + 4);
    EXPECT_EQ(manager->SkipitsAmount(), skipits + 3);
    currency->AddGems(Engine::BigInteger(-2));
    // A negative amount subtracts: 4 - 2 leaves 2 above the start.
    EXPECT_EQ(manager->GemAmount(), gems + 2);
}

}  // namespace
}  // namespace ProgressionTest
