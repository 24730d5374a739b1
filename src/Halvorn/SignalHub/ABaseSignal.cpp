/*
 * Builds the name on first use, because typeid(*this) in this constructor would not yet give the
 * concrete class.
 */
#include "Halvorn/SignalHub/ABaseSignal.h"

#include <typeinfo>

#include "Halvorn/SignalHub/SignalDiagnostics.h"

namespace Halvorn::SignalHub {

const std::string& ABaseSignal::Hash() const {
    if (_hash.empty()) _hash = Detail::FullName(typeid(*this));
    return _hash;
}

}  // namespace Halvorn::SignalHub
