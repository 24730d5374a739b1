// Hierarchy moves, scene membership and clones of game objects.
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/ObjectLifetime.h"

namespace Engine {

// The scene or the parent owns the new object; the returned pointer is only a view. A child takes
// over its parent's scene and active state, so it starts consistent without a refresh.
GameObject* ObjectLifetime::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(GameObject::Key{}, std::move(name));
    GameObject* go = owned.get();
    if (parent != nullptr) {
        go->_parent = parent;
        go->_scene = parent->_scene;
        go->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(owned));
        parent->_transform->OnChildrenChanged();
    } else {
        Detail::SceneData* scene = Detail::SceneForNewObjects();
        go->_scene = scene;
        scene->roots.push_back(std::move(owned));
    }
    return go;
}

// Returns the list that owns go. It is chosen from _parent and _scene, so both must still describe
// the old place when an object is being removed.
std::vector<std::unique_ptr<GameObject>>& ObjectLifetime::Siblings(GameObject* go) {
    if (go->_parent != nullptr) return go->_parent->_children;
    return go->_scene->roots;
}

// Hands ownership to the caller, who must store the result or the object dies with it. _parent and
// _scene are left as they were. Null means go was not in its list.
std::unique_ptr<GameObject> ObjectLifetime::Detach(GameObject* go) {
    // From the back: scenes are torn down last root first.
    auto& list = Siblings(go);
    auto it = std::find_if(list.rbegin(), list.rend(), [go](auto& p) { return p.get() == go; });
    if (it == list.rend()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base lies one element further on. For a match at index 2, it.base() is
    // index 3 and std::next(it).base() is index 2, the entry to erase.
    list.erase(std::next(it).base());
    return owned;
}

// Every object stores its scene itself, so a move has to rewrite the whole subtree.
void ObjectLifetime::SetSceneRecursive(GameObject* go, Detail::SceneData* scene) {
    go->_scene = scene;
    for (auto& child : go->_children) SetSceneRecursive(child.get(), scene);
}

// Tells go's behaviours first, then goes down the children, since their ancestors changed too.
void ObjectLifetime::SendParentChanged(GameObject* go) {
    BehaviourMessages::ForEachBehaviour(go,
                                        [](Behaviour* b) { BehaviourMessages::TransformParentChanged(b); });
    // A handler may re-parent or destroy children: walk a snapshot and skip what left.
    std::vector<Ref<GameObject>> children;
    children.reserve(go->_children.size());
    for (auto& child : go->_children) children.emplace_back(child.get());
    for (const Ref<GameObject>& child : children) {
        GameObject* c = child.get();
        if (c != nullptr && c->_parent == go) SendParentChanged(c);
    }
}

void ObjectLifetime::MoveToScene(GameObject* root, Detail::SceneData* scene) {
    if (root->_parent != nullptr || root->_scene == scene) return;
    // Detach has to come before SetSceneRecursive: it looks root up in the list of the scene still
    // stored in it.
    std::unique_ptr<GameObject> owned = Detach(root);
    if (!owned) return;
    SetSceneRecursive(root, scene);
    scene->roots.push_back(std::move(owned));
}

void ObjectLifetime::Reparent(GameObject* go, GameObject* parent, bool worldPositionStays) {
    if (go->_parent == parent) return;
    if (go->_destroyState == Object::DestroyState::Destroying ||
        (parent != nullptr && parent->_destroyState == Object::DestroyState::Destroying)) {
        Debug::LogError(
            "Cannot change the parent of " + go->name() + " while it or its new parent is destroyed", go);
        return;
    }
    // Walks from the new parent up to its root. Meeting go, which includes parent being go itself,
    // would make the subtree own itself and drop out of the scene.
    for (GameObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == go) {
            Debug::LogError("Cannot make " + go->name() + " a child of its own descendant " + parent->name(),
                            go);
            return;
        }
    }
    Transform* t = go->_transform;
    // The world pose depends on the old ancestors, so it is read before the links change.
    Vector3 worldPos = t->position();
    Quaternion worldRot = t->rotation();
    Vector3 worldScale = t->lossyScale();

    GameObject* oldParent = go->_parent;
    // Detach finds the owning list through _parent, so _parent is only changed afterwards.
    std::unique_ptr<GameObject> owned = Detach(go);
    go->_parent = parent;
    if (parent != nullptr) {
        SetSceneRecursive(go, parent->_scene);
        parent->_children.push_back(std::move(owned));
    } else {
        // An object that loses its parent becomes a root of the scene it was already in.
        go->_scene->roots.push_back(std::move(owned));
    }
    t->Invalidate();
    if (worldPositionStays) {
        t->SetPosition(worldPos);
        t->SetRotation(worldRot);
        Vector3 parentScale = parent != nullptr ? parent->_transform->lossyScale() : Vector3::one();
        // Turns world scale into local scale per axis: 6 under a parent scale of 2 gives 3. Where
        // the parent's scale is about zero, the world value is kept rather than divided.
        auto div = [](float a, float b) { return Mathf::Abs(b) > 1e-8f ? a / b : a; };
        t->SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                          div(worldScale.z, parentScale.z)});
    }
    // Transforms hear of the change before behaviours do, so the message handlers below run after
    // the links and the pose are settled.
    t->OnParentChanged();
    if (oldParent != nullptr) oldParent->_transform->OnChildrenChanged();
    if (parent != nullptr) parent->_transform->OnChildrenChanged();
    SendParentChanged(go);
    if (oldParent != nullptr)
        BehaviourMessages::ForEachBehaviour(
            oldParent, [](Behaviour* b) { BehaviourMessages::TransformChildrenChanged(b); });
    if (parent != nullptr)
        BehaviourMessages::ForEachBehaviour(
            parent, [](Behaviour* b) { BehaviourMessages::TransformChildrenChanged(b); });
    // The new parent may be active where the old one was not, or the reverse. Activation callbacks
    // therefore come after the hierarchy messages.
    RefreshActive(go);
}

