#pragma once
// ContainerBuilder: collects the registrations of one container, then builds it. Every service is
// a single instance for the container's lifetime.
//
//   Register<T>()            a class the container makes on first use (or at build, when it has
//                            hooks); T is made with T(Resolver&) when it has that constructor,
//                            else with T() followed by Inject when it is IInjectable
//   RegisterEntryPoint<T>()  the same, made at build, with its hooks driven by the container
//   RegisterInstance(...)    an existing object (borrowed by reference, or handed over)
//   RegisterComponent(c)     a scene component, held by a Ref: it resolves to nullptr once destroyed
//   RegisterBuildCallback    runs right after the build, in registration order with the others
//
// Build order: the container is made, then the build callbacks run in the order they were
// registered. The first registration with hooks (usually the first entry point) also registers,
// at that place, the callback that makes every hooked service in registration order and runs
// their Initialize hooks in that order; their Start hooks run at the start of the next frame.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Di/IInstaller.h"
#include "engine/Di/Registration.h"

namespace Engine {

class Resolver;

class ContainerBuilder final : private Detail::DiHookSink {
public:
    using BuildCallback = std::function<void(Resolver&)>;

    ContainerBuilder();
    ~ContainerBuilder();
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;

    template <class T>
    Registration<T> Register();
    template <class T>
    Registration<T> RegisterEntryPoint();
    /// Borrows instance: it must outlive the container.
    template <class T>
    Registration<T> RegisterInstance(T& instance);
    /// Takes instance over; it is destroyed with the container.
    template <class T>
    Registration<T> RegisterInstance(std::unique_ptr<T> instance);
    /// A scene component; a null component is refused with an error (and the handle does nothing).
    template <class T>
    Registration<T> RegisterComponent(T* component);

    void RegisterBuildCallback(BuildCallback callback);
    /// Runs the installer's registrations now.
    void Install(IInstaller& installer) { installer.Install(*this); }

    /// Makes the container and runs the build callbacks. The builder is empty afterwards.
    std::unique_ptr<Resolver> Build();

    int registrationCount() const { return static_cast<int>(_registrations.size()); }

private:
    template <class T>
    Detail::DiRegistration& Add(Detail::DiRegistration::Kind kind);
    void EnableHooks(Detail::DiRegistration& registration) override;
    static std::string TypeNameOf(const std::type_info& type);

    std::vector<std::unique_ptr<Detail::DiRegistration>> _registrations;
    std::vector<BuildCallback> _callbacks;
    bool _dispatcherRegistered = false;
};

// ---- templates ------------------------------------------------------------------------------

template <class T>
Detail::DiRegistration& ContainerBuilder::Add(Detail::DiRegistration::Kind kind) {
    auto registration = std::make_unique<Detail::DiRegistration>();
    registration->kind = kind;
    registration->typeName = TypeNameOf(typeid(T));
    registration->order = static_cast<int>(_registrations.size());
    registration->selfType = typeid(T);
    registration->toSelf = &Detail::DiCast<T, T>;
    registration->toInitializable = Detail::DiCasterFor<T, IInitializable>();
    registration->toStartable = Detail::DiCasterFor<T, IStartable>();
    registration->toDisposable = Detail::DiCasterFor<T, IDisposable>();
    _registrations.push_back(std::move(registration));
    return *_registrations.back();
}

template <class T>
Registration<T> ContainerBuilder::Register() {
    static_assert(std::is_constructible_v<T, Resolver&> || std::is_default_constructible_v<T>,
                  "Register<T>: T needs a constructor T(Resolver&) or T()");
    Detail::DiRegistration& r = Add<T>(Detail::DiRegistration::Kind::Class);
    r.factory = [](Resolver& resolver) -> std::shared_ptr<void> {
        if constexpr (std::is_constructible_v<T, Resolver&>) {
            return std::make_shared<T>(resolver);
        } else {
            auto made = std::make_shared<T>();
            if constexpr (std::is_base_of_v<IInjectable, T>)
                static_cast<IInjectable&>(*made).Inject(resolver);
            return made;
        }
    };
    return Registration<T>(&r, this);
}

template <class T>
Registration<T> ContainerBuilder::RegisterEntryPoint() {
    Registration<T> handle = Register<T>();
    Detail::DiRegistration& r = *_registrations.back();
    r.entryPoint = true;
    r.exposureChosen = true;  // entry points are asked for only by what As<> names
    EnableHooks(r);
    return handle;
}

template <class T>
Registration<T> ContainerBuilder::RegisterInstance(T& instance) {
    Detail::DiRegistration& r = Add<T>(Detail::DiRegistration::Kind::Instance);
    r.instance = &instance;
    return Registration<T>(&r, this);
}

template <class T>
Registration<T> ContainerBuilder::RegisterInstance(std::unique_ptr<T> instance) {
    Detail::DiRegistration& r = Add<T>(Detail::DiRegistration::Kind::Instance);
    r.instance = instance.get();
    r.owned = std::shared_ptr<T>(std::move(instance));
    return Registration<T>(&r, this);
}

template <class T>
Registration<T> ContainerBuilder::RegisterComponent(T* component) {
    static_assert(std::is_base_of_v<Object, T>, "RegisterComponent: T must be an engine object");
    if (component == nullptr) {
        Debug::LogError("[Di] RegisterComponent<" + TypeNameOf(typeid(T)) + "> without a component");
        return Registration<T>(nullptr, this);
    }
    Detail::DiRegistration& r = Add<T>(Detail::DiRegistration::Kind::Component);
    Ref<T> ref(component);
    r.component = [ref]() -> void* { return ref.get(); };
    return Registration<T>(&r, this);
}

}  // namespace Engine
