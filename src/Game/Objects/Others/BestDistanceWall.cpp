/*
 * Stands the wall at the best distance and fits it to the ground. Place works in a fixed order:
 * move along z, probe for ground, take its height, show or hide, then bend, since each step uses
 * the result of the one before. Fading and continuous bending are separate calls that leave the
 * position alone.
 */
#include "Game/Objects/Others/BestDistanceWall.h"

#include "Game/Objects/Others/PickupVisuals.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/MeshConformDeformer.h"
#include "engine/Rendering/MeshRenderer.h"

namespace Game::Objects::Others {

void BestDistanceWall::OnCloned(const Engine::CloneMap& map) {
    map.Remap(meshConformDeformer);
    map.Remap(meshRenderer);
}

// Hits come back in no particular order, so the nearest is searched for. The result points into
// _hits and is valid only until the next probe overwrites the buffer.
const Engine::RaycastHit* BestDistanceWall::GroundBelow(Engine::Vector3 origin, int raycastMask) {
    int n = Engine::Physics::RaycastNonAlloc(origin, Engine::Vector3::down(), _hits, Engine::Mathf::Infinity,
                                             raycastMask, Engine::QueryTriggerInteraction::Ignore);
    const Engine::RaycastHit* nearest = nullptr;
    for (int i = 0; i < n; ++i)
        if (_hits[i].collider != nullptr && (nearest == nullptr || _hits[i].distance < nearest->distance))
            nearest = &_hits[i];
    return nearest;
}

void BestDistanceWall::Place(float bestDistance, float slingshotZ, int raycastMask) {
    Engine::Vector3 p = transform()->position();
    // With a best distance of 120 and a slingshot at z -5, the wall goes to z 115.
    transform()->SetPosition({p.x, p.y, bestDistance + slingshotZ});
    Engine::MeshConformDeformer* deformer = meshConformDeformer.get();
    if (deformer != nullptr) {
        deformer->raycastMask = raycastMask;
        Engine::Vector3 at = transform()->position();
        const Engine::RaycastHit* ground = GroundBelow(at, raycastMask);
        // From y 2 this second probe starts at y 502 and so meets the top of a hill that covers
        // the wall. If it also finds nothing, the wall keeps its height and the deformer gets no
        // target.
        if (ground == nullptr)
            ground = GroundBelow(at + Engine::Vector3(0.0f, kProbeLift, 0.0f), raycastMask);
        deformer->target = ground != nullptr ? ground->collider->gameObject() : nullptr;
        // Standing on the ground already, columns the deformer cannot bend stay near it.
        if (ground != nullptr) transform()->SetPosition({at.x, ground->point.y, at.z});
    }
    bool show = ShouldShow(bestDistance);
    gameObject()->SetActive(show);
    // Has to follow SetActive, because the deformer does not count as active while the wall's
    // object is off.
    if (show && deformer != nullptr && deformer->isActiveAndEnabled()) deformer->Conform();
}

Engine::Tweening::Tween BestDistanceWall::FadeTo(float alpha, float seconds) {
    return FadeMaterialAlpha(meshRenderer.get(), Engine::Mathf::Clamp01(alpha), seconds);
}

void BestDistanceWall::SetAlwaysChanging(bool on) {
    if (Engine::MeshConformDeformer* deformer = meshConformDeformer.get()) deformer->SetAlwaysChanging(on);
}

}  // namespace Game::Objects::Others
