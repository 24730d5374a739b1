#pragma once
// SabanaLevelOptimizer: the lighter level for weak devices. With the optimisation on (the A/B
// record OGOptimizationConfig, or a slow device found by the level's frame-rate check) the
// terrains are drawn as one plain mesh each and lose their detail, the water takes its low-end
// material and the low-end render pipeline settings are selected; the default settings come back
// when the level goes; the far props and trees its content marks are left out. While optimised, a frame rate
// still under MinimumFps draws the 3D picture smaller, step by step down to MinimumRenderScale (the software
// renderers spend their time on pixels).

#include <memory>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/RenderPipelineSettings.h"

namespace Engine {
class GameObject;
class Light;
class MeshRenderer;
class Terrain;
}  // namespace Engine

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}
namespace Game::Managers::Currency {
class ICurrencyManager;
}
namespace Game::Objects {
class CurrencyObject;
}
namespace Game::Objects::Others {
class FlagPole;
}

namespace Game::OGOptimization {

class SabanaLevelOptimizer : public Engine::Clonable<SabanaLevelOptimizer, Engine::Behaviour> {
public:
    static constexpr float MinimumFps = 30.0f;
    static constexpr float MinimumRenderScale = 0.3f;

    std::vector<Engine::Ref<Engine::Terrain>> terrains;
    std::vector<Engine::Ref<Engine::MeshRenderer>> water;
    std::shared_ptr<Engine::Material> replacementWaterMaterial;
    bool convertTerrainsToMesh = true;
    int vertsPerSide = 64;
    bool addMeshCollider = false;
    std::shared_ptr<Engine::Material> terrainMeshMaterial;
    Engine::RenderPipelineSettings testQualitySettings = Engine::RenderPipelineSettings::LowEnd();
    Engine::RenderPipelineSettings defaultQualitySettings = Engine::RenderPipelineSettings::Default();
    Engine::Ref<Engine::Light> directionalLight;
    /// Swapped under decal shadows (a ramp and a building lit for a sun straight overhead).
    Engine::Ref<Engine::MeshRenderer> ramp;
    Engine::Ref<Engine::MeshRenderer> building;
    std::shared_ptr<Engine::Material> replaceRampMaterial;
    std::shared_ptr<Engine::Material> replaceBuildingMaterial;
    /// Scene objects the lighter level leaves out (far props and trees of the level's thinned
    /// groups), switched off as it optimises.
    std::vector<Engine::Ref<Engine::GameObject>> lowEndLeftOut;
    /// Its new coins get blob shadows; the container's when not set.
    Managers::Currency::ICurrencyManager* currencyManager = nullptr;

    /// Whether levels are built light: the A/B record, or a slow device found this run.
    static bool IsOptimizationEnabled();
    /// The low-frame-rate path: remembered for the rest of the run and applied to the level now.
    static void EnterLowEndMode();
    /// Forgets a low-end mode entered (tests).
    static void ResetLowEndMode();

    /// The plain mesh of a terrain: vertsPerSide samples per side (at most the grid's), heights
    /// sampled at the nearest grid sample (rounded half to even); 16-bit indices up to 65,535
    /// vertices. Nothing (and a warning) without terrain data.
    static std::shared_ptr<Engine::Mesh> BuildTerrainMesh(const Engine::Terrain* terrain, int vertsPerSide);
    /// BuildTerrainMesh as a static object "<terrain>_Mesh" at the terrain's position.
    static Engine::GameObject* ConvertTerrainToMesh(Engine::Terrain* terrain, int vertsPerSide,
                                                    std::shared_ptr<Engine::Material> material,
                                                    bool addCollider);

    /// Blob shadows in place of the sun's (the A/B record OGDecalShadowConfig, or the low-end mode).
    static bool AreDecalShadowsEnabled();
    /// SabanaLevelOptimizerShadows.cpp: the sun straight down without shadows, blob shadows under
    /// every plane (those there now and those created later).
    void EnableDecalShadows();
    /// The soft round blob every decal shadow draws with (reads "_Alpha"); one shared material.
    static std::shared_ptr<Engine::Material> BlobMaterial();
    void DisableDecalShadows();
    void OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* plane);
    /// A blob shadow under a new coin: scale 5.5, intensity 0.15, one ray.
    void OnCurrencyObjectCreated(Objects::CurrencyObject* coin);
    /// The still decal at the planted pole: scale 5, "_Alpha" 0.2.
    void OnFlagPoleCreated(Objects::Others::FlagPole* pole);

    /// Applies the optimisation (once).
    void Optimize();
    /// Switches lowEndLeftOut off (their tree shadows go with them).
    void LeaveOutLowEndObjects();
    bool optimized() const { return _optimized; }

    /// Optimises when the optimisation is on (the level's parts are set by then).
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// One second of frames at frameRate: the picture shrinks by a step while it is under
    /// MinimumFps. The size reached is kept for the rest of the run (the next level starts there).
    void AdaptRenderScale(float frameRate);
    /// The picture size the low-end path has come down to this run (1 before it ran).
    static float LearnedRenderScale();

private:
    bool _optimized = false;
    bool _decalShadows = false;
    float _sinceStart = 0.0f;
    float _sinceCheck = 0.0f;
    int _framesSinceCheck = 0;
};

}  // namespace Game::OGOptimization
