#pragma once
// MultiplicatorMoneyGateEffect: a gate that multiplies the flight's payout. Passing it raises
// addMultiplicator with its factor; the gameplay handler sums the factors of the flight and
// applies the sum to the crash payout (ApplyToAmount).

#include "Game/qmr/IGateEffect.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::qmr {

class MultiplicatorMoneyGateEffect : public GateEffect {
public:
    float multiplicator = 1.0f;
    /// The last plane that passed a gate with this effect.
    Engine::Ref<Features::PlaneFlight::PlaneVehicle> plane;

    static inline Engine::Event<float> addMultiplicator;

    void Apply(GateBehaviour& invoker, Features::PlaneFlight::PlaneVehicle& plane) override;

    /// A payout under a gate sum m, in thousandths: m > 0 multiplies by round(m * 1000) / 1000,
    /// m < 0 divides by |m| (k = round(1000 / |m|)), rounding half to even, then (a * k + 500) /
    /// 1000 in whole numbers; m = 0 (or not a number) leaves the amount. Arbitrary precision
    /// throughout, so a large payout never wraps.
    static Engine::BigInteger ApplyToAmount(const Engine::BigInteger& amount, float m);
};

}  // namespace Game::qmr
