#pragma once
// GameObject: a named node of a scene. It owns its components (the first is always its
// Transform) and its child objects; its scene owns it when it is a root. Active-self is the
// object's own switch; active-in-hierarchy is true when it and every ancestor are active, and
// only then do its behaviours run.
//
// Create objects with GameObject::Create; they join the active scene. Every pointer returned here
// is non-owning and valid until the object is destroyed; hold a Ref<T> across frames.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/BehaviourTicks.h"
#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"

namespace Engine {

class Scene;
namespace Detail {
struct SceneData;
}

class GameObject final : public Object {
    struct Key {};

public:
    /// A new active root object in the active scene (or under parent).
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    GameObject(Key, std::string name);
    ~GameObject() override;

    Transform* transform() const { return _transform; }
    Scene scene() const;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Runs Awake/OnEnable or OnDisable on the subtree's behaviours as their state changes.
    void SetActive(bool value);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// 0..31; other values are refused with an error.
    int layer() const { return _layer; }
    void SetLayer(int layer);

    /// Adds a component built from args. Adding a Transform subclass replaces the Transform
    /// (keeping hierarchy and pose), which is how a RectTransform is put on an object.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first component of type T that pred accepts, or null (no list made: for per-frame use).
    template <class T, class Pred>
    T* FindComponent(Pred&& pred) const;
    /// Depth first over this object and its descendants; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// Every component in order, the Transform first.
    std::vector<Component*> GetAllComponents() const;
    int componentCount() const { return static_cast<int>(_components.size()); }
    /// The component at index (0: the Transform), without building a list.
    Component* GetComponentAtIndex(int index) const { return _components[static_cast<size_t>(index)].get(); }

    /// First active object of this name in the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    /// Calls fn on this object and every descendant, depth first, parents first.
    template <class Fn>
    void ForEachInHierarchy(Fn&& fn, bool includeInactive = true) const;
    /// Calls fn on every object of every loaded scene (DontDestroyOnLoad included).
    static void ForEachLoaded(const std::function<void(GameObject*)>& fn, bool includeInactive);
    /// The first object, in ForEachLoaded's order, that match accepts; the walk stops there.
    static GameObject* FindFirstLoaded(const std::function<bool(GameObject*)>& match, bool includeInactive);

    // Engine-internal (hierarchy and ownership).
    GameObject* parentObject() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    Detail::SceneData* sceneData() const { return _scene; }

private:
    friend class Transform;
    friend class Object;
    friend struct ObjectLifetime;

    Component* AttachComponent(std::unique_ptr<Component> component);
    Component* ReplaceTransform(std::unique_ptr<Transform> transform);

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;  // sibling order
    GameObject* _parent = nullptr;
    Detail::SceneData* _scene = nullptr;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
};

// ---- templates ------------------------------------------------------------------------------

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        if constexpr (std::is_base_of_v<Behaviour, T>)
            Detail::SetTickMask(raw, Detail::TickTraits::MaskFor<T>());
        AttachComponent(std::move(component));
    }
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class Pred>
T* GameObject::FindComponent(Pred&& pred) const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && pred(static_cast<const T*>(t))) return t;
    return nullptr;
}

template <class Fn>
void GameObject::ForEachInHierarchy(Fn&& fn, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    fn(const_cast<GameObject*>(this));
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->ForEachInHierarchy(fn, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInHierarchy(
        [&out](GameObject* go) {
            for (const auto& c : go->_components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->_parent) {
        if (!includeInactive && !go->_activeInHierarchy) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    FindFirstLoaded(
        [&found](GameObject* go) {
            found = go->GetComponent<T>();
            return found != nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachLoaded(
        [&out](GameObject* go) {
            for (const auto& c : go->_components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    return _gameObject->TryGetComponent<T>(out);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Object::Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate<T> clones a component's object");
    if (original == nullptr) return nullptr;
    const GameObject* source = original->gameObject();
    // Index of the component among those of its type, to find the same one in the clone.
    auto same = source->GetComponents<T>();
    size_t index = 0;
    while (index < same.size() && same[index] != original) ++index;
    GameObject* copy = Instantiate(source, parent, worldPositionStays);
    if (copy == nullptr) return nullptr;
    auto copies = copy->GetComponents<T>();
    return index < copies.size() ? copies[index] : nullptr;
}

}  // namespace Engine
