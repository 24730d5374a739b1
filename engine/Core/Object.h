#pragma once
// Base of everything the engine can destroy: game objects and their components. An object has a
// name, a process-unique instance id and a slot in the object table whose generation changes when
// the object is really destroyed, which is what lets a Ref<T> read as null afterwards.
//
// Destroy is deferred to the end of the frame (OnDisable, then OnDestroy, then the memory goes);
// DestroyImmediate does the same at once. Instantiate deep-clones an object or builds a template.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class GameObject;
class Transform;
class Template;

namespace Detail {
struct CancelState;

/// Generations of the object table's slots; a slot's generation changes when its object dies.
class ObjectTable {
public:
    static bool IsAlive(uint32_t slot, uint32_t generation) {
        return generation != 0 && slot < Generations().size() && Generations()[slot] == generation;
    }
    static void Acquire(uint32_t& slot, uint32_t& generation);
    static void Release(uint32_t slot);

private:
    static std::vector<uint32_t>& Generations() { return _generations; }
    static inline std::vector<uint32_t> _generations;
    static inline std::vector<uint32_t> _free;
};
}  // namespace Detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    /// Components share their game object's name.
    virtual const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    /// Unique for the whole run; never reused.
    int GetInstanceID() const { return _instanceId; }
    /// True from the Destroy call (or the destruction of an owner) until the object is gone.
    bool IsDestroying() const { return _destroyState != DestroyState::Alive; }

    /// Destroys obj at the end of the frame (after delaySeconds of scaled time). A game object
    /// takes its children and components with it. Destroying a Transform is refused.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    /// Destroys at once. Never call it on an object whose callback is running.
    static void DestroyImmediate(Object* obj);
    /// Keeps the root of obj's game object alive across single-mode scene loads.
    static void DontDestroyOnLoad(Object* obj);

    /// Deep clone of original's hierarchy (components through their Clone hook) under parent.
    /// worldPositionStays false keeps the original's local pose relative to the new parent.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    /// Clones the component's game object and returns the matching component of the clone.
    template <class T>
    static T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);
    /// Builds a registered template under parent (see Templates).
    static GameObject* Instantiate(const Template& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);

    /// Shared cancellation state, cancelled when this object is destroyed (created on demand).
    const std::shared_ptr<Detail::CancelState>& DestroyCancelState() const;

    // Handle data for Ref<T> and the event owners.
    uint32_t refSlot() const { return _slot; }
    uint32_t refGeneration() const { return _generation; }

protected:
    explicit Object(std::string name = {});
    /// A copy is a new object: new id and slot, same name.
    Object(const Object& other);

private:
    friend class GameObject;
    friend class Component;
    friend struct ObjectLifetime;
    enum class DestroyState : uint8_t { Alive, Pending, Destroying };

    std::string _name;
    int _instanceId = 0;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    DestroyState _destroyState = DestroyState::Alive;
    /// Cancelled when the object is destroyed; created on first request.
    mutable std::shared_ptr<Detail::CancelState> _destroyCancel;
};

/// Name used by the log for an entry tied to an object.
std::string ObjectNameForLog(const Object* object);

}  // namespace Engine
