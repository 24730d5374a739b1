#pragma once
// TerrainStaticDecalShadows: the still shadows under a level's trees, faded out with their
// distance from the camera and hidden past the fade's end (with a margin either way, so a shadow
// at the edge does not flicker). Renderers are touched only when a shadow's alpha changes by more
// than 0.001 or its hidden state flips. The shadows are made, with the decal shadows on, from the
// terrains' tree instances: one decal per tree, sized by its template's footprint.

#include <unordered_map>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Rendering/Material.h"

namespace Engine {
class Camera;
class GameObject;
class Renderer;
class Terrain;
class Transform;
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

    static constexpr const char* GeneratedParentName = "Decals (Generated)";

    std::vector<Engine::Ref<Engine::Terrain>> terrains;
    /// What each tree's decal is a copy of (kept inactive; its copies are activated).
    Engine::Ref<Engine::GameObject> decalTemplate;
    float decalSizePadding = 5.0f;
    Engine::Ref<Engine::Transform> decalsParent;
    float shadowAlpha = 0.5f;
    float shadowFadeStartDistance = 60.0f;
    float shadowFadeEndDistance = 80.0f;
    float shadowCullHysteresis = 3.0f;
    Engine::Ref<Engine::Camera> targetCamera;

    /// The decals of every tree of the terrains, in place of any made before (a warning and
    /// nothing without a decal template).
    void CreateDecals();
    bool created() const { return _created; }
    const std::vector<Engine::Ref<Engine::GameObject>>& createdDecals() const { return _createdDecals; }
    /// The template's width and length (x, z) in its own space over all its meshes, inactive
    /// ones included; (1, 1) when it has none.
    static Engine::Vector2 Footprint(const Engine::GameObject& treeTemplate);

    /// Adds a decal's renderers (its bounds give the distance reference); false when it has none.
    bool AddDecal(const std::vector<Engine::Renderer*>& renderers);
    /// Fades and culls every decal for a camera at cameraPosition.
    void UpdateDecals(Engine::Vector3 cameraPosition);
    const std::vector<DecalData>& decals() const { return _decals; }

    /// With the decal shadows on, the decals are made as the level starts.
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Transform* ResolveParent();
    void SetAlpha(DecalData& decal, float alpha);

    std::vector<DecalData> _decals;
    std::vector<Engine::Ref<Engine::GameObject>> _createdDecals;
    std::unordered_map<const Engine::GameObject*, Engine::Vector2> _footprints;
    bool _created = false;
};

}  // namespace Game::OGOptimization
