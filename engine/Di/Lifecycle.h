#pragma once
// The hooks a service can implement to be driven by the container that holds it. They are plain
// interfaces, so a class states in its own declaration which hooks it wants:
//   IInitializable  once, right after the container is built (registration order)
//   IStartable      once, at the start of the frame after the build (registration order)
//   IDisposable     once, when the container is disposed (registration order)
// IInjectable is how a class that the container does not create (a scene component, an object
// made from a template) declares what it needs: the container calls Inject with itself.

namespace Engine {

class Resolver;

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void Start() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class IInjectable {
public:
    virtual ~IInjectable() = default;
    /// Takes the services this object needs from resolver. Called again at every injection, so
    /// it must be idempotent; a service that is not registered resolves to nullptr.
    virtual void Inject(Resolver& resolver) = 0;
};

}  // namespace Engine
