/*
 * Turns captured exceptions into log messages and C++ type information into readable names. The
 * three Log methods only word the first sentence; Report drops cancellations, appends the
 * description of the failure and writes the result. Nothing is kept between calls, so they can
 * come in any order.
 */
#include "Halvorn/SignalHub/SignalDiagnostics.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Debug.h"

namespace Halvorn::SignalHub {

namespace {

void Report(std::string message, const std::exception_ptr& failure) {
    // A cancellation ends here, whichever Log method it came through. A null failure does not
    // count as one and is still logged, without the "--->" part.
    if (SignalDiagnostics::IsCancellation(failure)) return;
    if (failure) message += " ---> " + SignalDiagnostics::Describe(failure);
    Engine::Debug::Write(Engine::LogType::Exception, message);
}

}  // namespace

void SignalDiagnostics::LogDispatchException(std::string_view signalHash, const std::exception_ptr& failure) {
    Report("Signal dispatch failed for '" + std::string(signalHash) + "'.", failure);
}

void SignalDiagnostics::LogHandlerException(std::string_view signalHash, std::string_view listenerName,
                                            const std::exception_ptr& failure) {
    Report(
        "Signal listener '" + std::string(listenerName) + "' failed for '" + std::string(signalHash) + "'.",
        failure);
}

void SignalDiagnostics::LogRemoveListenerException(std::string_view attachedObjectType,
                                                   const std::exception_ptr& failure) {
    std::string type = attachedObjectType.empty() ? std::string("null") : std::string(attachedObjectType);
    Report("Failed to remove signal listener for attached object type '" + type + "'.", failure);
}

bool SignalDiagnostics::IsCancellation(const std::exception_ptr& failure) {
    if (!failure) return false;
    try {
        // Rethrowing gives access to the exception's type; catching by reference also matches
        // classes derived from the cancellation.
        std::rethrow_exception(failure);
    } catch (const Engine::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string SignalDiagnostics::Describe(const std::exception_ptr& failure) {
    if (!failure) return "unknown error";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        // typeid on the reference gives the thrown class, not std::exception.
        std::string type = Detail::TypeName(typeid(e));
        // std::throw_with_nested wraps the thrown type in a library template; name the thrown type.
        constexpr std::string_view wrapper = "std::_Nested_exception<";
        // "std::_Nested_exception<Game::LoadError>" has 39 characters: dropping the 23 of the
        // wrapper and the closing bracket leaves the 15 of "Game::LoadError".
        if (type.starts_with(wrapper) && type.ends_with('>'))
            type = type.substr(wrapper.size(), type.size() - wrapper.size() - 1);
        std::string text = type + ": " + e.what();
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e);
            nested != nullptr && nested->nested_ptr()) {
            // Recursion lists causes from the outermost inwards, "A: x ---> B: y", and stops at an
            // exception that carries no nested one.
            text += " ---> " + Describe(nested->nested_ptr());
        }
        return text;
    } catch (...) {
        return "non-standard exception";
    }
}

namespace Detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string FullName(const std::type_info& type) {
    std::string name = TypeName(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // "A::B" becomes "A.B", also inside template arguments; a single colon is copied
        // unchanged.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace Detail

}  // namespace Halvorn::SignalHub
