#pragma once
// TerrainStaticDecalShadows: the still shadows under a level's trees, faded out with their
// distance from the camera and hidden past the fade's end (with a margin either way, so a shadow
// at the edge does not flicker). Renderers are touched only when a shadow's alpha changes by more
// than 0.001 or its hidden state flips.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"
#include "engine/Rendering/Material.h"

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine

namespace Game::OGOptimization {

class TerrainStaticDecalShadows : public Engine::Clonable<TerrainStaticDecalShadows, Engine::Behaviour> {
public:
    struct DecalData {
        std::vector<Engine::Ref<Engine::Renderer>> renderers;
        Engine::MaterialPropertyBlock mpb;
        Engine::Vector3 centerWS;
        float radiusWS = 0.0f;
        bool culled = false;
        float lastAppliedAlpha = -1.0f;
    };

    float shadowAlpha = 0.5f;
    float shadowFadeStartDistance = 60.0f;
    float shadowFadeEndDistance = 80.0f;
    float shadowCullHysteresis = 3.0f;
    Engine::Ref<Engine::Camera> targetCamera;

    /// Adds a decal's renderers (its bounds give the distance reference); false when it has none.
    bool AddDecal(const std::vector<Engine::Renderer*>& renderers);
    /// Fades and culls every decal for a camera at cameraPosition.
    void UpdateDecals(Engine::Vector3 cameraPosition);
    const std::vector<DecalData>& decals() const { return _decals; }

    void LateUpdate() override;

private:
    void SetAlpha(DecalData& decal, float alpha);

    std::vector<DecalData> _decals;
};

}  // namespace Game::OGOptimization
