#include "Game/Automation/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Markers/WaterTriggerMarker.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Automation {

using Engine::Mathf;
using Engine::Vector3;

float AutoPilot::TargetPitch(const FlightReading& r) {
    // Above the cruise speed the surplus goes into height, below it height goes into speed; the
    // lower of the clearances below and ahead pulls the nose up as the ground comes near.
    const float clearance = std::min(r.heightAboveGround, r.heightAboveGroundAhead);
    const float target =
        PitchPerSpeed * (r.speed - CruiseSpeed) + PitchPerMetre * (CruiseClearance - clearance);
    return std::clamp(target, DivePitch, ClimbPitch);
}

Engine::Vector2 AutoPilot::Stick(const FlightReading& r) {
    const float error = r.pitchDegrees - TargetPitch(r);
    if (!(std::abs(error) >= PitchTolerance)) return Engine::Vector2::zero();
    // Past the stick's dead zone at once, then more the further off the nose is.
    const float y = StickDeadZone + std::abs(error) * StickPerDegree;
    return {0.0f, std::copysign(std::min(y, MaxStick), error)};
}

std::optional<float> AutoPilot::GroundHeight(Vector3 at) {
    const Vector3 origin{at.x, at.y + ProbeHeight, at.z};
    const int n = Engine::Physics::RaycastNonAlloc(origin, Vector3::down(), _hits, Mathf::Infinity,
                                                   Engine::Physics::AllLayers,
                                                   Engine::QueryTriggerInteraction::Collide);
    std::optional<float> top;
    for (int i = 0; i < n; ++i) {
        const Engine::RaycastHit& hit = _hits[static_cast<size_t>(i)];
        const Engine::Collider* collider = hit.collider;
        if (collider == nullptr) continue;
        // Water ends a flight like ground; pickups, rings and volumes do not.
        if (collider->isTrigger() && collider->GetComponent<Markers::WaterTriggerMarker>() == nullptr)
            continue;
        if (collider->GetComponentInParent<Markers::PlanePartColliderMarker>(true) != nullptr) continue;
        if (!top || hit.point.y > *top) top = hit.point.y;
    }
    return top;
}

std::optional<Vector3> AutoPilot::ObstacleAhead(Vector3 position, Vector3 velocity) {
    const Vector3 flat{velocity.x, 0.0f, velocity.z};
    const float distance = flat.magnitude() * LookAheadSeconds;
    if (distance < 1.0f) return std::nullopt;
    const int n = Engine::Physics::SphereCastNonAlloc(position, ObstacleRadius, flat.normalized(), _hits,
                                                      distance, Engine::Physics::AllLayers,
                                                      Engine::QueryTriggerInteraction::Ignore);
    const Engine::RaycastHit* nearest = nullptr;
    for (int i = 0; i < n; ++i) {
        const Engine::RaycastHit& hit = _hits[static_cast<size_t>(i)];
        // Distance 0: a collider the sphere starts in (the plane's own).
        if (hit.collider == nullptr || hit.distance <= 0.0f) continue;
        if (hit.collider->GetComponentInParent<Markers::PlanePartColliderMarker>(true) != nullptr) continue;
        if (nearest == nullptr || hit.distance < nearest->distance) nearest = &hit;
    }
    if (nearest == nullptr) return std::nullopt;
    return nearest->point;
}

std::optional<FlightReading> AutoPilot::Read(const Engine::Rigidbody& body) {
    const Vector3 position = body.position();
    const Vector3 velocity = body.velocity();
    const std::optional<float> below = GroundHeight(position);
    if (!below) return std::nullopt;
    FlightReading r;
    r.heightAboveGround = position.y - *below;
    const Vector3 ahead = position + Vector3(velocity.x, 0.0f, velocity.z) * LookAheadSeconds;
    r.heightAboveGroundAhead = position.y - GroundHeight(ahead).value_or(*below);
    // A tree or a rock on the way is a hill as high as its top.
    if (const std::optional<Vector3> obstacle = ObstacleAhead(position, velocity))
        if (const std::optional<float> top = GroundHeight(*obstacle))
            r.heightAboveGroundAhead = std::min(r.heightAboveGroundAhead, position.y - *top);
    const Vector3 forward = body.transform()->forward();
    r.pitchDegrees = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    r.speed = velocity.magnitude();
    return r;
}

}  // namespace Game::Automation
