/*
 * Turns the collected registrations into a Resolver. Build hands the registrations over, empties
 * the builder, then runs the callbacks in order on the finished container. The entry point
 * dispatcher is one of these callbacks, added by the first EnableHooks call at its place in the
 * sequence.
 */
#include "engine/Di/ContainerBuilder.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Di/Resolver.h"

namespace Engine {

ContainerBuilder::ContainerBuilder() = default;
ContainerBuilder::~ContainerBuilder() = default;

void ContainerBuilder::RegisterBuildCallback(BuildCallback callback) {
    if (callback) _callbacks.push_back(std::move(callback));
}

void ContainerBuilder::EnableHooks(Detail::DiRegistration& registration) {
    registration.hooks = true;
    if (_dispatcherRegistered) return;
    _dispatcherRegistered = true;
    _callbacks.emplace_back([](Resolver& resolver) { resolver.RunEntryPoints(); });
}

std::unique_ptr<Resolver> ContainerBuilder::Build() {
    for (auto& r : _registrations)
        if (!r->exposureChosen) r->exposedAs.emplace_back(r->selfType, r->toSelf);
    std::unique_ptr<Resolver> resolver(new Resolver(std::move(_registrations)));
    auto callbacks = std::move(_callbacks);
    _registrations.clear();
    _callbacks.clear();
    _dispatcherRegistered = false;
    for (auto& callback : callbacks) {
        // A throwing callback is logged and the rest still run, so the caller gets the container
        // even then.
        try {
            callback(*resolver);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return resolver;
}

std::string ContainerBuilder::TypeNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // __cxa_demangle allocates with malloc and name already holds a copy; free accepts the null of
    // a failed call.
    std::free(demangled);
    return name;
}

}  // namespace Engine