// Uses the dynamic type, so obj must not be null. The demangled text comes from malloc, hence
// std::free as deleter; if demangling fails the raw name is returned.
std::string ObjectLifetime::TypeName(const Object* obj) {
    const char* mangled = typeid(*obj).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

Component* ObjectLifetime::AttachComponentTo(GameObject* go, std::unique_ptr<Component> component) {
    return go->AttachComponent(std::move(component));
}

void ObjectLifetime::ReplaceTransformOf(GameObject* go, std::unique_ptr<Transform> transform) {
    go->ReplaceTransform(std::move(transform));
}

namespace {

// Copies one object and then its children, depth first. map links each original to its copy, and
// copies lists the placed components, parents before children, for the OnCloned pass in Clone.
GameObject* CloneTree(const GameObject* original, GameObject* parent, CloneMap& map,
                      std::vector<Component*>& copies) {
    GameObject* copy =
        GameObject::Create(original->name(), parent != nullptr ? parent->transform() : nullptr);
    map.Add(original, copy);
    copy->SetTag(original->tag());
    copy->SetLayer(original->layer());
    // The transform: its own Clone keeps a derived type (RectTransform).
    const Transform* srcT = original->transform();
    std::unique_ptr<Component> tCopy = srcT->Clone();
    // If Clone gives nothing or something other than a transform, the copy keeps the transform it
    // was created with, and srcT gets no entry in map.
    if (dynamic_cast<Transform*>(tCopy.get()) != nullptr) {
        std::unique_ptr<Transform> owned(static_cast<Transform*>(tCopy.release()));
        Transform* placed = owned.get();
        ObjectLifetime::ReplaceTransformOf(copy, std::move(owned));
        map.Add(srcT, placed);
        copies.push_back(placed);
    }
    // Set through copy->transform(), so the local pose is right whichever transform was kept.
    copy->transform()->SetLocalPosition(srcT->localPosition());
    copy->transform()->SetLocalRotation(srcT->localRotation());
    copy->transform()->SetLocalScale(srcT->localScale());
    if (!original->activeSelf()) copy->SetActive(false);
    auto components = original->GetAllComponents();
    // Starts at 1: the transform was handled above.
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* c = components[i];
        std::unique_ptr<Component> cc = c->Clone();
        if (!cc) {
            Debug::LogError("Component " + ObjectLifetime::TypeName(c) + " of " + original->name() +
                                " does not support cloning; the clone goes without it",
                            original);
            continue;
        }
        Component* placed = ObjectLifetime::AttachComponentTo(copy, std::move(cc));
        map.Add(c, placed);
        copies.push_back(placed);
    }
    for (auto& child : original->children()) CloneTree(child.get(), copy, map, copies);
    return copy;
}

}  // namespace

GameObject* ObjectLifetime::Clone(const GameObject* original, Transform* parent, bool worldPositionStays,
                                  const Vector3* position, const Quaternion* rotation) {
    if (original == nullptr) {
        Debug::LogError("Instantiate: the object to clone is null");
        return nullptr;
    }
    // Refresh calls made while this is open are queued. Being declared first it is destroyed last,
    // so queued Awake and OnEnable calls run after OnCloned, or later still when an outer batch is
    // open.
    ActivationBatch batch;
    CloneMap map;
    std::vector<Component*> copies;
    // Built as a root and attached later. If parent lay inside original, a copy placed there at
    // once would be met by the walk over the children and cloned again without end.
    GameObject* copy = CloneTree(original, nullptr, map, copies);
    copy->SetName(original->name() + "(Clone)");
    Transform* t = copy->transform();
    const Transform* src = original->transform();
    // A position must come with a rotation; both pointers are read here.
    if (position != nullptr) {
        t->SetPosition(*position);
        t->SetRotation(*rotation);
        if (parent != nullptr) t->SetParent(parent, true);
    } else if (parent == nullptr || worldPositionStays) {
        t->SetPosition(src->position());
        t->SetRotation(src->rotation());
        if (parent != nullptr) t->SetParent(parent, true);
    } else {
        // The local pose copied by CloneTree is kept and now counts relative to the new parent.
        t->SetParent(parent, false);
    }
    // Runs once the whole tree exists, so a component can map references to objects that were
    // copied after it.
    for (Component* c : copies) c->OnCloned(map);
    return copy;
}

}  // namespace Engine
