#pragma once
// SignalHub: the process-wide typed event bus. It holds exactly one instance of each signal class,
// made on the first request, and game code reaches a signal only through it:
//
//   SignalHub::Get<PlaneCrashedSignal>().AddListener(this, &Hud::OnPlaneCrashed);
//   SignalHub::Get<PlaneCrashedSignal>().Dispatch();
//
// Classes are told apart by type identity, so a signal class derived from another gets an instance
// of its own. The hub knows nothing of the game's signals. The composition root registers a
// SignalHub object as a service; every such object is a view of the same process-wide table
// (Get is static and may be called on an instance). After the first request a Get costs two
// loads and a comparison.
//
// Reset() drops every signal and every owner binding at once, so each test starts clean; signals
// obtained before it must not be used after it.

#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "Halvorn/SignalHub/ISignal.h"
#include "Halvorn/SignalHub/InvalidOperationException.h"
#include "Halvorn/SignalHub/SignalDiagnostics.h"
#include "Halvorn/SignalHub/SignalHubSelfDestroy.h"

namespace Halvorn::SignalHub {

namespace Detail {
/// Per signal class: its instance as of the hub generation it was looked up in.
template <class SType>
struct SignalSlot {
    static inline SType* signal = nullptr;
    static inline uint64_t generation = 0;
};
}  // namespace Detail

class SignalHub {
public:
    /// The one instance of SType, created on the first call. A constructor that throws gives an
    /// InvalidOperationException "Failed to create signal instance for type <name>." carrying the
    /// failure as its nested cause; nothing is stored and the next call tries again.
    template <class SType>
    static SType& Get() {
        static_assert(std::is_base_of_v<ISignal, SType>, "SignalHub::Get needs a signal class");
        static_assert(std::is_default_constructible_v<SType>,
                      "a signal class needs a parameterless constructor");
        using Slot = Detail::SignalSlot<SType>;
        if (Slot::signal != nullptr && Slot::generation == _generation) return *Slot::signal;
        ISignal* found = Find(typeid(SType));
        if (found == nullptr) {
            std::unique_ptr<ISignal> created;
            try {
                created = std::make_unique<SType>();
            } catch (...) {
                std::throw_with_nested(InvalidOperationException(
                    "Failed to create signal instance for type " + Detail::FullName(typeid(SType)) + "."));
            }
            found = &Store(typeid(SType), std::move(created));
        }
        Slot::signal = static_cast<SType*>(found);
        Slot::generation = _generation;
        return *Slot::signal;
    }

    /// Removes every listener bound to this owner, on every signal.
    template <class O>
    static void RemoveAllListeners(const O* attachedObject) {
        SignalHubSelfDestroy::Instance().RemoveAllListeners(Detail::OwnerKey::Of(attachedObject));
    }

    /// Signal instances made so far.
    static size_t signalCount();
    /// Drops every signal and the whole owner table (tests).
    static void Reset();

private:
    static ISignal* Find(std::type_index type);
    static ISignal& Store(std::type_index type, std::unique_ptr<ISignal> signal);

    static inline uint64_t _generation = 1;
};

}  // namespace Halvorn::SignalHub
