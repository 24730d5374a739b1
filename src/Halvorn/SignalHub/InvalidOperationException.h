#pragma once

#include <stdexcept>
#include <string>

namespace Halvorn::SignalHub {

/// Raised when the signal library cannot do what was asked (a signal class that cannot be built).
/// The underlying failure, when there is one, is attached as a nested exception.
class InvalidOperationException : public std::runtime_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Halvorn::SignalHub
