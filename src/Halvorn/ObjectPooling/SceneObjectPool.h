#pragma once
// SceneObjectPool: idle clones of one template scene object, for reuse instead of creating and
// destroying them. The template is either a scene object kept as a template (usually inactive) or
// a registered template factory (Engine::Template).
//
// What stays true:
// - An instance is either idle (inactive, on the pool's stack, under the pool container, which
//   survives scene loads) or handed out (active, wherever Pop put it). Pop never hands out an
//   instance that is already out: pushing an idle instance again changes nothing.
// - Pop on an empty pool clones the template; there is no upper bound.
// - Every pool made by CreatePool is found by its template, and every clone it made by the clone,
//   until DisposePool (for the template) or until the clone is destroyed.
// - Idle clones destroyed by something else are skipped and never handed out.
//
//   auto pool = SceneObjectPool::CreatePool(coinTemplate);
//   pool->Allocate(10);
//   GameObject* coin = pool->Pop(position, Quaternion::identity(), parent, true);
//   ...
//   pool->Push(coin);
// Main thread only.

#include <memory>
#include <string>

#include "Halvorn/ObjectPooling/IdleStack.h"
#include "Halvorn/ObjectPooling/PoolBase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Halvorn::ObjectPooling {

class SceneObjectPool final : public PoolBase<Engine::GameObject>,
                              public std::enable_shared_from_this<SceneObjectPool> {
    struct Key {};

public:
    /// Name of the container object idle clones wait under.
    static constexpr const char* ContainerName = "SceneObjectPoolContainer";

    /// Makes and registers the pool of a template object. A template that already has a pool is a
    /// programming error: std::invalid_argument, nothing registered.
    static std::shared_ptr<SceneObjectPool> CreatePool(Engine::GameObject* templateObject);
    /// The same for a registered template factory.
    static std::shared_ptr<SceneObjectPool> CreatePool(const Engine::Template& templateAsset);

    /// Makes preAllocateCount idle clones ahead of use.
    void Allocate(int preAllocateCount);

    /// An instance under parent (moved there unless parent is the container, keeping its world
    /// position when worldPosStays, else its local one), then placed at position and rotation in
    /// world space and activated. nullptr only when the template is gone and no idle clone is left.
    Engine::GameObject* Pop(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent,
                            bool worldPosStays);
    /// Under the container, at position, rotation.
    Engine::GameObject* Pop(Engine::Vector3 position, Engine::Quaternion rotation);
    /// Under the container, at position, no rotation.
    Engine::GameObject* Pop(Engine::Vector3 position);

    /// Takes an instance back: under the container (world position kept), inactive, on the stack.
    /// An instance that is already idle here stays as it is. Instances of other pools, or of none,
    /// are accepted (they join this stack; the instance table keeps their first pool).
    void Push(Engine::GameObject* instance);

    /// The template object, nullptr for a factory template or a template object that is gone.
    Engine::GameObject* GetTemplate() const { return _templateObject.get(); }
    /// The factory template; empty for a template object.
    const Engine::Template& GetTemplateAsset() const { return _templateAsset; }

    /// Destroys every idle clone (end of frame), then forgets the template's registration. The pool
    /// still works afterwards, and CreatePool may make a new one for the template.
    void DisposePool() override;

    /// Idle clones.
    int PoolObjectsCount() const { return _sceneObjectPool.Count(); }

    static std::shared_ptr<SceneObjectPool> GetPoolOfTemplate(const Engine::GameObject* templateObject);
    static std::shared_ptr<SceneObjectPool> GetPoolOfTemplate(const Engine::Template& templateAsset);
    /// The pool that created instance; nullptr for anything no pool created (or that is gone).
    static std::shared_ptr<SceneObjectPool> GetPoolOfInstance(const Engine::GameObject* instance);

    /// The container, nullptr before the first pool.
    static Engine::GameObject* poolContainer();

    SceneObjectPool(Key, Engine::GameObject* templateObject, Engine::Template templateAsset);

private:
    static std::shared_ptr<SceneObjectPool> Register(std::shared_ptr<SceneObjectPool> pool);
    static void ResetStatics();
    /// Clones the template under the container, inactive, onto the stack.
    Engine::GameObject* CreateInstance();
    Engine::GameObject* TakeIdle();
    std::string TemplateName() const;

    IdleStack<Engine::GameObject> _sceneObjectPool;
    Engine::Ref<Engine::GameObject> _templateObject;
    Engine::Template _templateAsset;
    std::string _templateName;
};

}  // namespace Halvorn::ObjectPooling
