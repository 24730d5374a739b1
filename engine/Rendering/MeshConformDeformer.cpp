/*
 * Bends a mesh onto the ground by moving its vertices in world space. Conform takes the vertices
 * saved at the first bend, casts one ray per vertical column through GroundBelow, shifts or
 * stretches that column and writes the result back to the mesh. Start, re-enabling and the
 * per-frame coroutine all lead to Conform. Since it works from the saved vertices, repeated bends
 * do not add up.
 */
#include "engine/Rendering/MeshConformDeformer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Rendering/MeshFilter.h"

namespace Engine {

// Copies the settings and nothing else: the saved vertices, the started flag, the count, the
// always-changing flag and the coroutine begin at their defaults.
MeshConformDeformer::MeshConformDeformer(const MeshConformDeformer& other)
    : Clonable<MeshConformDeformer, Behaviour>(other),
      raycastMask(other.raycastMask),
      target(other.target),
      rayStartHeight(other.rayStartHeight),
      groundOffset(other.groundOffset),
      keepTop(other.keepTop),
      groundFloor(other.groundFloor) {}

void MeshConformDeformer::Start() {
    _started = true;
    Conform();
}

void MeshConformDeformer::OnEnable() {
    // The first bend waits for Start, when the colliders of the same build are in the world.
    if (_started) Conform();
    if (_alwaysChanging) _routine = StartCoroutine(AlwaysChangingRoutine());
}

void MeshConformDeformer::SetAlwaysChanging(bool on) {
    if (on == _alwaysChanging) return;
    // Set before the coroutine starts, because its loop tests this flag first. On an inactive
    // object the flag just waits for OnEnable.
    _alwaysChanging = on;
    if (on && isActiveAndEnabled()) _routine = StartCoroutine(AlwaysChangingRoutine());
    if (!on && _routine) {
        StopCoroutine(_routine);
        _routine = {};
    }
}

Routine MeshConformDeformer::AlwaysChangingRoutine() {
    while (_alwaysChanging) {
        Conform();
        co_await NextFrame{};
    }
}

bool MeshConformDeformer::GroundBelow(Vector3 origin, float& groundY) {
    RaycastHit hits[16];
    int n = Physics::RaycastNonAlloc(origin, Vector3::down(), hits, Mathf::Infinity, raycastMask,
                                     QueryTriggerInteraction::Ignore);
    GameObject* ground = target.get();
    const RaycastHit* best = nullptr;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& hit = hits[i];
        // The object's own colliders are skipped, or the mesh would settle on itself.
        if (hit.collider == nullptr || hit.collider->gameObject() == gameObject()) continue;
        if (ground != nullptr) {
            bool onTarget = false;
            // Walks up the parents, so a collider on a child of the target counts as the target.
            for (GameObject* o = hit.collider->gameObject(); o != nullptr && !onTarget; o = o->parentObject())
                onTarget = o == ground;
            if (!onTarget) continue;
        }
        // Nearest to the ray's start, which for a downward ray is the highest surface. The hits
        // are not assumed to be sorted.
        if (best == nullptr || hit.distance < best->distance) best = &hit;
    }
    // Past the last collider (off the terrain's edge, over the open sea) the floor is the ground.
    if (best == nullptr && !std::isfinite(groundFloor)) return false;
    // The floor also lifts real hits: a hit at 2 with a floor of 5 reads as 5.
    groundY = best != nullptr ? std::max(best->point.y, groundFloor) : groundFloor;
    return true;
}

bool MeshConformDeformer::Conform() {
    GameObject* go = gameObject();
    auto* filter = go->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh) return false;
    Mesh* mesh = filter->mesh();
    // Saved once; reading the mesh again later would bend vertices that are already bent.
    if (_rest.empty()) _rest = mesh->vertices();
    if (_rest.empty()) return false;

    Transform* t = go->transform();
    // bottom and localTop are local heights that describe the mesh's own rows; top is a world
    // height that places the ray starts.
    float bottom = std::numeric_limits<float>::max();
    float localTop = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
    for (const Vector3& v : _rest) {
        bottom = std::min(bottom, v.y);
        localTop = std::max(localTop, v.y);
        Vector3 w = t->TransformPoint(v);
        top = std::max(top, w.y);
    }
    const float height = localTop - bottom;

    // One ray per column of vertices that share x and z.
    struct Column {
        bool hit = false;
        float lift = 0.0f;
    };
    // Rounds x and z to thousandths, so 1.2004 and 1.1996 both become 1200 and their vertices
    // share a ray. Without this, rounding noise could tear a column apart.
    auto key = [](Vector3 v) {
        auto q = [](float f) { return static_cast<long long>(std::lround(f * 1000.0f)); };
        return q(v.x) * 73856093LL ^ q(v.z) * 19349663LL;
    };
    std::unordered_map<long long, Column> columns;
    std::vector<Vector3> bent(_rest.size());
    for (size_t i = 0; i < _rest.size(); ++i) {
        Vector3 rest = _rest[i];
        auto [it, fresh] = columns.try_emplace(key(rest));
        if (fresh) {
            Vector3 base = t->TransformPoint({rest.x, bottom, rest.z});
            float ground = 0.0f;
            if (GroundBelow({base.x, top + rayStartHeight, base.z}, ground)) {
                it->second.hit = true;
                // Ground at 3, an offset of 0.05 and a foot at 1 give a lift of 2.05, which the
                // rest of the column reuses.
                it->second.lift = ground + groundOffset - base.y;
            }
        }
        Vector3 w = t->TransformPoint(rest);
        if (it->second.hit && !keepTop) {
            w.y += it->second.lift;
        } else if (it->second.hit && height > 1e-5f) {
            // The foot meets the ground, the top row stays; a foot on ground above the top
            // flattens onto the top rather than turning the mesh inside out.
            float share = (localTop - rest.y) / height;
            float columnTop = t->TransformPoint({rest.x, localTop, rest.z}).y;
            // share is 1 at the foot and 0 at the top. With a local height of 4 and a lift of -2,
            // a vertex 1 above the bottom has share 0.75 and sinks by 1.5.
            w.y = std::min(w.y + it->second.lift * share, columnTop);
        }
        // The lift runs along the world's vertical even on a rotated object, so the result has to
        // be turned back into local space.
        bent[i] = t->InverseTransformPoint(w);
    }
    // bent keeps the order and count of the saved vertices, so the index lists still refer to the
    // right ones.
    mesh->SetVertices(std::move(bent));
    mesh->RecalculateBounds();
    ++_conformCount;
    return true;
}

}  // namespace Engine
