#pragma once

#include <string>

namespace Halvorn::SignalHub {

/// Every signal: one instance per signal class, held by the hub.
class ISignal {
public:
    virtual ~ISignal() = default;
    /// The signal's identity in reports: the full name of its class.
    virtual const std::string& Hash() const = 0;
};

}  // namespace Halvorn::SignalHub
