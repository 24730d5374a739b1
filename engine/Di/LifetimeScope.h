#pragma once
// LifetimeScope: a component that owns a container built from its Configure. It does not build by
// itself: whoever drives the start-up calls Build once, at the moment the services may exist.
// Destroying the component disposes its container (dispose hooks, then the services it made).

#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Di/ContainerBuilder.h"
#include "engine/Di/Resolver.h"

namespace Engine {

class LifetimeScope : public Behaviour {
public:
    ~LifetimeScope() override;

    /// Runs Configure, builds the container and its build callbacks. A second call is refused
    /// with a warning and returns the container already built.
    Resolver* Build();
    /// The built container, nullptr before Build and after disposal.
    Resolver* Container() const { return _container.get(); }
    /// Disposes and drops the container (also done when the component is destroyed).
    void DisposeContainer();

protected:
    /// The registrations of this scope, in their order.
    virtual void Configure(ContainerBuilder& builder) = 0;
    void OnDestroy() override { DisposeContainer(); }

private:
    std::unique_ptr<Resolver> _container;
    bool _building = false;
};

}  // namespace Engine
