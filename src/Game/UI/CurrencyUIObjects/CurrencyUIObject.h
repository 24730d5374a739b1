#pragma once
// The flying currency icons of the get-currency sequence. CurrencyUIObject marks every icon and
// carries the units its arrival is worth (the sequence spreads a large amount over at most 30
// icons). The crediting icons listen to the sequence's arrival event and credit only the arrival
// of their own icon:
//   GemCurrencyUIObject, SkipitCurrencyUIObject  shop currency (gems with useGems, else skipits)
//   PlaneTicketCurrencyUIObject                  plane tickets

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Currency {
class ICurrencyManager;
}
namespace Game::UI::Canvases {
class GetCurrencySequenceCanvas;
}

namespace Game::UI::CurrencyUIObjects {

class CurrencyUIObject : public Engine::Clonable<CurrencyUIObject, Core::GameBehaviour> {
public:
    /// What the arrival of this icon credits.
    Engine::BigInteger units{1};
};

/// What the sequence credits in one step when it is cut short before every icon arrived.
enum class CurrencyUIObjectKind { None, ShopCurrency, PlaneTickets };

/// Shared listening of the crediting icons.
class CreditingCurrencyUIObject : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Engine::Ref<CurrencyUIObject> currencyUIObject;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(currencyUIObject); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void Credit(const Engine::BigInteger& units) = 0;

private:
    void OnReached(Canvases::GetCurrencySequenceCanvas* canvas, CurrencyUIObject* icon);
};

/// Credits shop currency in int-sized steps (the currency manager takes an int).
void AddShopCurrency(Managers::Currency::ICurrencyManager* currencyManager, const Engine::BigInteger& units);

class GemCurrencyUIObject : public Engine::Clonable<GemCurrencyUIObject, CreditingCurrencyUIObject> {
public:
    Managers::Currency::ICurrencyManager* currencyManager = nullptr;
    void Inject(Engine::Resolver& resolver) override;

protected:
    void Credit(const Engine::BigInteger& units) override { AddShopCurrency(currencyManager, units); }
};

class SkipitCurrencyUIObject : public Engine::Clonable<SkipitCurrencyUIObject, CreditingCurrencyUIObject> {
public:
    Managers::Currency::ICurrencyManager* currencyManager = nullptr;
    void Inject(Engine::Resolver& resolver) override;

protected:
    void Credit(const Engine::BigInteger& units) override { AddShopCurrency(currencyManager, units); }
};

class PlaneTicketCurrencyUIObject
    : public Engine::Clonable<PlaneTicketCurrencyUIObject, CreditingCurrencyUIObject> {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    void Inject(Engine::Resolver& resolver) override;

protected:
    void Credit(const Engine::BigInteger& units) override;
};

}  // namespace Game::UI::CurrencyUIObjects
