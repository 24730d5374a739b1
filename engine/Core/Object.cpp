/*
 * Gives every engine object its identity and forwards its lifetime requests. Construction takes an
 * instance id and a table slot with its current generation; destruction moves the generation on,
 * so handles holding the old pair stop matching. Destroying, scene moves and cloning are passed to
 * ObjectLifetime, and template builds to Templates. The id counter and the slot table have no
 * lock, so objects must be made and destroyed on one thread.
 */
#include "engine/Core/Object.h"

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Debug.h"
#include "engine/Core/ObjectLifetime.h"
#include "engine/Core/Templates.h"

namespace Engine {

namespace {
int g_nextInstanceId = 1;
}

namespace Detail {

void ObjectTable::Acquire(uint32_t& slot, uint32_t& generation) {
    if (!_free.empty()) {
        // The slot freed last is reused first. Its generation was already raised by Release, so
        // handles to the former owner stay dead.
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_generations.size());
        _generations.push_back(1);
        // Every slot may come back at once: room for them now, so a destroy never allocates.
        if (_free.capacity() < _generations.capacity()) _free.reserve(_generations.capacity());
    }
    generation = _generations[slot];
}

void ObjectTable::Release(uint32_t slot) {
    uint32_t& g = _generations[slot];
    // Generation 5 becomes 6; the largest 32-bit value would wrap to 0 and becomes 1 instead.
    g = g + 1 == 0 ? 1 : g + 1;  // 0 is the null generation
    _free.push_back(slot);
}

}  // namespace Detail

Object::Object(std::string name) : _name(std::move(name)), _instanceId(g_nextInstanceId++) {
    Detail::ObjectTable::Acquire(_slot, _generation);
}

// Destroy state and cancellation state are not copied: a copy of a dying object starts alive.
Object::Object(const Object& other) : _name(other._name), _instanceId(g_nextInstanceId++) {
    Detail::ObjectTable::Acquire(_slot, _generation);
}

Object::~Object() {
    // Released before Cancel, so a callback run from here finds its Ref to this object null rather
    // than half destroyed.
    Detail::ObjectTable::Release(_slot);
    if (_destroyCancel) _destroyCancel->Cancel();
}

const std::shared_ptr<Detail::CancelState>& Object::DestroyCancelState() const {
    if (!_destroyCancel) _destroyCancel = std::make_shared<Detail::CancelState>();
    return _destroyCancel;
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (obj == nullptr) return;
    ObjectLifetime::QueueDestroy(obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj == nullptr) return;
    ObjectLifetime::DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (obj == nullptr) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (go == nullptr || go->IsDestroying()) return;
    if (go->parentObject() != nullptr) {
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root objects; applied to the root of " + go->name(), go);
        while (go->parentObject() != nullptr) go = go->parentObject();
    }
    // MoveToScene ignores anything but a root, which is why the loop above climbs first.
    ObjectLifetime::MoveToScene(go, Detail::DontDestroyOnLoadScene());
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return ObjectLifetime::Clone(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    // The pose is in world space, also under a parent. The pointers refer to this call's
    // parameters and are valid only until it returns.
    return ObjectLifetime::Clone(original, parent, true, &position, &rotation);
}

GameObject* Object::Instantiate(const Template& original, Transform* parent, bool worldPositionStays) {
    return Templates::Instantiate(original.name(), parent, worldPositionStays);
}

GameObject* Object::Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return Templates::Instantiate(original.name(), position, rotation, parent);
}

std::string ObjectNameForLog(const Object* object) {
    return object != nullptr ? object->name() : std::string();
}

}  // namespace Engine
