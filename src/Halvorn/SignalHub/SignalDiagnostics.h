#pragma once
// Error reports of the signal library. Every report drops cancellations silently (a cancelled task
// is not an error); anything else is written to the engine log as one exception entry: the
// library's message, then " ---> " and the failure that caused it (nested causes follow in turn).
// The reports are active in every build.

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Halvorn::SignalHub {

class SignalDiagnostics {
public:
    /// "Signal dispatch failed for '<hash>'."
    static void LogDispatchException(std::string_view signalHash, const std::exception_ptr& failure);
    /// "Signal listener '<name>' failed for '<hash>'."
    static void LogHandlerException(std::string_view signalHash, std::string_view listenerName,
                                    const std::exception_ptr& failure);
    /// "Failed to remove signal listener for attached object type '<type>'." ("null" when none).
    static void LogRemoveListenerException(std::string_view attachedObjectType,
                                           const std::exception_ptr& failure);

    /// True for the engine's operation-cancelled error and anything derived from it.
    static bool IsCancellation(const std::exception_ptr& failure);
    /// The failure's message, then the messages of its nested causes, joined by " ---> ".
    static std::string Describe(const std::exception_ptr& failure);
};

namespace Detail {
/// Readable full name of a type as the compiler spells it ("Game::Signals::PlaneCrashedSignal").
std::string TypeName(const std::type_info& type);
/// The full name as reports give it, namespaces joined by points ("Game.Signals.PlaneCrashedSignal").
std::string FullName(const std::type_info& type);
}  // namespace Detail

}  // namespace Halvorn::SignalHub
