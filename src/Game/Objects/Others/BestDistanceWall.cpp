#include "Game/Objects/Others/BestDistanceWall.h"

#include "Game/Objects/Others/PickupVisuals.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshConformDeformer.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Objects::Others {

void BestDistanceWall::OnCloned(const Engine::CloneMap& map) {
    map.Remap(meshConformDeformer);
    map.Remap(meshRenderer);
}

void BestDistanceWall::Place(float bestDistance, float slingshotZ, int raycastMask) {
    Engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y, bestDistance + slingshotZ});
    Engine::MeshConformDeformer* deformer = meshConformDeformer.get();
    if (deformer != nullptr) {
        deformer->raycastMask = raycastMask;
        int n = Engine::Physics::RaycastNonAlloc(transform()->position(), Engine::Vector3::down(), _hits,
                                                 Engine::Mathf::Infinity, raycastMask);
        const Engine::RaycastHit* nearest = nullptr;
        for (int i = 0; i < n; ++i)
            if (_hits[i].collider != nullptr && (nearest == nullptr || _hits[i].distance < nearest->distance))
                nearest = &_hits[i];
        deformer->target = nearest != nullptr ? nearest->collider->gameObject() : nullptr;
    }
    bool show = ShouldShow(bestDistance);
    gameObject()->SetActive(show);
    if (show && deformer != nullptr && deformer->isActiveAndEnabled()) deformer->Conform();
}

void BestDistanceWall::FadeTo(float alpha, float seconds) {
    FadeMaterialAlpha(meshRenderer.get(), alpha, seconds);
}

}  // namespace Game::Objects::Others
