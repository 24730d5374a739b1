#pragma once
// One registration of a container and the fluent handle that ContainerBuilder returns for it:
//
//   builder.Register<UniversesService>().As<IUniversesService>().AsSelf();
//   builder.RegisterComponent(scenesManager).As<IScenesManager>().AsSelf().AsImplementedInterfaces();
//
// A registration is asked for by the types named with As<I...>() and AsSelf(); with neither it is
// asked for by its own class. AsImplementedInterfaces() lets the container drive the hook
// interfaces of Lifecycle.h that the class implements (entry points always have it); other
// interfaces are named with As<>, since C++ cannot list a class's bases.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Di/Lifecycle.h"

namespace Engine {

class ContainerBuilder;
class Resolver;

namespace Detail {

/// Turns the registered class's pointer (as void*) into a pointer to one exposed type.
using DiCaster = void* (*)(void*);

template <class From, class To>
void* DiCast(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}

template <class From, class To>
DiCaster DiCasterFor() {
    if constexpr (std::is_base_of_v<To, From>)
        return &DiCast<From, To>;
    else
        return nullptr;
}

struct DiRegistration {
    enum class Kind { Class, Instance, Component };

    Kind kind = Kind::Class;
    std::string typeName;
    int order = 0;
    bool entryPoint = false;
    /// The container calls the hook interfaces the class implements.
    bool hooks = false;
    /// As<>, AsSelf or AsImplementedInterfaces was called; without any, the class is exposed as itself.
    bool exposureChosen = false;

    /// Class: makes the instance on first use.
    std::function<std::shared_ptr<void>(Resolver&)> factory;
    /// What the container keeps alive: what it made, or an instance handed over to it.
    std::shared_ptr<void> owned;
    /// The registered class's pointer, for Class (once made) and Instance.
    void* instance = nullptr;
    /// Component: the live component, nullptr once it is destroyed.
    std::function<void*()> component;

    DiCaster toInitializable = nullptr;
    DiCaster toStartable = nullptr;
    DiCaster toDisposable = nullptr;
    DiCaster toSelf = nullptr;
    std::type_index selfType = typeid(void);
    std::vector<std::pair<std::type_index, DiCaster>> exposedAs;

    bool creating = false;
};

/// Implemented by ContainerBuilder; lets Registration<T> switch hooks on.
class DiHookSink {
public:
    virtual void EnableHooks(DiRegistration& registration) = 0;

protected:
    ~DiHookSink() = default;
};

}  // namespace Detail

template <class T>
class Registration {
public:
    Registration(Detail::DiRegistration* registration, Detail::DiHookSink* sink)
        : _registration(registration), _sink(sink) {}

    /// Can be asked for as each of the given types (bases of T).
    template <class... I>
    Registration& As() {
        static_assert((std::is_base_of_v<I, T> && ...), "As<I>: I must be a base of the registered class");
        if (_registration == nullptr) return *this;
        (_registration->exposedAs.emplace_back(typeid(I), &Detail::DiCast<T, I>), ...);
        _registration->exposureChosen = true;
        return *this;
    }
    /// Can be asked for as its own class.
    Registration& AsSelf() {
        if (_registration == nullptr) return *this;
        _registration->exposedAs.emplace_back(typeid(T), &Detail::DiCast<T, T>);
        _registration->exposureChosen = true;
        return *this;
    }
    /// The container runs the hooks (initialise, start, dispose) that T implements.
    Registration& AsImplementedInterfaces() {
        if (_registration == nullptr) return *this;
        _registration->exposureChosen = true;
        _sink->EnableHooks(*_registration);
        return *this;
    }

private:
    Detail::DiRegistration* _registration;
    Detail::DiHookSink* _sink;
};

}  // namespace Engine
