#pragma once
// CurrencyCollectibleSpawner: creates a coin pickup whose coin matches the player's economy: a
// coin of as many digits as the average next-upgrade price (plus an offset), from the currency
// manager's coin templates (one per power of ten).

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers::Currency {
class ICurrencyManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}

namespace Game::Objects::Others {

class CurrencyCollectible;

class CurrencyCollectibleSpawner : public Engine::Clonable<CurrencyCollectibleSpawner, Core::GameBehaviour>,
                                   public Engine::IInjectable {
public:
    int currencyDigitsAmountOffset = 0;
    Engine::Template currencyCollectibleTemplate;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Currency::ICurrencyManager* currencyManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;

    /// The entry of a list of templateCount coin templates for a total of all next-upgrade prices:
    /// digits of total / 5, plus offset, at least the first entry, at most the last.
    static int CoinTemplateIndex(const Engine::BigInteger& totalPrice, int offset, int templateCount);
    /// A pickup under this spawner with the matching coin, fading in; null when the templates
    /// are missing (logged).
    CurrencyCollectible* CreateCurrencyCollectible();

    void Inject(Engine::Resolver& resolver) override;
};

}  // namespace Game::Objects::Others
