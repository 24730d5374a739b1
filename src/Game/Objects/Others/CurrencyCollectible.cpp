/*
 * Handles one coin pickup from creation to collection. The plane's touch event is static, so each
 * enabled pickup hears about each touch and reacts just to the one that names it. Setup may swap
 * the coin visual beforehand, and the value is read from whichever coin is there when the touch
 * comes. Collect then runs sound and burst, credits the wallet, reports the transaction, destroys
 * the object and raises onCollected, in that order.
 */
#include "Game/Objects/Others/CurrencyCollectible.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/Objects/Others/PickupBursts.h"
#include "Game/Objects/Others/PickupVisuals.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::Objects::Others {

using Features::PlaneFlight::PlaneVehicle;
using Halvorn::Utility::LogWrapper::GameLog;

void CurrencyCollectible::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
    myAnalyticsManager = resolver.Resolve<Seams::IItemTransactionReporter>();
}

// Points the three references at the clone's own objects; without this a clone would share the
// coin and effect of the object it was copied from.
void CurrencyCollectible::OnCloned(const Engine::CloneMap& map) {
    map.Remap(currencyObjectParent);
    map.Remap(currencyObject);
    map.Remap(particleEffect);
}

void CurrencyCollectible::Awake() {
    // A coin that is already assigned is kept. The search includes inactive children, so a hidden
    // coin is found too.
    if (!currencyObject) currencyObject = gameObject()->GetComponentInChildren<CurrencyObject>(true);
    PickupBursts::Prewarm(particleEffect.get(), kCoinBurstsAhead);
}

void CurrencyCollectible::OnEnable() {
    GameBehaviour::OnEnable();
    PlaneVehicle::onTouchedCurrencyCollectible.Subscribe(this, &CurrencyCollectible::OnTouched);
}

void CurrencyCollectible::OnDisable() {
    PlaneVehicle::onTouchedCurrencyCollectible.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void CurrencyCollectible::OnTouched(CurrencyCollectible* pickup) {
    if (pickup == this) Collect();
}

void CurrencyCollectible::Setup(const Engine::Template& coinTemplate) {
    if (!coinTemplate) {
        GameLog::LogWarning("Pickups", "coin template '" + coinTemplate.name() +
                                           "' is not registered; the pickup keeps its coin");
        return;
    }
    Engine::GameObject* coin =
        ReplaceVisual(currencyObjectParent ? currencyObjectParent.get() : transform(), coinTemplate);
    // The old coin has been replaced, so the reference must be looked up again, or Value() would
    // read the wrong coin. If the new visual has no CurrencyObject it becomes null and the value
    // is 0.
    currencyObject = coin != nullptr ? coin->GetComponentInChildren<CurrencyObject>(true) : nullptr;
}

Engine::BigInteger CurrencyCollectible::Value() const {
    const CurrencyObject* coin = currencyObject.get();
    return coin != nullptr ? coin->GetValue() : Engine::BigInteger();
}

void CurrencyCollectible::Collect() {
    // The flag is set before any other work, so a second touch neither credits nor reports the
    // coin again.
    if (_collected) return;
    _collected = true;
    if (audioManager != nullptr) audioManager->PlaySound("Collect1", 1.6f);
    PickupBursts::Play(particleEffect.get());
    if (!currencyObject) {
        GameLog::LogWarning("Pickups", "a coin pickup without a coin was touched; nothing to credit");
    } else {
        // Read once, so that wallet and report get the same amount. The wallet takes the full big
        // integer, the report a double, which is rounded for very large values.
        Engine::BigInteger v = Value();
        if (persistentDataManager != nullptr) persistentDataManager->AddCoinsAmount(v, true);
        if (myAnalyticsManager != nullptr)
            myAnalyticsManager->OnItemTransaction(Game::Others::Others::GameItemType::Coin, v.ToDouble(),
                                                  Game::Others::Others::PlacementType::Collectible);
    }
    // Reached without a coin as well, so an empty pickup also disappears. Listeners of onCollected
    // run last, when the wallet has already been credited.
    Engine::Object::Destroy(gameObject());
    onCollected.Invoke();
}

}  // namespace Game::Objects::Others
