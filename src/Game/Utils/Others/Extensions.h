#pragma once
// Extensions: the small operations every part of the game uses on scene objects, transforms,
// lists and numbers. A namespace, so the tween and interface helpers can add to it from their own
// header. What callers rely on exactly: the order of the hierarchy searches (several take the
// first match), the wrap-around of GetValueTruncatedBetweenValues, which setters work in local
// and which in world space, and the empty or zero results of empty inputs.
//
// Objects are Engine::GameObject*; a null or destroyed object is "none". The members that format
// and parse numbers are in ExtensionsNumbers.h, included here.

#include <cxxabi.h>
#include <algorithm>

#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "Game/Utils/Others/ExtensionsScene.h"
#include "Game/Utils/Others/UtilsTypes.h"
#include "Game/Utils/Serialization/EnumNames.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Math/Bounds.h"
#include "engine/Math/Vector3.h"

namespace Game::Utils::Others::Extensions {

/// An object whose name holds this marker counts as being destroyed.
inline constexpr std::string_view BEING_DESTROYED_STRING = "(BeingDestroyed)";

// ---- numbers and comparisons ---------------------------------------------------------------

inline bool IsEven(int number) {
    return number % 2 == 0;
}
inline Utils::Sign GetSign(int number) {
    return number < 0 ? Utils::Sign::Negative : Utils::Sign::Positive;
}
inline Utils::Sign GetSign(float number) {
    return number < 0.0f ? Utils::Sign::Negative : Utils::Sign::Positive;
}
/// value wrapped into [minValue, maxValue]: 6 → 0, 7 → 1, -1 → 5 for 0..5; minValue when
/// minValue >= maxValue. Computed in single precision and truncated toward zero.
int GetValueTruncatedBetweenValues(int value, int minValue, int maxValue);
/// The same on floats, which wraps into [minValue, maxValue + 1): 6.5 → 0.5 for 0..5.
float GetValueTruncatedBetweenValues(float value, float minValue, float maxValue);
/// valueA < value < valueB, with <= on each side whose flag is set.
bool IsBetweenTwoValues(float value, float valueA, float valueB, bool aInclusive, bool bInclusive);
inline bool IsAlmostEqualToFloat(float floatA, float floatB, float floatsDifferenceThreshold) {
    return std::abs(floatA - floatB) <= std::abs(floatsDifferenceThreshold);
}
inline float GetBiggestDimensionValue(Engine::Vector3 v) {
    return std::max({v.x, v.y, v.z});
}

// ---- lists and texts ---------------------------------------------------------------------

template <class T>
void AddIfNotInList(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveIfIsInList(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
/// A uniformly random entry; T's default for an empty list.
template <class T>
T GetRandom(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}
template <class T>
bool ValueAtIndexExists(std::span<const T> list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
template <class T>
bool ValueAtIndexExists(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
/// The read-only form: also false when there is no list.
template <class T>
bool ValueAtIndexExists(const std::vector<T>* list, int index) {
    return list != nullptr && ValueAtIndexExists(*list, index);
}
template <class T>
bool HasNull(const std::vector<T>& list) {
    return std::any_of(list.begin(), list.end(), [](const T& e) { return !e; });
}
template <class T>
bool IndexIsBeyondHalfIndex(const std::vector<T>& list, int index) {
    return index > (static_cast<int>(list.size()) - 1) / 2;
}
/// One log line per entry: the text the function gives, else the entry's object name.
template <class T>
void Print(const std::vector<T>& list, std::function<std::string(const T&)> stringGetterFunction = {}) {
    for (const T& entry : list) {
        if (stringGetterFunction)
            Engine::Debug::Log(stringGetterFunction(entry));
        else
            Engine::Debug::Log(entry ? std::string(entry->name()) : std::string("Null"));
    }
}
/// The value of enumeration T that the text names exactly (case-sensitive); T's zero value when
/// it names none or T has no name table.
template <class T>
T ToEnum(std::string_view text) {
    static_assert(std::is_enum_v<T>, "ToEnum needs an enumeration");
    if constexpr (Game::Utils::Serialization::NamedEnum<T>) {
        for (const auto& [value, name] : Game::Utils::Serialization::EnumNames<T>::values)
            if (name == text) return value;
    }
    return T{};
}
inline bool IsNullOrEmpty(const std::string* text) {
    return text == nullptr || text->empty();
}
inline bool IsNullOrEmpty(std::string_view text) {
    return text.empty();
}

// ---- hierarchy searches --------------------------------------------------------------------

/// The object's direct children in sibling order (object first when includeMe); a child whose
/// own active flag is off is skipped unless includeInactive.
std::vector<Engine::GameObject*> GetChildren(Engine::GameObject* object, bool includeInactive,
                                             bool includeMe);
/// All descendants: the direct children first, then each child's own descendants in turn by the
/// same rule. A skipped inactive child takes its whole subtree with it.
std::vector<Engine::GameObject*> GetAllChildren(Engine::GameObject* object, bool includeInactive,
                                                bool includeMe);
/// The parent, its parent and so on up to the root, nearest first.
std::vector<Engine::GameObject*> GetAllDirectParents(Engine::GameObject* object, bool incluedMe);
/// a is a descendant of b at any depth, active or not (b itself counts when includeMe).
bool IsSonOf(Engine::GameObject* a, Engine::GameObject* b, bool includeMe);

template <class T>
bool HasComponent(const Engine::GameObject* object) {
    return object != nullptr && object->GetComponent<T>() != nullptr;
}
template <class T, class... A>
T* GetOrAddComponent(Engine::GameObject* object, A&&... args) {
    if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>(std::forward<A>(args)...);
}
/// For each object that has a T, in list order, its first T.
template <class T>
std::vector<T*> GetObjectsWithComponent(const std::vector<Engine::GameObject*>& objects) {
    std::vector<T*> found;
    for (Engine::GameObject* object : objects)
        if (object != nullptr)
            if (T* t = object->GetComponent<T>()) found.push_back(t);
    return found;
}
template <class T>
std::vector<T*> GetChildrenWithComponent(Engine::GameObject* object, bool includeInactive = false,
                                         bool includeMe = false) {
    return GetObjectsWithComponent<T>(GetChildren(object, includeInactive, includeMe));
}
template <class T>
std::vector<T*> GetAllChildrenWithComponent(Engine::GameObject* object, bool includeInactive,
                                            bool includeMe) {
    return GetObjectsWithComponent<T>(GetAllChildren(object, includeInactive, includeMe));
}
template <class T>
T* GetFirstChildWithComponent(Engine::GameObject* object, bool includeInactive, bool includeMe) {
    auto found = GetAllChildrenWithComponent<T>(object, includeInactive, includeMe);
    return found.empty() ? nullptr : found.front();
}
template <class T>
T* GetComponentOfTypeOnMeOrAnyChildren(Engine::GameObject* object, bool includeInactive) {
    return GetFirstChildWithComponent<T>(object, includeInactive, true);
}
template <class T>
std::vector<T*> GetAllDirectParentsWithComponent(Engine::GameObject* object, bool includeMe) {
    return GetObjectsWithComponent<T>(GetAllDirectParents(object, includeMe));
}
/// The nearest ancestor (or the object itself when includeMe) carrying a T.
template <class T>
T* GetFirstDirectParentWithComponent(Engine::GameObject* object, bool includeMe) {
    auto found = GetAllDirectParentsWithComponent<T>(object, includeMe);
    return found.empty() ? nullptr : found.front();
}

/// Readable C++ name of a type, for log lines.
std::string TypeNameOf(const std::type_info& type);

/// Among the Ts of parent's object and its active descendants (the object first, depth first),
/// the first whose object is named childName; a logged warning and nullptr when there is none.
template <class T>
T* FindComponentInChildrenByName(const Engine::Component* parent, std::string_view childName) {
    if (parent == nullptr) return nullptr;
    for (T* t : parent->GetComponentsInChildren<T>(false))
        if (t->gameObject()->name() == childName) return t;
    Engine::Debug::LogWarning("Component of type " + TypeNameOf(typeid(T)) + " with name '" +
                              std::string(childName) + "' not found under '" + parent->gameObject()->name() +
                              "'.");
    return nullptr;
}

// ---- objects being destroyed and names -----------------------------------------------------

bool IsBeingDestroyed(const Engine::GameObject* object);
bool IsNullOrBeingDestroyed(const Engine::GameObject* object);
/// The entries that exist and whose objects exist and are not being destroyed, in order.
template <class T>
std::vector<Engine::Ref<T>> GetListWithoutNullsAndValuesBeingDestroyed(
    const std::vector<Engine::Ref<T>>& components) {
    std::vector<Engine::Ref<T>> kept;
    for (const auto& ref : components) {
        T* c = ref.get();
        if (c != nullptr && !IsNullOrBeingDestroyed(c->gameObject())) kept.push_back(ref);
    }
    return kept;
}
/// Appends " (ID:<instance id>)" unless the name already holds that number.
void AddIdToName(Engine::GameObject* object);
/// Puts the object and every descendant, active or not, on the layer.
void ChangeLayerOnMeAndAllMyChildren(Engine::GameObject* object, int layer);

// ---- transform setters (each replaces one part and keeps the others) -----------------------

void SetPositionX(Engine::Transform* t, float x);
void SetPositionY(Engine::Transform* t, float y);
void SetPositionZ(Engine::Transform* t, float z);
void SetHorizontalPosition(Engine::Transform* t, float x, float z);
void SetLocalPositionX(Engine::Transform* t, float x);
void SetLocalPositionY(Engine::Transform* t, float y);
void SetLocalPositionZ(Engine::Transform* t, float z);
void SetHorizontalLocalPosition(Engine::Transform* t, float localX, float localZ);
void SetLocalScaleX(Engine::Transform* t, float x);
void SetLocalScaleY(Engine::Transform* t, float y);
void SetLocalScaleZ(Engine::Transform* t, float z);
/// World Euler angles in degrees; the other two are read from the world rotation.
void SetEulerAnglesX(Engine::Transform* t, float degrees);
void SetEulerAnglesY(Engine::Transform* t, float degrees);
void SetEulerAnglesZ(Engine::Transform* t, float degrees);
/// Local Euler angles in degrees; the other two are read from the local rotation.
void SetLocalEulerAnglesX(Engine::Transform* t, float degrees);
void SetLocalEulerAnglesY(Engine::Transform* t, float degrees);
void SetLocalEulerAnglesZ(Engine::Transform* t, float degrees);
void ResetLocalPosition(Engine::Transform* t);
void ResetLocalRotation(Engine::Transform* t);
void ResetLocalScale(Engine::Transform* t);
void ResetLocalValues(Engine::Transform* t);

// ---- directions, centres and boxes ---------------------------------------------------------

/// target - origin on the selected axes, normalised; zero at a length of 1e-5 or less.
Engine::Vector3 GetDirectionToPosition(Engine::Vector3 originPosition, Engine::Vector3 targetPosition,
                                       bool useX, bool useY, bool useZ);
Engine::Vector3 GetHorizontalDirectionToPosition(Engine::Vector3 originPosition,
                                                 Engine::Vector3 targetPosition);
Engine::Vector3 GetVerticalDirectionToPosition(Engine::Vector3 originPosition,
                                               Engine::Vector3 targetPosition);
/// The mean; zero for no list or an empty one.
Engine::Vector3 GetCenterPosition(const std::vector<Engine::Vector3>* positionsList);
inline Engine::Vector3 GetCenterPosition(const std::vector<Engine::Vector3>& positionsList) {
    return GetCenterPosition(&positionsList);
}
/// The smallest box enclosing every box (the first taken as it is); zero box for none.
Engine::Bounds GetCombinedBounds(const std::vector<Engine::Bounds>& boxes);
inline Engine::Vector3 GetCurrentLeftMostPosition(const Engine::Bounds& b) {
    return b.center - Engine::Vector3(b.extents.x, 0, 0);
}
inline Engine::Vector3 GetCurrentRightMostPosition(const Engine::Bounds& b) {
    return b.center + Engine::Vector3(b.extents.x, 0, 0);
}
inline Engine::Vector3 GetCurrentBottomMostPosition(const Engine::Bounds& b) {
    return b.center - Engine::Vector3(0, b.extents.y, 0);
}
inline Engine::Vector3 GetCurrentTopMostPosition(const Engine::Bounds& b) {
    return b.center + Engine::Vector3(0, b.extents.y, 0);
}
inline Engine::Vector3 GetCurrentBackMostPosition(const Engine::Bounds& b) {
    return b.center - Engine::Vector3(0, 0, b.extents.z);
}
inline Engine::Vector3 GetCurrentFrontMostPosition(const Engine::Bounds& b) {
    return b.center + Engine::Vector3(0, 0, b.extents.z);
}

}  // namespace Game::Utils::Others::Extensions
