#pragma once
// Engine-internal: the lifecycle machinery shared by GameObject, Behaviour, Transform, the frame
// loop and the scene manager (activation, per-frame lists, destruction, hierarchy moves, clones).

#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Core/SceneData.h"

namespace Engine {

struct ObjectLifetime {
    // Activation.
    /// Brings b's callbacks in line with its state (Awake, OnEnable, OnDisable), idempotent.
    /// Inside an activation batch it waits for the batch's end unless immediate.
    static void Refresh(Behaviour* b, bool immediate = false);
    /// Recomputes activeInHierarchy below go and refreshes the behaviours whose object changed.
    static void RefreshActive(GameObject* go);
    static void BeginBatch();
    static void EndBatch();
    static bool batching();

    // Per-frame lists.
    static void RegisterTicks(Behaviour* b);
    static void UnregisterTicks(Behaviour* b);
    static void RemoveFromStarts(Behaviour* b);
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static int listCount(int list);
    template <int Kind>
    static void RunList();
    static void CompactList(int kind);
    static void ClearLists();

    // Destruction.
    static void QueueDestroy(Object* obj, float delaySeconds);
    static void DestroyNow(Object* obj);
    static void ProcessPendingDestroys();
    static void ClearPendingDestroys();
    /// Destroys every root of scene with callbacks.
    static void DestroySceneObjects(Detail::SceneData* scene);

    // Hierarchy.
    static GameObject* CreateObject(std::string name, GameObject* parent);
    static std::unique_ptr<GameObject> Detach(GameObject* go);
    static void Reparent(GameObject* go, GameObject* parent, bool worldPositionStays);
    static void MoveToScene(GameObject* root, Detail::SceneData* scene);
    static void SetSceneRecursive(GameObject* go, Detail::SceneData* scene);
    /// OnTransformParentChanged to every behaviour of go's subtree (the whole subtree moved).
    static void SendParentChanged(GameObject* go);
    /// Index of go among its siblings and the container they live in.
    static std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject* go);

    static Component* AttachComponentTo(GameObject* go, std::unique_ptr<Component> component);
    static void ReplaceTransformOf(GameObject* go, std::unique_ptr<Transform> transform);
    /// Readable type name of obj for log lines.
    static std::string TypeName(const Object* obj);

    // Clones.
    static GameObject* Clone(const GameObject* original, Transform* parent, bool worldPositionStays,
                             const Vector3* position, const Quaternion* rotation);
};

}  // namespace Engine
