#pragma once
// The report a behaviour receives in OnCollisionEnter/Stay/Exit: the other collider, its body and
// object, the contact points of the step, and the speed of the impact. Seen from the receiving
// side: normals point from the other collider towards this one. Valid only during the callback.

#include <span>

#include "engine/Math/Vector3.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    /// World-space point midway between the two surfaces.
    Vector3 point;
    /// Unit normal from the other collider towards this one.
    Vector3 normal;
    /// Distance between the surfaces, negative when they overlap (metres).
    float separation = 0.0f;
    /// Impulse the solver applied to this collider at the point in the step (newton-seconds).
    Vector3 impulse;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's attached body, or null.
    Rigidbody* rigidbody = nullptr;
    /// The other body's object, or the other collider's when it has no body.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// The other body's velocity minus this one's, taken before the step resolved the contact
    /// (metres per second); zero in exit reports.
    Vector3 relativeVelocity;
    /// Total impulse that pushed this collider away from the other in the step.
    Vector3 impulse;
    /// Empty in exit reports.
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The contact at index (0 <= index < contactCount()).
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace Engine
