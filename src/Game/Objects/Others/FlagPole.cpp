/*
 * Works out the geometry of a flight's end: distance flown, the plane's front and the ground under
 * it. The three functions keep no state and depend only on their arguments and the physics world.
 * PlaneForwardmostPoint supplies the kind of point that GroundBelow takes.
 */
#include "Game/Objects/Others/FlagPole.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Objects::Others {

using Engine::Vector3;

int FlagPole::FlightDistance(Vector3 labelPosition, Vector3 slingshotPolesPosition) {
    float dx = labelPosition.x - slingshotPolesPosition.x;
    float dz = labelPosition.z - slingshotPolesPosition.z;
    float d = std::sqrt(dx * dx + dz * dz);
    if (!std::isfinite(d)) return 0;
    // Converting a float beyond the int range is undefined in C++, so large distances are clamped
    // first. Smaller ones lose their fraction: offsets of 3 and 4 give 5, and 120.9 gives 120.
    if (d >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

Vector3 FlagPole::PlaneForwardmostPoint(Features::PlaneFlight::PlaneVehicle& plane) {
    auto* model = plane.GetPlaneModel();
    Engine::Rigidbody* body = model != nullptr ? model->Rigidbody() : nullptr;
    Vector3 origin = body != nullptr ? body->position() : plane.transform()->position();
    bool any = false;
    Engine::Bounds bounds;
    for (Engine::Collider* collider : plane.GetMainRigidbodyCollidersList()) {
        Engine::Bounds b = collider->bounds();
        // A box without size marks no real extent and would only stretch the union towards its
        // position. The first real box seeds the union for the same reason.
        if (b.size() == Vector3::zero()) continue;
        if (!any) {
            bounds = b;
            any = true;
        } else {
            bounds.Encapsulate(b);
        }
    }
    if (!any) return origin;
    // With the body at z 97 and the box reaching z 104, the target at z 147 is clamped to 104,
    // while x and y stay the body's as long as they lie inside the box.
    return bounds.ClosestPoint(origin + Vector3(0.0f, 0.0f, 50.0f));
}

std::optional<Vector3> FlagPole::GroundBelow(Vector3 q) {
    const Vector3 origin = q + Vector3(0.0f, 50.0f, 5.0f);
    std::vector<Engine::RaycastHit> hits = Engine::Physics::RaycastAll(
        origin, Vector3::down(), Engine::Mathf::Infinity, Engine::Physics::DefaultRaycastLayers,
        Engine::QueryTriggerInteraction::Ignore);
    const Engine::RaycastHit* best = nullptr;
    for (const auto& hit : hits) {
        if (hit.collider == nullptr) continue;
        if (hit.collider->GetComponentInParent<Markers::PlanePartColliderMarker>(true) != nullptr) continue;
        // The hits are compared by height rather than taken in list order. From a start at y 52,
        // surfaces at 10 and 0 are 42 and 52 away, so the upper one wins.
        if (best == nullptr || std::abs(origin.y - hit.point.y) < std::abs(origin.y - best->point.y))
            best = &hit;
    }
    if (best == nullptr) return std::nullopt;
    return best->point;
}

}  // namespace Game::Objects::Others
