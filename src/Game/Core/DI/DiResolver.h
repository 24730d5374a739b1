#pragma once
// DiResolver: the static way to reach the built container from code the container does not make
// (data records, static helpers). It holds the container from the first build callback of the
// composition root until the root is destroyed; before and after, Resolve gives nothing and
// raises no error, so every caller must cope with nothing.

#include "engine/Di/Resolver.h"

namespace Game::Core::DI {

class DiResolver {
public:
    static void SetContainer(Engine::Resolver* resolver) { container = resolver; }
    /// Forgets the container, but only when it is the given one: a scope being torn down never
    /// clears a newer scope's container.
    static void ClearContainer(const Engine::Resolver* resolver) {
        if (container == resolver) container = nullptr;
    }
    /// The container's instance of T, or nullptr when no container is stored.
    template <class T>
    static T* Resolve() {
        return container != nullptr ? container->Resolve<T>() : nullptr;
    }
    /// Back to no container (tests).
    static void Reset() { container = nullptr; }

    static inline Engine::Resolver* container = nullptr;
};

}  // namespace Game::Core::DI
