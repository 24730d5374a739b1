#pragma once
// Physics: the static face of the physics world: global gravity, the layer-collision matrix,
// ignored collider pairs, and the ray, sphere and overlap queries.
//
// Queries see the world as of now: transforms moved by game code are synced first. Each
// collider is reported once (its nearest hit). A query ignores the colliders a ray starts inside
// and, unless queriesHitBackfaces, the back faces of mesh and terrain triangles. Layer masks
// select the colliders' layers; triggers follow QueryTriggerInteraction (UseGlobal means
// queriesHitTriggers). "All" queries return hits in no particular order; NonAlloc queries fill
// the buffer with the nearest hits when there are more than it holds, and return the count.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Ray.h"
#include "engine/Math/Vector3.h"
#include "engine/Physics/PhysicsTypes.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {

class Collider;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // ---- settings ------------------------------------------------------------------------------
    /// World gravity (m/s^2), default (0, -9.81, 0); a change applies to every body at once.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesHitBackfaces();
    static void SetQueriesHitBackfaces(bool hit);
    /// Surfaces closer than this count as touching (metres, default 0.01).
    static float defaultContactOffset();
    static void SetDefaultContactOffset(float offset);
    /// Impacts slower than this do not bounce (m/s, default 2).
    static float bounceThreshold();
    static void SetBounceThreshold(float speed);
    /// False stops the automatic step per fixed update (Simulate still steps).
    static bool autoSimulation();
    static void SetAutoSimulation(bool automatic);

    // ---- collision filtering ---------------------------------------------------------------------
    /// Layers a and b (0..31) stop (or resume) colliding; existing contacts end at the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Two colliders stop (or resume) colliding with each other, until one is destroyed.
    static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
    static bool GetIgnoreCollision(Collider* collider1, Collider* collider2);

    // ---- stepping ------------------------------------------------------------------------------
    /// One physics step of step seconds with all its reports (tests, manual stepping).
    static void Simulate(float step);
    /// Moves the physics world to the transforms as game code left them.
    static void SyncTransforms();
    /// Back to the default settings, matrix and layer names (tests).
    static void ResetSettings();

    // ---- ray casts -----------------------------------------------------------------------------
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                               float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                               float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- sphere casts (a sphere swept from origin; colliders it starts in are not hit, except by
    // the All and NonAlloc forms, which report them at distance 0 with point zero) --------------
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        Vector3 origin, float radius, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                  std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                                  int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                  float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- overlaps ------------------------------------------------------------------------------
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// halfExtents: half the box's edge lengths.
    static std::vector<Collider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
        int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                  Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when any collider touches the sphere.
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- many queries at once, on one sync of the world (nothing may move in between) ---------
    /// hits[i] is Raycast's answer for origins[i] (collider null: no hit); spans of equal size.
    static void RaycastEach(std::span<const Vector3> origins, Vector3 direction, std::span<RaycastHit> hits,
                            float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// touched[i] is 1 where CheckSphere would say true for positions[i]; spans of equal size.
    static void CheckSphereEach(std::span<const Vector3> positions, float radius, std::span<uint8_t> touched,
                                int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Engine
