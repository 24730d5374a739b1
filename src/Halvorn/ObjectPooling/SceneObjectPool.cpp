/*
 * Lends out clones of one template, a scene object or an asset, and takes them back for reuse. Pop
 * takes the newest idle clone, or makes one when none is left, then places and activates it; Push
 * parks it again, inactive, under the container that the pools here share. File-wide tables lead
 * from templates and clones to their pools. The template tables own the pools, so a pool lives on
 * without outside holders until its entry is dropped.
 */
#include "Halvorn/ObjectPooling/SceneObjectPool.h"

#include <stdexcept>
#include <unordered_map>

#include "Halvorn/ObjectPooling/PoolContainer.h"
#include "Halvorn/ObjectPooling/PoolStatics.h"
#include "engine/Core/Debug.h"

namespace Halvorn::ObjectPooling {

using Engine::GameObject;

namespace {

struct TemplateEntry {
    Engine::Ref<GameObject> object;
    std::shared_ptr<SceneObjectPool> pool;
};
struct InstanceEntry {
    Engine::Ref<GameObject> object;
    // Weak, so that clones still handed out do not keep a disposed pool alive; once its last
    // holder lets go, GetPoolOfInstance returns nullptr for them.
    std::weak_ptr<SceneObjectPool> pool;
};

struct Tables {
    // PoolsByTemplates, split by template kind.
    std::unordered_map<const GameObject*, TemplateEntry> poolsByTemplateObjects;
    // Keyed by name, so two assets with the same name count as one template and the second
    // CreatePool throws.
    std::unordered_map<std::string, std::shared_ptr<SceneObjectPool>> poolsByTemplateAssets;
    // PoolsBySceneObjectInstances.
    std::unordered_map<const GameObject*, InstanceEntry> poolsBySceneObjectInstances;
    Engine::Ref<GameObject> poolContainer;
};

Tables& S() {
    static Tables tables;
    return tables;
}

/// The live entry for key, dropping one whose object is gone (its address may be reused).
template <class Map>
auto FindLive(Map& map, const GameObject* key) {
    auto it = map.find(key);
    if (it == map.end()) return it;
    // Say an object at address p is destroyed and a new one is created at p: the key matches, but
    // the old Ref no longer yields p, so the entry is dropped and the new object does not inherit
    // the old pool.
    if (it->second.object.get() != key) {
        map.erase(it);
        return map.end();
    }
    return it;
}

}  // namespace

// The name is copied now because the error text in CreateInstance needs it after the template is
// gone. It is read from the member _templateAsset, which must therefore be declared before
// _templateName.
SceneObjectPool::SceneObjectPool(Key, GameObject* templateObject, Engine::Template templateAsset)
    : _templateObject(templateObject),
      _templateAsset(std::move(templateAsset)),
      _templateName(templateObject != nullptr ? templateObject->name() : _templateAsset.name()) {}

std::shared_ptr<SceneObjectPool> SceneObjectPool::CreatePool(GameObject* templateObject) {
    if (templateObject == nullptr) throw std::invalid_argument("SceneObjectPool: the template is missing");
    return Register(std::make_shared<SceneObjectPool>(Key{}, templateObject, Engine::Template()));
}

std::shared_ptr<SceneObjectPool> SceneObjectPool::CreatePool(const Engine::Template& templateAsset) {
    if (templateAsset.name().empty()) throw std::invalid_argument("SceneObjectPool: the template is missing");
    return Register(std::make_shared<SceneObjectPool>(Key{}, nullptr, templateAsset));
}

std::shared_ptr<SceneObjectPool> SceneObjectPool::Register(std::shared_ptr<SceneObjectPool> pool) {
    PoolStatics::Register(&SceneObjectPool::ResetStatics);
    Tables& s = S();
    PoolContainer::Ensure(s.poolContainer, ContainerName);
    if (GameObject* templateObject = pool->_templateObject.get()) {
        if (FindLive(s.poolsByTemplateObjects, templateObject) != s.poolsByTemplateObjects.end()) {
            throw std::invalid_argument("SceneObjectPool: the template '" + templateObject->name() +
                                        "' already has a pool");
        }
        s.poolsByTemplateObjects.emplace(templateObject, TemplateEntry{templateObject, pool});
    } else {
        const std::string& name = pool->_templateAsset.name();
        // emplace leaves an existing entry alone and reports false, so the older pool stays
        // registered and the new one is freed as the exception leaves.
        if (!s.poolsByTemplateAssets.emplace(name, pool).second) {
            throw std::invalid_argument("SceneObjectPool: the template '" + name + "' already has a pool");
        }
    }
    return pool;
}

// A count of zero or less makes nothing.
void SceneObjectPool::Allocate(int preAllocateCount) {
    for (int i = 0; i < preAllocateCount; ++i) CreateInstance();
}

GameObject* SceneObjectPool::Pop(Engine::Vector3 position, Engine::Quaternion rotation,
                                 Engine::Transform* parent, bool worldPosStays) {
    GameObject* instance = TakeIdle();
    if (instance == nullptr) return nullptr;
    Engine::Transform* transform = instance->transform();
    // Idle clones already sit under the container, so only another parent needs a move.
    if (parent != PoolContainer::Ensure(S().poolContainer, ContainerName)->transform()) {
        transform->SetParent(parent, worldPosStays);
    }
    // Placed after SetParent, so the given position and rotation hold whatever worldPosStays did,
    // and before SetActive, so code that runs on activation sees the final placement.
    transform->SetPositionAndRotation(position, rotation);
    instance->SetActive(true);
    OnInstancePopped.Invoke(instance);
    return instance;
}

GameObject* SceneObjectPool::Pop(Engine::Vector3 position, Engine::Quaternion rotation) {
    return Pop(position, rotation, PoolContainer::Ensure(S().poolContainer, ContainerName)->transform(),
               true);
}

GameObject* SceneObjectPool::Pop(Engine::Vector3 position) {
    return Pop(position, Engine::Quaternion::identity());
}

void SceneObjectPool::Push(GameObject* instance) {
    if (instance == nullptr) return;
    Engine::Transform* container = PoolContainer::Ensure(S().poolContainer, ContainerName)->transform();
    if (instance->transform()->parent() != container) instance->transform()->SetParent(container, true);
    // The move above also runs for an idle clone, which brings one that was moved elsewhere back
    // under the container. A second Push then ends here: another stack entry would let two Pops
    // hand out the same clone.
    if (_sceneObjectPool.Contains(instance)) return;
    instance->SetActive(false);
    _sceneObjectPool.Push(instance);
    OnInstancePushed.Invoke(instance);
}

void SceneObjectPool::DisposePool() {
    Tables& s = S();
    while (GameObject* instance = _sceneObjectPool.PopLive()) {
        Engine::Object::Destroy(instance);
        // The entry goes at once, so GetPoolOfInstance no longer finds a clone that is waiting to
        // be destroyed. The handler below can still use the pointer, because Destroy takes effect
        // at the end of the frame.
        s.poolsBySceneObjectInstances.erase(instance);
        OnInstanceDisposed.Invoke(instance);
    }
    _sceneObjectPool.Clear();
    // Forget the registration, unless the template has a newer pool by now.
    if (GameObject* templateObject = _templateObject.get()) {
        auto it = s.poolsByTemplateObjects.find(templateObject);
        if (it != s.poolsByTemplateObjects.end() && it->second.pool.get() == this)
            s.poolsByTemplateObjects.erase(it);
    } else if (!_templateAsset.name().empty()) {
        auto it = s.poolsByTemplateAssets.find(_templateAsset.name());
        if (it != s.poolsByTemplateAssets.end() && it->second.get() == this)
            s.poolsByTemplateAssets.erase(it);
    }
    OnPoolDisposed.Invoke();
}

std::shared_ptr<SceneObjectPool> SceneObjectPool::GetPoolOfTemplate(const GameObject* templateObject) {
    if (templateObject == nullptr) return nullptr;
    auto& map = S().poolsByTemplateObjects;
    auto it = FindLive(map, templateObject);
    return it != map.end() ? it->second.pool : nullptr;
}

std::shared_ptr<SceneObjectPool> SceneObjectPool::GetPoolOfTemplate(const Engine::Template& templateAsset) {
    auto& map = S().poolsByTemplateAssets;
    // Names, unlike addresses, are not taken over by another object, so a plain find is enough
    // here.
    auto it = map.find(templateAsset.name());
    return it != map.end() ? it->second : nullptr;
}

std::shared_ptr<SceneObjectPool> SceneObjectPool::GetPoolOfInstance(const GameObject* instance) {
    if (instance == nullptr) return nullptr;
    auto& map = S().poolsBySceneObjectInstances;
    auto it = FindLive(map, instance);
    return it != map.end() ? it->second.pool.lock() : nullptr;
}

GameObject* SceneObjectPool::poolContainer() {
    return S().poolContainer.get();
}

void SceneObjectPool::ResetStatics() {
    // Drops the owning pointers. A pool held elsewhere lives on but is no longer found by
    // template, and its next Pop or Push makes a new container.
    S() = Tables();
}

GameObject* SceneObjectPool::CreateInstance() {
    GameObject* container = PoolContainer::Ensure(S().poolContainer, ContainerName);
    GameObject* clone = nullptr;
    if (GameObject* templateObject = _templateObject.get()) {
        clone = Engine::Object::Instantiate(templateObject, Engine::Vector3::zero(),
                                            Engine::Quaternion::identity(), container->transform());
    } else if (_templateAsset) {
        clone = Engine::Object::Instantiate(_templateAsset, Engine::Vector3::zero(),
                                            Engine::Quaternion::identity(), container->transform());
    }
    // Reached with null when the scene template was destroyed or the asset gives no clone; Pop
    // then returns nullptr too.
    if (clone == nullptr) {
        Engine::Debug::LogError("SceneObjectPool: cannot clone the template '" + TemplateName() +
                                "'; it is gone");
        return nullptr;
    }
    clone->SetName(PoolContainer::WithoutCloneSuffix(clone->name()));
    clone->SetActive(false);
    _sceneObjectPool.Push(clone);
    // Assignment, not emplace: a destroyed clone may have left an entry under the same address,
    // and that one must be overwritten. Stack and table are filled before the event, so a handler
    // can already look up the pool.
    S().poolsBySceneObjectInstances[clone] = InstanceEntry{clone, weak_from_this()};
    OnInstanceCreated.Invoke(clone);
    return clone;
}

GameObject* SceneObjectPool::TakeIdle() {
    if (GameObject* idle = _sceneObjectPool.PopLive()) return idle;
    // CreateInstance has put the new clone on the stack, so it is taken from there. Returning it
    // directly would leave it idle as well, and the next Pop would hand it out again.
    if (CreateInstance() == nullptr) return nullptr;
    return _sceneObjectPool.PopLive();
}

std::string SceneObjectPool::TemplateName() const {
    return _templateName;
}

}  // namespace Halvorn::ObjectPooling
