#pragma once
// FxObjectPool: idle clones of one effect template, last in first out. Pools grow on demand and
// never shrink while they live; idle clones wait inactive under "FxObjectPoolContainer", which
// survives scene loads. The effect pools' tables (by template, by instance, the container) are
// their own, apart from the other pools', and are reset with them (PoolStatics).
//
// Similar-spawn prevention, off unless enabled, refuses a pop near a recent spawn of this pool
// (or of its shared group).

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Game/Managers/FxManager/FxObject.h"
#include "Halvorn/ObjectPooling/PoolBase.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Managers::FxManager {

class FxObjectPool final : public Halvorn::ObjectPooling::PoolBase<FxObject>,
                           public std::enable_shared_from_this<FxObjectPool> {
    struct Key {};

public:
    static constexpr const char* ContainerName = "FxObjectPoolContainer";

    struct SimilarSpawnPreventionSettings {
        float TimeThreshold = 0.0f;
        float DistThreshold = 0.0f;
    };
    using PreventionGroup = std::shared_ptr<std::unordered_set<FxObjectPool*>>;

    /// Makes and registers the pool of a template. Without a template, or for a template that
    /// already has a pool, nothing is made (logged) and the result is null.
    static std::shared_ptr<FxObjectPool> CreatePool(FxObject* templateObject);
    static std::shared_ptr<FxObjectPool> GetPoolOfTemplate(const FxObject* templateObject);
    /// The pool that created instance, or null.
    static std::shared_ptr<FxObjectPool> GetPoolOfInstance(const FxObject* instance);
    static Engine::GameObject* poolContainer();
    /// Forgets every effect pool and instance (tests; the objects are left to an engine reset).
    static void ResetStatics();

    FxObjectPool(Key, FxObject* templateObject, Engine::GameObject* container);

    void Allocate(int preAllocateCount);
    /// One new idle instance (null when the template is gone).
    FxObject* CreateInstance();
    /// Pops at position with the template's own rotation, under the container.
    FxObject* Pop(Engine::Vector3 position);
    FxObject* Pop(Engine::Vector3 position, Engine::Quaternion rotation);
    /// Null when the prevention refuses, or the template is gone and nothing is idle.
    FxObject* Pop(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent);
    /// Takes an instance back (reached from FxObject::Despawn).
    void Push(FxObject* fxObject);
    FxObject* GetTemplate() const { return _template.get(); }
    int IdleCount() const { return static_cast<int>(fxObjectPool.size()); }

    void EnableSimilarSpawnPrevention(float timeThreshold, float distThreshold);
    void EnableSimilarSpawnPrevention(SimilarSpawnPreventionSettings settings) {
        EnableSimilarSpawnPrevention(settings.TimeThreshold, settings.DistThreshold);
    }
    /// Joins group (leaving the previous one); null leaves.
    void SetSharedPreventionGroup(PreventionGroup group);
    bool IsSimilarSpawn(Engine::Vector3 position) const;

    /// Destroys every idle instance; instances out of the pool are left alone.
    void DisposePool() override;

private:
    struct Tables {
        std::unordered_map<const FxObject*, std::shared_ptr<FxObjectPool>> poolsByTemplates;
        std::unordered_map<const FxObject*, std::pair<Engine::Ref<FxObject>, std::weak_ptr<FxObjectPool>>>
            poolsBySceneObjectInstances;
        Engine::Ref<Engine::GameObject> poolContainer;
    };
    static Tables& S();
    Engine::Transform* Container() const;

    std::vector<Engine::Ref<FxObject>> fxObjectPool;
    Engine::Ref<FxObject> _template;
    const FxObject* _templateKey = nullptr;
    bool isSimilarSpawnPreventEnabled = false;
    float similarSpawnTimeThreshold = 0.0f;
    float similarSpawnDistThreshold = 0.0f;
    PreventionGroup sharedPreventionGroup;
};

}  // namespace Game::Managers::FxManager
