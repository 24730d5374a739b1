#pragma once
// Piles of coin objects for an amount, and crediting the shop currency.

#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Templates.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"
#include "engine/Numerics/BigInteger.h"

namespace Engine {
class Transform;
}
namespace Game::Objects {
class CurrencyObject;
}

namespace Game::Managers::Currency {

class ICurrencyManager {
public:
    virtual ~ICurrencyManager() = default;

    /// Raised for every coin object a pile creates.
    virtual Engine::Event<Objects::CurrencyObject*>& CreatedCurrencyObject() = 0;
    /// Template i shows 10 to the power i.
    virtual const std::vector<Engine::Template>& CurrencyObjectTemplatesList() const = 0;
    /// One object per unit of each decimal digit (the three leading digits above 9999), the least
    /// significant digit's objects first.
    virtual std::vector<Objects::CurrencyObject*> CreateCurrencyObjectsList(
        const Engine::BigInteger& currencyAmount, Engine::Vector3 createPosition,
        Engine::Quaternion createRotation, Engine::Transform* parent) = 0;
    /// Creates the pile and scatters it on a circle around the centre; the objects are appended
    /// to currencyObjectsReferenceList (which must outlive the routine).
    virtual Engine::Routine SpawnCurrencyObjectsGroupCircleRoutine(
        std::vector<Objects::CurrencyObject*>& currencyObjectsReferenceList,
        Engine::BigInteger currencyAmount, Engine::Vector3 currencyObjectsSpawnPosition,
        Engine::Vector3 currencyObjectsMoveCenterPosition, Engine::Quaternion currencyObjectsSpawnRotation,
        Engine::Transform* spawnParent, float minCircleRadius, float maxCircleRadius,
        float moveCurrencyObjectsSeconds, bool spawnSequentially) = 0;
    /// Gems when GemConfig.useGems, else skipits.
    virtual void AddShopCurrency(int amount) = 0;
    virtual void AddSkipits(int amount) = 0;
    virtual void AddGems(const Engine::BigInteger& amount) = 0;
};

}  // namespace Game::Managers::Currency
