#pragma once

#include "engine/Core/Event.h"

namespace Halvorn::ObjectPooling {

/// Common base of the pools: the callbacks users hang their own bookkeeping on. Each is a chain:
/// subscribe to it, never replace it. Instances are passed as non-owning pointers valid for the call.
template <class T>
class PoolBase {
public:
    virtual ~PoolBase() = default;
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    /// A new instance was made (it is idle, on the stack).
    Engine::Event<T*> OnInstanceCreated;
    /// An instance was handed out.
    Engine::Event<T*> OnInstancePopped;
    /// An instance came back and is idle again.
    Engine::Event<T*> OnInstancePushed;
    /// An idle instance is being dropped by DisposePool (a scene object goes at the end of the frame).
    Engine::Event<T*> OnInstanceDisposed;
    /// DisposePool finished.
    Engine::Event<> OnPoolDisposed;

    /// Drops every idle instance; instances that are handed out are left as they are.
    virtual void DisposePool() = 0;

protected:
    PoolBase() = default;
};

}  // namespace Halvorn::ObjectPooling
