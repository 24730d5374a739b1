/*
 * Builds scene nodes, attaches and swaps their components, and searches the loaded scenes. The
 * Transform sits at index 0 of the component list and _transform points to that same object; the
 * constructor sets this up and ReplaceTransform keeps it. Changes of activity are stored here
 * first and then passed to ObjectLifetime, which works out their effects. The searches all go
 * through FindFirstLoaded, a depth-first walk that ends at the first match.
 */
#include "engine/Core/GameObject.h"

#include "engine/Core/Debug.h"
#include "engine/Core/ObjectLifetime.h"
#include "engine/Core/Scene.h"

namespace Engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return ObjectLifetime::CreateObject(std::move(name), parent != nullptr ? parent->gameObject() : nullptr);
}

GameObject::GameObject(Key, std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

// Popping from the back destroys components in reverse order of attachment, so each one goes while
// those attached before it still exist.
GameObject::~GameObject() {
    // Children first, then components (the Transform last).
    _children.clear();
    while (_components.size() > 1) _components.pop_back();
    _components.clear();
}

Scene GameObject::scene() const {
    return Scene(_scene != nullptr ? _scene->handle : 0);
}

void GameObject::SetActive(bool value) {
    // Compares the object's own switch, not its state in the hierarchy, so a change made under an
    // inactive parent is still recorded.
    if (_activeSelf == value) return;
    _activeSelf = value;
    ObjectLifetime::RefreshActive(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A layer must be between 0 and 31; " + std::to_string(layer) + " refused", this);
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    // The pose is unchanged, but a new version lets code that compares Transform versions notice
    // the new layer.
    if (_transform != nullptr) _transform->BumpChangeVersion();
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(_components.size());
    for (const auto& c : _components) out.push_back(c.get());
    return out;
}

// The owner is set and the component listed before Refresh, so that callbacks it may run can
// already reach the object and its other components. AddComponent has set the tick mask by then.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) ObjectLifetime::Refresh(b);
    return raw;
}

// Only the pose and the Transform's own bookkeeping are copied: parent and children are held by
// the GameObject, so the hierarchy carries over untouched.
Component* GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* old = _transform;
    Transform* t = transform.get();
    t->_gameObject = this;
    t->_localPosition = old->_localPosition;
    t->_localRotation = old->_localRotation;
    t->_localScale = old->_localScale;
    t->_changeVersion = old->_changeVersion + 1;  // whoever watched the old one looks again
    t->_mirrors = old->_mirrors;
    t->ListMirror();
    // Keeps the old Transform alive until slot 0 and _transform both name the new one; its
    // destructor then runs with the object already consistent.
    std::unique_ptr<Component> previous = std::move(_components[0]);
    _components[0] = std::move(transform);
    _transform = t;
    previous.reset();
    t->Invalidate();
    return t;
}

GameObject* GameObject::Find(std::string_view name) {
    return FindFirstLoaded([&](GameObject* go) { return go->name() == name; }, false);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirstLoaded([&](GameObject* go) { return go->_tag == tag; }, false);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLoaded(
        [&](GameObject* go) {
            if (go->_tag == tag) out.push_back(go);
        },
        false);
    return out;
}

namespace {

// Tests an object before its children. An inactive object cuts off its whole subtree, which loses
// no match, since nothing below it can be active in the hierarchy.
GameObject* FirstInHierarchy(GameObject* go, const std::function<bool(GameObject*)>& match,
                             bool includeInactive) {
    if (!includeInactive && !go->activeInHierarchy()) return nullptr;
    if (match(go)) return go;
    const auto& children = go->children();
    // Indexing and rereading size() lets match add children during the walk, which would
    // invalidate the iterators of a range-for.
    for (size_t i = 0; i < children.size(); ++i)
        if (GameObject* found = FirstInHierarchy(children[i].get(), match, includeInactive)) return found;
    return nullptr;
}

}  // namespace

GameObject* GameObject::FindFirstLoaded(const std::function<bool(GameObject*)>& match, bool includeInactive) {
    for (Detail::SceneData* scene : Detail::AllScenes())
        for (size_t i = 0; i < scene->roots.size(); ++i)
            if (GameObject* found = FirstInHierarchy(scene->roots[i].get(), match, includeInactive))
                return found;
    return nullptr;
}

// The wrapper never reports a match, so the search runs to the end and fn sees each object in
// search order.
void GameObject::ForEachLoaded(const std::function<void(GameObject*)>& fn, bool includeInactive) {
    FindFirstLoaded(
        [&fn](GameObject* go) {
            fn(go);
            return false;
        },
        includeInactive);
}

}  // namespace Engine
