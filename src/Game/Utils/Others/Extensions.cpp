/*
 * Flattens parts of the scene tree into lists of raw object pointers, changes single parts of
 * transforms and does small sums on numbers, vectors and boxes. Child searches all go through
 * GetChildren, which alone applies the inactive filter; GetAllChildren repeats it down the tree
 * and the layer change builds on that. The object functions take null as an empty or false case,
 * while the transform functions dereference their argument at once and so need a real one. No
 * state is kept between calls: the effects are on the objects and transforms passed in.
 */
#include "Game/Utils/Others/Extensions.h"

#include <cmath>

#include "engine/Core/Transform.h"

namespace Game::Utils::Others::Extensions {

namespace {

// Adds one whole level of siblings before it goes deeper, so the order is neither breadth first
// nor depth first. With children A and B, where A holds A1 and A2, A1 holds A1a and B holds B1,
// out gets A, B, A1, A2, A1a, B1. Searches that take the first match depend on this order.
void CollectAllChildren(Engine::GameObject* object, bool includeInactive,
                        std::vector<Engine::GameObject*>& out) {
    // The level is a list of its own, so the growth of out during the recursion cannot disturb the
    // loop over it.
    std::vector<Engine::GameObject*> children = GetChildren(object, includeInactive, false);
    out.insert(out.end(), children.begin(), children.end());
    for (Engine::GameObject* child : children) CollectAllChildren(child, includeInactive, out);
}

}  // namespace

int GetValueTruncatedBetweenValues(int value, int minValue, int maxValue) {
    // The casts choose the float overload; with plain ints this call would resolve to itself and
    // never end.
    return static_cast<int>(GetValueTruncatedBetweenValues(
        static_cast<float>(value), static_cast<float>(minValue), static_cast<float>(maxValue)));
}

float GetValueTruncatedBetweenValues(float value, float minValue, float maxValue) {
    // Besides answering an empty range, this keeps the span positive, so fmod never divides by
    // zero.
    if (minValue >= maxValue) return minValue;
    // The extra 1 makes maxValue a result of its own instead of the same point as minValue: 0..5
    // has six values, so 5 stays 5 and 6 becomes 0.
    float span = maxValue - minValue + 1.0f;
    float r = std::fmod(value - minValue, span);  // the sign of the dividend
    // Values below minValue leave a negative remainder. For -1 in 0..5, fmod gives -1, and adding
    // the span of 6 gives 5.
    if (r < 0.0f) r += span;
    return r + minValue;
}

// The bounds are not sorted: with valueA above valueB no value passes.
bool IsBetweenTwoValues(float value, float valueA, float valueB, bool aInclusive, bool bInclusive) {
    bool aboveA = aInclusive ? valueA <= value : valueA < value;
    bool belowB = bInclusive ? value <= valueB : value < valueB;
    return aboveA && belowB;
}

std::vector<Engine::GameObject*> GetChildren(Engine::GameObject* object, bool includeInactive,
                                             bool includeMe) {
    std::vector<Engine::GameObject*> list;
    if (object == nullptr) return list;
    // The object itself is added whatever its active flag; the filter below applies to children
    // only.
    if (includeMe) list.push_back(object);
    for (const auto& child : object->children())
        if (includeInactive || child->activeSelf()) list.push_back(child.get());
    return list;
}

std::vector<Engine::GameObject*> GetAllChildren(Engine::GameObject* object, bool includeInactive,
                                                bool includeMe) {
    std::vector<Engine::GameObject*> list;
    if (object == nullptr) return list;
    if (includeMe) list.push_back(object);
    // The list already holds the object when includeMe is set, so the descendants follow it.
    CollectAllChildren(object, includeInactive, list);
    return list;
}

std::vector<Engine::GameObject*> GetAllDirectParents(Engine::GameObject* object, bool incluedMe) {
    std::vector<Engine::GameObject*> list;
    if (object == nullptr) return list;
    if (incluedMe) list.push_back(object);
    for (Engine::GameObject* p = object->parentObject(); p != nullptr; p = p->parentObject())
        list.push_back(p);
    return list;
}

// Climbs from a towards the root instead of searching below b, so the cost is the depth of a and
// inactive objects need no special case.
bool IsSonOf(Engine::GameObject* a, Engine::GameObject* b, bool includeMe) {
    if (a == nullptr || b == nullptr) return false;
    if (a == b) return includeMe;
    for (Engine::GameObject* p = a->parentObject(); p != nullptr; p = p->parentObject())
        if (p == b) return true;
    return false;
}

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The text is copied into name before the buffer is freed. If demangling fails, the raw type
    // name serves instead.
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
    // null.
    std::free(demangled);
    return name;
}

