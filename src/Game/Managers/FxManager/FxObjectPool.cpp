/*
 * Hands out clones of an effect template and takes them back, making a new one when none is idle.
 * CreatePool files the pool under its template and hooks its events, so that each clone made is
 * entered in a second table; FxObject::Despawn finds its pool through that table and comes back by
 * Push. Pop takes from the end of the idle list, then places and starts the clone. The tables are
 * static and shared by the effect pools, which lets the similar-spawn check look across pools.
 */
#include "Game/Managers/FxManager/FxObjectPool.h"

#include "Halvorn/ObjectPooling/PoolContainer.h"
#include "Halvorn/ObjectPooling/PoolStatics.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace Game::Managers::FxManager {

FxObjectPool::Tables& FxObjectPool::S() {
    static Tables tables;
    return tables;
}

void FxObjectPool::ResetStatics() {
    Tables& s = S();
    s.poolsByTemplates.clear();
    s.poolsBySceneObjectInstances.clear();
    s.poolContainer.reset();
}

Engine::GameObject* FxObjectPool::poolContainer() {
    return S().poolContainer.get();
}

std::shared_ptr<FxObjectPool> FxObjectPool::CreatePool(FxObject* templateObject) {
    Halvorn::ObjectPooling::PoolStatics::Register(&FxObjectPool::ResetStatics);
    if (templateObject == nullptr) {
        Engine::Debug::LogError("[FxObjectPool] no template; no pool made");
        return nullptr;
    }
    Tables& s = S();
    Engine::GameObject* container =
        Halvorn::ObjectPooling::PoolContainer::Ensure(s.poolContainer, ContainerName);
    // An entry whose template has died does not count: its address may since belong to a new
    // object, and the new pool then takes the entry over below.
    if (auto it = s.poolsByTemplates.find(templateObject);
        it != s.poolsByTemplates.end() && it->second->_template) {
        Engine::Debug::LogError("[FxObjectPool] the template '" + templateObject->name() +
                                "' already has a pool; no second pool made");
        return nullptr;
    }
    auto pool = std::make_shared<FxObjectPool>(Key{}, templateObject, container);
    s.poolsByTemplates[templateObject] = pool;
    // The callbacks live inside the pool's own events, so a shared pointer captured in them would
    // keep the pool alive for good.
    std::weak_ptr<FxObjectPool> weak = pool;
    pool->OnInstanceCreated
        .Subscribe([weak](FxObject* instance) {
            S().poolsBySceneObjectInstances[instance] = {Engine::Ref<FxObject>(instance), weak};
        })
        .Release();
    pool->OnInstanceDisposed
        .Subscribe([](FxObject* instance) { S().poolsBySceneObjectInstances.erase(instance); })
        .Release();
    // Serves only as an address to look up, so the callback never reads a template that may be
    // gone.
    const FxObject* key = templateObject;
    pool->OnPoolDisposed
        .Subscribe([key, weak] {
            auto& map = S().poolsByTemplates;
            auto it = map.find(key);
            // Erases the entry only if it is still this pool's; a newer pool may hold the same
            // key.
            if (it != map.end() && it->second == weak.lock()) map.erase(it);
        })
        .Release();
    return pool;
}

std::shared_ptr<FxObjectPool> FxObjectPool::GetPoolOfTemplate(const FxObject* templateObject) {
    auto& map = S().poolsByTemplates;
    auto it = map.find(templateObject);
    return it != map.end() && it->second->_template ? it->second : nullptr;
}

// The live reference is checked as well as the address, since a new object can sit where a
// destroyed instance was.
std::shared_ptr<FxObjectPool> FxObjectPool::GetPoolOfInstance(const FxObject* instance) {
    auto& map = S().poolsBySceneObjectInstances;
    auto it = map.find(instance);
    if (it == map.end() || !it->second.first) return nullptr;
    return it->second.second.lock();
}

FxObjectPool::FxObjectPool(Key, FxObject* templateObject, Engine::GameObject*)
    : _template(templateObject), _templateKey(templateObject) {}

Engine::Transform* FxObjectPool::Container() const {
    Engine::GameObject* container =
        Halvorn::ObjectPooling::PoolContainer::Ensure(S().poolContainer, ContainerName);
    return container->transform();
}

// Adds to what is already idle rather than filling up to a number: with a live template, 2 idle
// and Allocate(3) give 5. Zero or less makes nothing.
void FxObjectPool::Allocate(int preAllocateCount) {
    for (int i = 0; i < preAllocateCount; ++i) CreateInstance();
}

// The new clone stays in the idle list, so the returned pointer does not hand it over; Pop is what
// takes one out for use.
FxObject* FxObjectPool::CreateInstance() {
    FxObject* source = _template.get();
    if (source == nullptr) return nullptr;
    FxObject* instance = Engine::Object::Instantiate(source, Container(), false);
    if (instance == nullptr) return nullptr;
    Engine::Transform* t = instance->transform();
    t->SetPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
    instance->gameObject()->SetName(source->gameObject()->name());
    instance->Init();
    // Idle instances wait inactive: nothing of theirs runs until they are popped.
    instance->gameObject()->SetActive(false);
    fxObjectPool.emplace_back(instance);
    // Enters the clone in the instance table, without which Despawn could not find the pool to go
    // back to.
    OnInstanceCreated.Invoke(instance);
    return instance;
}

