#pragma once
// Component: a part of a game object. The game object owns it; gameObject() is a non-owning
// back-pointer valid for the component's whole life. Components are cloned through Clone(),
// which a type must override to be copied by Instantiate; those that do not are skipped with an
// error. A clone is made by the copy constructor, so a component's fields copy like values.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

namespace Engine {

class Behaviour;
class GameObject;
class Transform;

/// Maps the objects of a cloned hierarchy to their copies, for OnCloned to remap references.
class CloneMap {
public:
    /// The copy of original when it belongs to the cloned hierarchy, else original itself.
    template <class T>
    T* Map(T* original) const {
        auto it = _map.find(static_cast<const Object*>(original));
        return it != _map.end() ? static_cast<T*>(it->second) : original;
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* p = ref.get()) ref = Map(p);
    }
    void Add(const Object* original, Object* copy) { _map[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> _map;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// This component as a Behaviour, or null: cheaper than a dynamic_cast on paths that run for
    /// every component of an object many times a step (contact messages).
    virtual Behaviour* AsBehaviour() { return nullptr; }

    /// A copy of this component for Instantiate, or nullptr when the type cannot be cloned.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// Called on the copy after the whole hierarchy was cloned, to point references into it.
    virtual void OnCloned(const CloneMap& map) { (void)map; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}

private:
    friend class GameObject;
    friend struct ObjectLifetime;
    GameObject* _gameObject = nullptr;
};

/// Gives T a Clone() through its copy constructor: class Spinner : public Clonable<Spinner> {...}.
template <class Self, class Base>
class Clonable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace Engine
