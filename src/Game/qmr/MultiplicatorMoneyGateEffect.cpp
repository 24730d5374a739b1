/*
 * Reports a gate's factor to listeners when a plane passes, and scales an amount by a factor in
 * whole thousandths.
 */
#include "Game/qmr/MultiplicatorMoneyGateEffect.h"

#include <cmath>

#include "Game/Features/PlaneFlight/PlaneVehicle.h"

namespace Game::qmr {

void MultiplicatorMoneyGateEffect::Apply(GateBehaviour&, Features::PlaneFlight::PlaneVehicle& passing) {
    plane = &passing;
    addMultiplicator.Invoke(multiplicator);
}

Engine::BigInteger MultiplicatorMoneyGateEffect::ApplyToAmount(const Engine::BigInteger& amount, float m) {
    if (m == 0.0f || std::isnan(m)) return amount;
    float scaled = m > 0.0f ? m * 1000.0f : 1000.0f / std::fabs(m);
    Engine::BigInteger k = Engine::BigInteger::RoundHalfToEven(static_cast<double>(scaled));
    // Adding 500 rounds to the nearest whole: 3 at m = 1.5 gives (4500 + 500) / 1000 = 5.
    return (amount * k + Engine::BigInteger(500)) / Engine::BigInteger(1000);
}

}  // namespace Game::qmr
