#pragma once
// Resolver: a built container. It hands out the single instance of each registered service,
// injects objects it did not make (scene components, template clones) and makes objects from
// templates with their services in place before they wake. Made by ContainerBuilder::Build.
//
// Resolve<T>() gives nullptr, without an error, when T is not registered, when a registered
// component has been destroyed and once the container is being disposed: callers cope with
// nothing, which is how a service of a feature that is not installed simply stays absent.
// Dispose runs the dispose hooks in registration order, then releases what the container made,
// newest first. Main thread only.

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Registration.h"

namespace Engine {

class GameObject;
class Object;
class Template;
class Transform;

class Resolver {
public:
    ~Resolver();
    Resolver(const Resolver&) = delete;
    Resolver& operator=(const Resolver&) = delete;

    /// The instance registered as T (made on first use), the resolver itself for T = Resolver.
    template <class T>
    T* Resolve() {
        return static_cast<T*>(ResolveType(typeid(T)));
    }
    template <class T>
    bool IsRegistered() const {
        return _lookup.find(typeid(T)) != _lookup.end();
    }

    /// Calls Inject on target when it is IInjectable; anything else is left alone.
    void Inject(Object* target);
    void Inject(IInjectable& target);
    /// Injects every IInjectable component of root and its descendants, inactive ones included,
    /// parents before children and components in their order.
    void InjectGameObject(GameObject* root);

    /// Clones through the container: the new hierarchy is injected before any of its behaviours
    /// wakes (Awake, OnEnable). worldPositionStays false keeps the local pose under parent.
    GameObject* Instantiate(const Template& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    template <class T>
    T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);

    /// Dispose hooks, then the release of what the container made. Idempotent.
    void Dispose();
    bool isDisposed() const { return _disposing; }

private:
    friend class ContainerBuilder;
    Resolver(std::vector<std::unique_ptr<Detail::DiRegistration>> registrations);

    void* ResolveType(std::type_index type);
    /// The registered class's pointer (made when needed); nullptr when it cannot be had.
    void* InstanceOf(Detail::DiRegistration& registration, bool create);
    /// Makes the hooked services in registration order, runs Initialize, schedules Start.
    void RunEntryPoints();
    void RunStarts();
    bool IsInjectable(Component* component);

    std::vector<std::unique_ptr<Detail::DiRegistration>> _registrations;
    std::unordered_map<std::type_index, std::pair<Detail::DiRegistration*, Detail::DiCaster>> _lookup;
    /// Made by the container, in the order they were made.
    std::vector<Detail::DiRegistration*> _created;
    Subscription _startSystem;
    std::unordered_map<const std::type_info*, bool> _injectableTypes;
    bool _entryPointsRan = false;
    bool _disposing = false;
};

template <class T>
T* Resolver::Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    static_assert(std::is_base_of_v<Object, T>, "Instantiate<T> clones a component's object");
    if (original == nullptr) return nullptr;
    const GameObject* source = original->gameObject();
    auto same = source->template GetComponents<T>();
    size_t index = 0;
    while (index < same.size() && same[index] != original) ++index;
    GameObject* copy = Instantiate(source, parent, worldPositionStays);
    if (copy == nullptr) return nullptr;
    auto copies = copy->template GetComponents<T>();
    return index < copies.size() ? copies[index] : nullptr;
}

}  // namespace Engine
