#pragma once
// The drivers of the wallet counters: each follows one amount of the save game into its
// CurrencyCounter widget (filled without a punch when it starts, punched on every change).
//   CoinsCurrencyCounter    coins; hidden while a level is replayed from the hangar
//   GemCurrencyCounter      gems; shown exactly when the game runs with gems
//   SkipitsCurrencyCounter  skipits; shown when the game runs without gems, after the first level

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Managers/PersistentData/SpecialCurrency.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers {
class PersistentDataManager;

}  // namespace Game::Managers

namespace Game::UI::CurrencyCounters {

/// What the three drivers share: the save game, the widget and the subscription bookkeeping.
class CurrencyCounterDriver : public Core::GameBehaviour,
                              public Core::IEventSubscriberDeclarator,
                              public Engine::IInjectable {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<CurrencyCounter> currencyCounter;

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(currencyCounter); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Forward(const Engine::BigInteger& previous, const Engine::BigInteger& amount);

    bool _subscribed = false;
};

class CoinsCurrencyCounter : public Engine::Clonable<CoinsCurrencyCounter, CurrencyCounterDriver> {
public:
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

protected:
    void Start() override;

private:
    void OnCoinsAmountChanged(const Engine::BigInteger& previous, const Engine::BigInteger& amount);
};

class GemCurrencyCounter : public Engine::Clonable<GemCurrencyCounter, CurrencyCounterDriver> {
public:
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnSpecialCurrencyAmountChanged(const Engine::BigInteger& previous, const Engine::BigInteger& amount,
                                        Managers::SpecialCurrency currency);
    void OnGemSettingEnabled(bool enabled);
};

class SkipitsCurrencyCounter : public Engine::Clonable<SkipitsCurrencyCounter, CurrencyCounterDriver> {
public:
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

protected:
    void Start() override;

private:
    void OnSpecialCurrencyAmountChanged(const Engine::BigInteger& previous, const Engine::BigInteger& amount,
                                        Managers::SpecialCurrency currency);
};

}  // namespace Game::UI::CurrencyCounters
