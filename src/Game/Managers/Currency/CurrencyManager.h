#pragma once
// CurrencyManager: coin piles and shop currency (see ICurrencyManager). A template that builds no
// CurrencyObject is logged and its objects skipped; a negative amount makes no pile.

#include <vector>

#include "Game/Managers/Base/BaseManager.h"
#include "Game/Managers/Currency/ICurrencyManager.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::Managers::Currency {

class CurrencyManager : public Base::BaseManager, public ICurrencyManager, public Engine::IInjectable {
public:
    /// Set in the scene: template i shows 10^i.
    std::vector<Engine::Template> currencyObjectTemplatesList;
    PersistentDataManager* persistentDataManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    Engine::Event<Objects::CurrencyObject*>& CreatedCurrencyObject() override {
        return _createdCurrencyObject;
    }
    const std::vector<Engine::Template>& CurrencyObjectTemplatesList() const override {
        return currencyObjectTemplatesList;
    }
    std::vector<Objects::CurrencyObject*> CreateCurrencyObjectsList(const Engine::BigInteger& currencyAmount,
                                                                    Engine::Vector3 createPosition,
                                                                    Engine::Quaternion createRotation,
                                                                    Engine::Transform* parent) override;
    Engine::Routine SpawnCurrencyObjectsGroupCircleRoutine(
        std::vector<Objects::CurrencyObject*>& currencyObjectsReferenceList,
        Engine::BigInteger currencyAmount, Engine::Vector3 currencyObjectsSpawnPosition,
        Engine::Vector3 currencyObjectsMoveCenterPosition, Engine::Quaternion currencyObjectsSpawnRotation,
        Engine::Transform* spawnParent, float minCircleRadius, float maxCircleRadius,
        float moveCurrencyObjectsSeconds, bool spawnSequentially) override;
    void AddShopCurrency(int amount) override;
    void AddSkipits(int amount) override;
    void AddGems(const Engine::BigInteger& amount) override;

    /// Where object i of count lands around center (world right and forward axes).
    static Engine::Vector3 CirclePosition(Engine::Vector3 center, float radius, int i, int count);

private:
    Engine::Event<Objects::CurrencyObject*> _createdCurrencyObject;
};

}  // namespace Game::Managers::Currency
