#include "engine/Di/LifetimeScope.h"

#include "engine/Core/Debug.h"

namespace Engine {

LifetimeScope::~LifetimeScope() {
    DisposeContainer();
}

Resolver* LifetimeScope::Build() {
    if (_container != nullptr || _building) {
        Debug::LogWarning("[Di] the scope's container is already built", this);
        return _container.get();
    }
    _building = true;
    ContainerBuilder builder;
    Configure(builder);
    // The container is stored before its callbacks run only through Build's return; callbacks
    // that need it receive it as their argument.
    _container = builder.Build();
    _building = false;
    return _container.get();
}

void LifetimeScope::DisposeContainer() {
    if (_container == nullptr) return;
    auto container = std::move(_container);
    container->Dispose();
}

}  // namespace Engine
