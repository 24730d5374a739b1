#pragma once
// CurrencyObject: the coin visual of coin pickups and coin piles, carrying its value as decimal
// text. The coin templates set their own value; piles of values beyond the templates write it.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Objects {

class CurrencyObject : public Engine::Clonable<CurrencyObject, Core::GameBehaviour> {
public:
    /// Decimal digits.
    std::string valueString = "1";

    void SetValue(std::string value) { valueString = std::move(value); }
    /// The value; text that is not a number reads as 0 (logged).
    Engine::BigInteger GetValue() const { return Engine::BigInteger::Parse(valueString); }
};

}  // namespace Game::Objects
