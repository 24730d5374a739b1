#pragma once
// DecalShadow: a blob shadow laid on the ground under something that moves (the plane's parts,
// a coin). The level's DecalShadowManager casts its rays down each frame and places it at the
// nearest hit, fading with the distance; with no hit it is hidden.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Vector3.h"
#include "engine/Rendering/Material.h"

namespace Engine {
class MeshRenderer;
}

namespace Game::OGOptimization {

class DecalShadow : public Engine::Clonable<DecalShadow, Engine::Behaviour> {
public:
    /// Ray starts from the base position, in world axes.
    std::vector<Engine::Vector3> localOffsets{Engine::Vector3::zero()};
    /// Alpha at zero distance.
    float intensity = 1.0f;
    Engine::Ref<Engine::Transform> trackTransform;
    Engine::Vector3 localPosition;

    void Init(Engine::Transform* track, Engine::Vector3 position);
    /// localPosition through the tracked transform, or through its own while it tracks nothing.
    Engine::Vector3 GetBaseWorldPos() const;
    void ApplyHit(bool hit, float distance);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    float appliedAlpha() const { return _block.alpha; }
    Engine::MeshRenderer* meshRenderer() const { return _renderer.get(); }

private:
    Engine::Ref<Engine::MeshRenderer> _renderer;
    Engine::MaterialPropertyBlock _block;
    bool _trackedOnce = false;
};

}  // namespace Game::OGOptimization
