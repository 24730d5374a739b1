#pragma once
// ComponentObjectPool<T>: idle clones of one template component of type T, handled through that
// component (the audio player keeps its sources this way). Each component type has its own tables
// and its own container object, "ComponentObjectPoolContainer", which survives scene loads.
//
// What stays true: as for SceneObjectPool. An idle component pushed again stays as it is, so a
// component is never handed out twice; idle clones destroyed by something else are skipped.
// Main thread only.

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "Halvorn/ObjectPooling/IdleStack.h"
#include "Halvorn/ObjectPooling/PoolBase.h"
#include "Halvorn/ObjectPooling/PoolContainer.h"
#include "Halvorn/ObjectPooling/PoolStatics.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Halvorn::ObjectPooling {

template <class T>
class ComponentObjectPool final : public PoolBase<T>,
                                  public std::enable_shared_from_this<ComponentObjectPool<T>> {
    static_assert(std::is_base_of_v<Engine::Component, T>, "ComponentObjectPool pools components");
    struct Key {};

public:
    static constexpr const char* ContainerName = "ComponentObjectPoolContainer";

    /// Makes and registers the pool of a template component. A template that already has a pool is
    /// a programming error: std::invalid_argument, nothing registered.
    static std::shared_ptr<ComponentObjectPool> CreatePool(T* templateComponent) {
        if (templateComponent == nullptr)
            throw std::invalid_argument("ComponentObjectPool: the template is missing");
        PoolStatics::Register(&ComponentObjectPool::ResetStatics);
        Tables& s = S();
        PoolContainer::Ensure(s.poolContainer, ContainerName);
        if (FindLive(s.poolsByTemplates, templateComponent) != s.poolsByTemplates.end()) {
            throw std::invalid_argument("ComponentObjectPool: the template '" + templateComponent->name() +
                                        "' already has a pool");
        }
        auto pool = std::make_shared<ComponentObjectPool>(Key{}, templateComponent);
        s.poolsByTemplates.emplace(templateComponent, TemplateEntry{templateComponent, pool});
        return pool;
    }

    /// Makes preAllocateCount idle clones ahead of use.
    void Allocate(int preAllocateCount) {
        for (int i = 0; i < preAllocateCount; ++i) CreateInstance();
    }

    /// An instance under parent (moved there unless parent is the container, keeping its world
    /// position when worldPosStays), at position in world space; with updateLocalPosition its local
    /// z then becomes 0; its local rotation becomes rotation; its object is activated. nullptr only
    /// when the template is gone and no idle clone is left.
    T* Pop(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent,
           bool worldPosStays, bool updateLocalPosition) {
        T* instance = TakeIdle();
        if (instance == nullptr) return nullptr;
        Engine::Transform* transform = instance->transform();
        if (parent != Container()->transform()) transform->SetParent(parent, worldPosStays);
        transform->SetPosition(position);
        if (updateLocalPosition) {
            Engine::Vector3 local = transform->localPosition();
            transform->SetLocalPosition(Engine::Vector3(local.x, local.y, 0.0f));
        }
        transform->SetLocalRotation(rotation);
        instance->gameObject()->SetActive(true);
        this->OnInstancePopped.Invoke(instance);
        return instance;
    }
    T* Pop(Engine::Vector3 position, Engine::Quaternion rotation) {
        return Pop(position, rotation, Container()->transform(), true, false);
    }
    T* Pop(Engine::Vector3 position) { return Pop(position, Engine::Quaternion::identity()); }

    /// Takes a component back: its object under the container (world position kept), inactive, on
    /// the stack. One that is already idle here stays as it is.
    void Push(T* instance) {
        if (instance == nullptr) return;
        Engine::Transform* container = Container()->transform();
        Engine::Transform* transform = instance->transform();
        if (transform->parent() != container) transform->SetParent(container, true);
        if (_componentObjectPool.Contains(instance)) return;
        instance->gameObject()->SetActive(false);
        _componentObjectPool.Push(instance);
        this->OnInstancePushed.Invoke(instance);
    }

    /// The template component, nullptr once it is gone.
    T* GetTemplate() const { return _template.get(); }

    /// Destroys the objects of every idle clone (end of frame), then forgets the registration.
    void DisposePool() override {
        Tables& s = S();
        while (T* instance = _componentObjectPool.PopLive()) {
            Engine::Object::Destroy(instance->gameObject());
            s.poolsByComponentObjectInstances.erase(instance);
            this->OnInstanceDisposed.Invoke(instance);
        }
        _componentObjectPool.Clear();
        if (T* templateComponent = _template.get()) {
            auto it = s.poolsByTemplates.find(templateComponent);
            if (it != s.poolsByTemplates.end() && it->second.pool.get() == this) s.poolsByTemplates.erase(it);
        }
        this->OnPoolDisposed.Invoke();
    }

    /// Idle clones.
    int PoolObjectsCount() const { return _componentObjectPool.Count(); }

    static std::shared_ptr<ComponentObjectPool> GetPoolOfTemplate(const T* templateComponent) {
        auto& map = S().poolsByTemplates;
        auto it = FindLive(map, templateComponent);
        return it != map.end() ? it->second.pool : nullptr;
    }
    /// The pool that created instance; nullptr for anything no pool of T created (or that is gone).
    static std::shared_ptr<ComponentObjectPool> GetPoolOfInstance(const T* instance) {
        auto& map = S().poolsByComponentObjectInstances;
        auto it = FindLive(map, instance);
        return it != map.end() ? it->second.pool.lock() : nullptr;
    }
    /// The container of T's pools, nullptr before the first one.
    static Engine::GameObject* poolContainer() { return S().poolContainer.get(); }

    ComponentObjectPool(Key, T* templateComponent)
        : _template(templateComponent), _templateName(templateComponent->name()) {}

private:
    struct TemplateEntry {
        Engine::Ref<T> object;
        std::shared_ptr<ComponentObjectPool> pool;
    };
    struct InstanceEntry {
        Engine::Ref<T> object;
        std::weak_ptr<ComponentObjectPool> pool;
    };
    struct Tables {
        std::unordered_map<const T*, TemplateEntry> poolsByTemplates;
        std::unordered_map<const T*, InstanceEntry> poolsByComponentObjectInstances;
        Engine::Ref<Engine::GameObject> poolContainer;
    };
    static Tables& S() {
        static Tables tables;
        return tables;
    }
    static void ResetStatics() { S() = Tables(); }
    static Engine::GameObject* Container() { return PoolContainer::Ensure(S().poolContainer, ContainerName); }

    /// The live entry for key, dropping one whose object is gone (its address may be reused).
    template <class Map>
    static typename Map::iterator FindLive(Map& map, const T* key) {
        if (key == nullptr) return map.end();
        auto it = map.find(key);
        if (it != map.end() && it->second.object.get() != key) {
            map.erase(it);
            return map.end();
        }
        return it;
    }

    T* CreateInstance() {
        T* templateComponent = _template.get();
        if (templateComponent == nullptr) {
            Engine::Debug::LogError("ComponentObjectPool: cannot clone the template '" + _templateName +
                                    "'; it is gone");
            return nullptr;
        }
        T* clone = Engine::Object::Instantiate(templateComponent, Container()->transform(), false);
        if (clone == nullptr) return nullptr;
        Engine::GameObject* go = clone->gameObject();
        go->transform()->SetPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
        go->SetName(PoolContainer::WithoutCloneSuffix(go->name()));
        go->SetActive(false);
        _componentObjectPool.Push(clone);
        S().poolsByComponentObjectInstances[clone] = InstanceEntry{clone, this->weak_from_this()};
        this->OnInstanceCreated.Invoke(clone);
        return clone;
    }
    T* TakeIdle() {
        if (T* idle = _componentObjectPool.PopLive()) return idle;
        if (CreateInstance() == nullptr) return nullptr;
        return _componentObjectPool.PopLive();
    }

    IdleStack<T> _componentObjectPool;
    Engine::Ref<T> _template;
    std::string _templateName;
};

}  // namespace Halvorn::ObjectPooling
