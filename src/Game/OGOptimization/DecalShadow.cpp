#include "Game/OGOptimization/DecalShadow.h"

#include "Game/OGOptimization/DecalShadowManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/MeshRenderer.h"

namespace Game::OGOptimization {

void DecalShadow::Init(Engine::Transform* track, Engine::Vector3 position) {
    trackTransform = track;
    localPosition = position;
    _trackedOnce = track != nullptr;
}

Engine::Vector3 DecalShadow::GetBaseWorldPos() const {
    if (Engine::Transform* t = trackTransform.get()) return t->TransformPoint(localPosition);
    return transform()->TransformPoint(localPosition);
}

void DecalShadow::Awake() {
    _renderer = GetComponent<Engine::MeshRenderer>();
}

void DecalShadow::OnEnable() {
    DecalShadowManager::Register(this);
}

void DecalShadow::OnDisable() {
    DecalShadowManager::Deregister(this);
}

void DecalShadow::LateUpdate() {
    // A collected coin takes its shadow along: the shadow goes with what it tracked.
    if (_trackedOnce && !trackTransform) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    // A pooled coin is only put away: its shadow hides with it and shows with it again.
    Engine::Transform* track = trackTransform.get();
    if (track != nullptr && !track->gameObject()->activeInHierarchy())
        if (Engine::MeshRenderer* r = _renderer.get(); r != nullptr && r->enabled()) r->SetEnabled(false);
}

void DecalShadow::ApplyHit(bool hit, float distance) {
    Engine::MeshRenderer* r = _renderer.get();
    if (r == nullptr) return;
    r->SetEnabled(hit);
    if (!hit) return;
    transform()->SetPosition(GetBaseWorldPos() + DecalShadowManager::Direction * distance);
    _block.SetFloat("_Alpha", intensity * (1.0f - distance / DecalShadowManager::MaxDistance));
    r->SetPropertyBlock(_block);
}

}  // namespace Game::OGOptimization
