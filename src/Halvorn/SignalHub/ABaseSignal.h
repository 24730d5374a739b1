#pragma once

#include <string>

#include "Halvorn/SignalHub/ISignal.h"

namespace Halvorn::SignalHub {

/// Common base of the signal classes: computes the hash once, from the concrete class's full name
/// as the compiler spells it ("Game::Signals::PlaneCrashedSignal").
class ABaseSignal : public ISignal {
public:
    const std::string& Hash() const final;

protected:
    ABaseSignal() = default;
    ABaseSignal(const ABaseSignal&) = delete;
    ABaseSignal& operator=(const ABaseSignal&) = delete;

private:
    mutable std::string _hash;
};

}  // namespace Halvorn::SignalHub
