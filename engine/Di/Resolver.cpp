/*
 * Turns a list of registrations into live services and carries them from first use to release. The
 * constructor indexes the registrations by exposed type; a lookup then goes through ResolveType to
 * InstanceOf, whose factory call may come back into the resolver for its own dependencies.
 * RunEntryPoints makes and initialises the hooked services, RunStarts follows from the frame loop,
 * and Dispose ends it all. They share _disposing: once it is set, nothing new is made, resolved or
 * injected. Exceptions from factories, hooks and Inject are logged here and go no further.
 */
#include "engine/Di/Resolver.h"

#include <algorithm>

#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"

namespace Engine {

namespace {

// A hook that throws is logged under its service's name and swallowed, so the loops below go on to
// the next service.
template <class Hook, class Fn>
void RunHook(const std::string& typeName, const char* hookName, Hook* hook, Fn&& fn) {
    if (hook == nullptr) return;
    try {
        fn(*hook);
    } catch (...) {
        Debug::LogError("[Di] " + std::string(hookName) + " of " + typeName + " failed");
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

Resolver::Resolver(std::vector<std::unique_ptr<Detail::DiRegistration>> registrations)
    : _registrations(std::move(registrations)) {
    for (auto& r : _registrations)
        for (auto& [type, caster] : r->exposedAs) {
            auto [it, inserted] = _lookup.try_emplace(type, r.get(), caster);
            if (!inserted) {
                Debug::LogWarning("[Di] " + r->typeName + " replaces " + it->second.first->typeName +
                                  " as the registration of one of its types");
                it->second = {r.get(), caster};
            }
        }
}

Resolver::~Resolver() {
    Dispose();
}

void* Resolver::ResolveType(std::type_index type) {
    if (_disposing) return nullptr;
    if (type == std::type_index(typeid(Resolver))) return this;
    auto it = _lookup.find(type);
    if (it == _lookup.end()) return nullptr;
    void* self = InstanceOf(*it->second.first, true);
    // The caster must run here: with several bases, the pointer to an interface can differ from
    // the pointer to the object, and Resolve casts the void* back without any check.
    return self != nullptr ? it->second.second(self) : nullptr;
}

void* Resolver::InstanceOf(Detail::DiRegistration& r, bool create) {
    switch (r.kind) {
        case Detail::DiRegistration::Kind::Component:
            // Asked anew on each call, since the component can be destroyed between two calls.
            return r.component ? r.component() : nullptr;
        case Detail::DiRegistration::Kind::Instance:
            return r.instance;
        case Detail::DiRegistration::Kind::Class:
            break;
    }
    // An existing instance is returned even during disposal, which is how Dispose reaches the
    // services it has to call.
    if (r.instance != nullptr || !create || _disposing) return r.instance;
    // If A's factory asks for B and B's factory asks for A, the second request for A lands here
    // and B receives nullptr for it.
    if (r.creating) {
        Debug::LogError("[Di] circular dependency while making " + r.typeName);
        return nullptr;
    }
    r.creating = true;
    try {
        std::shared_ptr<void> made = r.factory(*this);
        // The registration's own pointer: made holds T, the factory's static type.
        r.instance = made.get();
        r.owned = std::move(made);
        // Recorded only after the factory returns, so dependencies made inside it come first: when
        // A needs B the list reads B, A, and Dispose releases A before B.
        _created.push_back(&r);
    } catch (...) {
        Debug::LogError("[Di] making " + r.typeName + " failed");
        Debug::LogException(std::current_exception());
    }
    // Cleared after a failure too; the instance is then still null, so the next request tries the
    // factory again.
    r.creating = false;
    return r.instance;
}

void Resolver::RunEntryPoints() {
    if (_entryPointsRan || _disposing) return;
    _entryPointsRan = true;
    std::vector<Detail::DiRegistration*> hooked;
    for (auto& r : _registrations)
        if (r->hooks) hooked.push_back(r.get());
    // The hooked services are made before the first Initialize runs. One whose factory failed
    // stays null and is passed over below.
    for (auto* r : hooked) InstanceOf(*r, true);
    for (auto* r : hooked) {
        if (_disposing) return;
        void* self = InstanceOf(*r, false);
        if (self == nullptr || r->toInitializable == nullptr) continue;
        RunHook(r->typeName, "Initialize", static_cast<IInitializable*>(r->toInitializable(self)),
                [](IInitializable& h) { h.Initialize(); });
    }
    bool anyStart =
        std::any_of(hooked.begin(), hooked.end(), [](auto* r) { return r->toStartable != nullptr; });
    if (anyStart)
        _startSystem = FrameLoop::AddSystem(FramePhase::EarlyUpdate, -1000, [this] { RunStarts(); });
}

void Resolver::RunStarts() {
    // Dropped first, so that the starts run in one frame and not again in the next.
    _startSystem.Reset();
    for (auto& r : _registrations) {
        // A Start hook may dispose the container; the services after it are then not started.
        if (_disposing) return;
        if (!r->hooks || r->toStartable == nullptr) continue;
        void* self = InstanceOf(*r, false);
        if (self == nullptr) continue;
        RunHook(r->typeName, "Start", static_cast<IStartable*>(r->toStartable(self)),
                [](IStartable& h) { h.Start(); });
    }
}

void Resolver::Dispose() {
    if (_disposing) return;
    // Set before the hooks run: a hook that calls Dispose again returns at once, and one that
    // resolves a service gets nullptr.
    _disposing = true;
    _startSystem.Reset();
    for (auto& r : _registrations) {
        // A service the container made needs no enabled hooks to get its Dispose call; an instance
        // or a component does.
        bool made = r->kind == Detail::DiRegistration::Kind::Class;
        if ((!r->hooks && !made) || r->toDisposable == nullptr) continue;
        // With create false, a service that was never asked for is not made just to be disposed.
        void* self = InstanceOf(*r, false);
        if (self == nullptr) continue;
        RunHook(r->typeName, "Dispose", static_cast<IDisposable*>(r->toDisposable(self)),
                [](IDisposable& h) { h.Dispose(); });
    }
    _lookup.clear();
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
        (*it)->owned.reset();
        (*it)->instance = nullptr;
    }
    _created.clear();
    for (auto& r : _registrations) r->owned.reset();
}

void Resolver::Inject(Object* target) {
    if (target == nullptr) return;
    if (auto* injectable = dynamic_cast<IInjectable*>(target)) Inject(*injectable);
}

void Resolver::Inject(IInjectable& target) {
    if (_disposing) return;
    try {
        target.Inject(*this);
    } catch (...) {
        Debug::LogException(std::current_exception(), dynamic_cast<Object*>(&target));
    }
}

bool Resolver::IsInjectable(Component* component) {
    if (component == nullptr) return false;
    // A level holds thousands of components of a few dozen types: one cast per type, not per
    // component. The answer depends on the most derived type alone.
    const std::type_info* type = &typeid(*component);
    auto it = _injectableTypes.find(type);
    if (it == _injectableTypes.end())
        it = _injectableTypes.emplace(type, dynamic_cast<IInjectable*>(component) != nullptr).first;
    return it->second;
}

void Resolver::InjectGameObject(GameObject* root) {
    if (root == nullptr) return;
    // Collected before the first Inject, so an Inject that adds or removes components cannot
    // disturb the walk; a target that is gone by its turn is skipped.
    std::vector<Ref<Component>> targets;
    root->ForEachInHierarchy(
        [this, &targets](GameObject* go) {
            for (int i = 0, n = go->componentCount(); i < n; ++i)
                if (Component* c = go->GetComponentAtIndex(i); IsInjectable(c)) targets.emplace_back(c);
        },
        true);
    for (auto& ref : targets)
        if (Component* c = ref.get()) Inject(c);
}

GameObject* Resolver::Instantiate(const Template& original, Transform* parent, bool worldPositionStays) {
    ActivationBatch hold;  // behaviours wake when it ends, after the injection
    GameObject* copy = Object::Instantiate(original, parent, worldPositionStays);
    InjectGameObject(copy);
    return copy;
}

GameObject* Resolver::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    ActivationBatch hold;
    GameObject* copy = Object::Instantiate(original, parent, worldPositionStays);
    InjectGameObject(copy);
    return copy;
}

}  // namespace Engine
