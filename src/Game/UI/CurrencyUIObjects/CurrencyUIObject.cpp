/*
 * Pays out an icon's units once the sequence reports that it has landed. The arrival event is
 * shared and heard only while a component is enabled, so each listener compares the reported icon
 * with its own before calling its Credit override. Shop currency is paid through AddShopCurrency,
 * plane tickets go to the save data in one call.
 */
#include "Game/UI/CurrencyUIObjects/CurrencyUIObject.h"

#include <climits>

#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Canvases/GetCurrencySequenceCanvas.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::CurrencyUIObjects {

void CreditingCurrencyUIObject::Awake() {
    if (!currencyUIObject) currencyUIObject = GetComponent<CurrencyUIObject>();
}

void CreditingCurrencyUIObject::OnEnable() {
    GameBehaviour::OnEnable();
    Canvases::GetCurrencySequenceCanvas::onCurrencyUIObjectReachedPosition.Subscribe(
        this, &CreditingCurrencyUIObject::OnReached);
}

void CreditingCurrencyUIObject::OnDisable() {
    Canvases::GetCurrencySequenceCanvas::onCurrencyUIObjectReachedPosition.Unsubscribe(
        this, &CreditingCurrencyUIObject::OnReached);
    GameBehaviour::OnDisable();
}

void CreditingCurrencyUIObject::OnReached(Canvases::GetCurrencySequenceCanvas*, CurrencyUIObject* icon) {
    // Without the null test, a null icon would equal an unset currencyUIObject and be dereferenced
    // below.
    if (icon == nullptr || icon != currencyUIObject.get()) return;
    Credit(icon->units);
}

void AddShopCurrency(Managers::Currency::ICurrencyManager* currencyManager, const Engine::BigInteger& units) {
    if (currencyManager == nullptr) return;
    Engine::BigInteger left = units;
    while (left > 0) {
        // Comparing before converting keeps the cast within int range. 5,000,000,000 units go out
        // as 2,147,483,647 twice, then 705,032,706; zero or negative units never enter the loop.
        const int step = left > Engine::BigInteger(INT_MAX) ? INT_MAX : static_cast<int>(left.ToInt64());
        currencyManager->AddShopCurrency(step);
        left -= step;
    }
}

void GemCurrencyUIObject::Inject(Engine::Resolver& resolver) {
    currencyManager = resolver.Resolve<Managers::Currency::ICurrencyManager>();
}

void SkipitCurrencyUIObject::Inject(Engine::Resolver& resolver) {
    currencyManager = resolver.Resolve<Managers::Currency::ICurrencyManager>();
}

void PlaneTicketCurrencyUIObject::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void PlaneTicketCurrencyUIObject::Credit(const Engine::BigInteger& units) {
    if (persistentDataManager != nullptr) persistentDataManager->AddPlaneTickets(units);
}

}  // namespace Game::UI::CurrencyUIObjects