bool IsBeingDestroyed(const Engine::GameObject* object) {
    return object != nullptr && object->name().find(BEING_DESTROYED_STRING) != std::string::npos;
}

bool IsNullOrBeingDestroyed(const Engine::GameObject* object) {
    // The null test must come first because IsDestroying is called on the object. An object counts
    // when either the engine reports it or its name carries the marker.
    return object == nullptr || object->IsDestroying() || IsBeingDestroyed(object);
}

void AddIdToName(Engine::GameObject* object) {
    if (object == nullptr) return;
    std::string id = std::to_string(object->GetInstanceID());
    // Makes repeated calls harmless: "Crate" with id 42 becomes "Crate (ID:42)", and the next call
    // finds 42 and leaves the name alone.
    if (object->name().find(id) != std::string::npos) return;
    object->SetName(object->name() + " (ID:" + id + ")");
}

void ChangeLayerOnMeAndAllMyChildren(Engine::GameObject* object, int layer) {
    // A null object gives an empty list, so nothing is done for it.
    for (Engine::GameObject* go : GetAllChildren(object, true, true)) go->SetLayer(layer);
}

// Transform setters.

void SetPositionX(Engine::Transform* t, float x) {
    // This is a copy, so changing it does not move the object until it is written back. The other
    // single-axis setters follow the same read, change, write pattern.
    auto p = t->position();
    p.x = x;
    t->SetPosition(p);
}
void SetPositionY(Engine::Transform* t, float y) {
    auto p = t->position();
    p.y = y;
    t->SetPosition(p);
}
void SetPositionZ(Engine::Transform* t, float z) {
    auto p = t->position();
    p.z = z;
    t->SetPosition(p);
}
void SetHorizontalPosition(Engine::Transform* t, float x, float z) {
    // Two separate writes: the second call reads the position the first one stored, so the new x
    // survives and y is untouched.
    SetPositionX(t, x);
    SetPositionZ(t, z);
}
void SetLocalPositionX(Engine::Transform* t, float x) {
    auto p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
void SetLocalPositionY(Engine::Transform* t, float y) {
    auto p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}
void SetLocalPositionZ(Engine::Transform* t, float z) {
    auto p = t->localPosition();
    p.z = z;
    t->SetLocalPosition(p);
}
void SetHorizontalLocalPosition(Engine::Transform* t, float localX, float localZ) {
    SetLocalPositionX(t, localX);
    SetLocalPositionZ(t, localZ);
}
void SetLocalScaleX(Engine::Transform* t, float x) {
    auto s = t->localScale();
    s.x = x;
    t->SetLocalScale(s);
}
void SetLocalScaleY(Engine::Transform* t, float y) {
    auto s = t->localScale();
    s.y = y;
    t->SetLocalScale(s);
}
void SetLocalScaleZ(Engine::Transform* t, float z) {
    auto s = t->localScale();
    s.z = z;
    t->SetLocalScale(s);
}
void SetEulerAnglesX(Engine::Transform* t, float degrees) {
    auto e = t->eulerAngles();
    e.x = degrees;
    t->SetEulerAngles(e);
}
void SetEulerAnglesY(Engine::Transform* t, float degrees) {
    auto e = t->eulerAngles();
    e.y = degrees;
    t->SetEulerAngles(e);
}
void SetEulerAnglesZ(Engine::Transform* t, float degrees) {
    auto e = t->eulerAngles();
    e.z = degrees;
    t->SetEulerAngles(e);
}
void SetLocalEulerAnglesX(Engine::Transform* t, float degrees) {
    auto e = t->localEulerAngles();
    e.x = degrees;
    t->SetLocalEulerAngles(e);
}
void SetLocalEulerAnglesY(Engine::Transform* t, float degrees) {
    auto e = t->localEulerAngles();
    e.y = degrees;
    t->SetLocalEulerAngles(e);
}
void SetLocalEulerAnglesZ(Engine::Transform* t, float degrees) {
    auto e = t->localEulerAngles();
    e.z = degrees;
    t->SetLocalEulerAngles(e);
}
void ResetLocalPosition(Engine::Transform* t) {
    t->SetLocalPosition(Engine::Vector3::zero());
}
void ResetLocalRotation(Engine::Transform* t) {
    t->SetLocalRotation(Engine::Quaternion::identity());
}
void ResetLocalScale(Engine::Transform* t) {
    t->SetLocalScale(Engine::Vector3::one());
}
// Puts the object exactly on its parent's origin, with the parent's orientation and scale.
void ResetLocalValues(Engine::Transform* t) {
    ResetLocalPosition(t);
    ResetLocalRotation(t);
    ResetLocalScale(t);
}

// Directions, centres and boxes.

Engine::Vector3 GetDirectionToPosition(Engine::Vector3 originPosition, Engine::Vector3 targetPosition,
                                       bool useX, bool useY, bool useZ) {
    Engine::Vector3 d = targetPosition - originPosition;
    // Unwanted axes are cleared before the length is taken, so the rest still comes out at length
    // 1. A difference of (3, 5, 4) without y becomes (3, 0, 4), length 5, and gives (0.6, 0, 0.8).
    if (!useX) d.x = 0.0f;
    if (!useY) d.y = 0.0f;
    if (!useZ) d.z = 0.0f;
    float length = d.magnitude();
    // The threshold avoids dividing by zero or by a length too small to give a meaningful
    // direction.
    return length <= 1e-5f ? Engine::Vector3::zero() : d / length;
}

Engine::Vector3 GetHorizontalDirectionToPosition(Engine::Vector3 originPosition,
                                                 Engine::Vector3 targetPosition) {
    return GetDirectionToPosition(originPosition, targetPosition, true, false, true);
}

Engine::Vector3 GetVerticalDirectionToPosition(Engine::Vector3 originPosition,
                                               Engine::Vector3 targetPosition) {
    // With only y left, the result is straight up, straight down or zero.
    return GetDirectionToPosition(originPosition, targetPosition, false, true, false);
}

Engine::Vector3 GetCenterPosition(const std::vector<Engine::Vector3>* positionsList) {
    // The empty test also protects the division by the size below.
    if (positionsList == nullptr || positionsList->empty()) return Engine::Vector3::zero();
    Engine::Vector3 sum = Engine::Vector3::zero();
    for (const auto& p : *positionsList) sum = sum + p;
    return sum / static_cast<float>(positionsList->size());
}

Engine::Bounds GetCombinedBounds(const std::vector<Engine::Bounds>& boxes) {
    if (boxes.empty()) return Engine::Bounds(Engine::Vector3::zero(), Engine::Vector3::zero());
    // Starting from the first box matters: a zero box as the start would pull the world origin
    // into the result.
    Engine::Bounds combined = boxes.front();
    for (size_t i = 1; i < boxes.size(); ++i) combined.Encapsulate(boxes[i]);
    return combined;
}

}  // namespace Game::Utils::Others::Extensions
