/*
 * Chooses a coin size from the player's upgrade prices and builds a pickup that carries it.
 * CreateCurrencyCollectible takes the total price from the upgrades manager, lets
 * CoinTemplateIndex turn it into a list position, then instantiates the pickup and hands it the
 * chosen template. The choice relies on the template list being ordered by number of digits.
 */
#include "Game/Objects/Others/CurrencyCollectibleSpawner.h"

#include <algorithm>

#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/Objects/Others/CurrencyCollectible.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::Objects::Others {

using Halvorn::Utility::LogWrapper::GameLog;

void CurrencyCollectibleSpawner::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    currencyManager = resolver.Resolve<Managers::Currency::ICurrencyManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

// With a total of 6170 the average is 1234, four digits, so offset 0 gives index 3. An offset of
// -5 is raised to one digit, index 0, and a list of three templates caps the result at 2. An empty
// list would give -1, so callers must rule that out first.
int CurrencyCollectibleSpawner::CoinTemplateIndex(const Engine::BigInteger& totalPrice, int offset,
                                                  int templateCount) {
    constexpr int kUpgradeTypes = 5;
    Engine::BigInteger average = totalPrice / Engine::BigInteger(kUpgradeTypes);
    std::string digits = average.ToString();
    // A minus sign is not a digit and must not make the coin one size larger.
    int n = static_cast<int>(digits.size()) - (digits.front() == '-' ? 1 : 0);
    int index = std::max(n + offset, 1) - 1;
    if (index >= templateCount) index = templateCount - 1;
    return index;
}

CurrencyCollectible* CurrencyCollectibleSpawner::CreateCurrencyCollectible() {
    if (!currencyCollectibleTemplate || currencyManager == nullptr ||
        currencyManager->CurrencyObjectTemplatesList().empty()) {
        GameLog::LogWarning("Pickups",
                            "coin spawner '" + gameObject()->name() + "' lacks its pickup or coin templates");
        return nullptr;
    }
    const auto& coins = currencyManager->CurrencyObjectTemplatesList();
    // Without an upgrades manager the total is 0, which still counts as one digit, so the offset
    // alone decides the coin.
    Engine::BigInteger total =
        upgradesManager != nullptr ? upgradesManager->GetAllUpgradesTotalPrice() : Engine::BigInteger();
    int index = CoinTemplateIndex(total, currencyDigitsAmountOffset, static_cast<int>(coins.size()));
    Engine::GameObject* go = Engine::Templates::Instantiate(currencyCollectibleTemplate.name(), transform());
    auto* pickup = go != nullptr ? go->GetComponent<CurrencyCollectible>() : nullptr;
    if (pickup == nullptr) return nullptr;
    // Setup has to come before the fade, because it replaces the coin that currencyObject refers
    // to.
    pickup->Setup(coins[static_cast<size_t>(index)]);
    // Sets the world rotation, so the pickup stands upright even when the spawner is turned.
    go->transform()->SetRotation(Engine::Quaternion::identity());
    if (CurrencyObject* coin = pickup->currencyObject.get()) coin->FadeIn();
    return pickup;
}

}  // namespace Game::Objects::Others