FxObject* FxObjectPool::Pop(Engine::Vector3 position) {
    FxObject* source = _template.get();
    Engine::Quaternion rotation =
        source != nullptr ? source->transform()->rotation() : Engine::Quaternion::identity();
    return Pop(position, rotation, Container());
}

FxObject* FxObjectPool::Pop(Engine::Vector3 position, Engine::Quaternion rotation) {
    return Pop(position, rotation, Container());
}

FxObject* FxObjectPool::Pop(Engine::Vector3 position, Engine::Quaternion rotation,
                            Engine::Transform* parent) {
    // Checked before anything is taken, so a refused pop neither uses up nor creates a clone.
    if (isSimilarSpawnPreventEnabled && IsSimilarSpawn(position)) return nullptr;
    FxObject* instance = nullptr;
    // Skips entries destroyed while idle: from A, dead, B, dead, the last is dropped and B is
    // handed out, while A and the other dead one stay for later pops. A clone made here is read
    // back from the end of the list.
    while (instance == nullptr) {
        while (!fxObjectPool.empty() && !fxObjectPool.back()) fxObjectPool.pop_back();  // destroyed elsewhere
        if (fxObjectPool.empty() && CreateInstance() == nullptr) return nullptr;
        instance = fxObjectPool.back().get();
        fxObjectPool.pop_back();
    }
    Engine::Transform* t = instance->transform();
    if (parent != nullptr && parent != Container()) t->SetParent(parent, true);
    // Placed before it is activated and spawned, so the particles start at the new spot and
    // OnSpawned listeners see the right position.
    t->SetPositionAndRotation(position, rotation);
    instance->gameObject()->SetActive(true);
    instance->Spawn();
    OnInstancePopped.Invoke(instance);
    return instance;
}

void FxObjectPool::Push(FxObject* fxObject) {
    if (fxObject == nullptr) return;
    for (const auto& idle : fxObjectPool)
        if (idle.get() == fxObject) return;  // already idle: never handed out twice
    Engine::Transform* container = Container();
    if (fxObject->transform()->parent() != container) fxObject->transform()->SetParent(container, true);
    fxObject->Despawn();
    fxObject->gameObject()->SetActive(false);
    fxObjectPool.emplace_back(fxObject);
    OnInstancePushed.Invoke(fxObject);
}

void FxObjectPool::EnableSimilarSpawnPrevention(float timeThreshold, float distThreshold) {
    isSimilarSpawnPreventEnabled = true;
    similarSpawnTimeThreshold = timeThreshold;
    similarSpawnDistThreshold = distThreshold;
}

// Membership only changes which pools the check looks at; Pop still asks only when prevention was
// enabled on this pool. Passing the current group again leaves and rejoins it.
void FxObjectPool::SetSharedPreventionGroup(PreventionGroup group) {
    if (sharedPreventionGroup) sharedPreventionGroup->erase(this);
    sharedPreventionGroup = std::move(group);
    if (sharedPreventionGroup) sharedPreventionGroup->insert(this);
}

bool FxObjectPool::IsSimilarSpawn(Engine::Vector3 position) const {
    const float now = Engine::Time::time();
    const float maxDistSq = similarSpawnDistThreshold * similarSpawnDistThreshold;
    // Looks through the clones of the effect pools, idle ones included, as those keep the time of
    // their last spawn.
    for (const auto& [key, entry] : S().poolsBySceneObjectInstances) {
        FxObject* instance = entry.first.get();
        if (instance == nullptr) continue;
        auto pool = entry.second.lock();
        if (!pool) continue;
        bool considered =
            sharedPreventionGroup ? sharedPreventionGroup->count(pool.get()) != 0 : pool.get() == this;
        if (!considered) continue;
        // Comparing squares saves a root. With thresholds of 0.5 s and 2 units, a spawn 0.3 s ago
        // at 1.5 units is similar (2.25 <= 4); one at 2.5 units is not (6.25 > 4).
        if ((instance->transform()->position() - position).sqrMagnitude() <= maxDistSq &&
            now - instance->SpawnTime() <= similarSpawnTimeThreshold)
            return true;
    }
    return false;
}

void FxObjectPool::DisposePool() {
    // The group holds plain pointers, so the pool takes itself out before it can go away.
    SetSharedPreventionGroup(nullptr);
    while (!fxObjectPool.empty()) {
        Engine::Ref<FxObject> idle = fxObjectPool.back();
        fxObjectPool.pop_back();
        if (FxObject* instance = idle.get()) {
            Engine::Object::Destroy(instance->gameObject());
            // Drops the clone from the instance table, where the pointer serves only as a key.
            OnInstanceDisposed.Invoke(instance);
        }
    }
    OnPoolDisposed.Invoke();
    _template.reset();
}

}  // namespace Game::Managers::FxManager
