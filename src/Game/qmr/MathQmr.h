#pragma once
// Minimum and maximum of arbitrary-precision amounts.

#include "engine/Numerics/BigInteger.h"

namespace Game::qmr {

class MathQmr {
public:
    static Engine::BigInteger Min(const Engine::BigInteger& a, const Engine::BigInteger& b) {
        return a < b ? a : b;
    }
    static Engine::BigInteger Max(const Engine::BigInteger& a, const Engine::BigInteger& b) {
        return a > b ? a : b;
    }
};

}  // namespace Game::qmr
