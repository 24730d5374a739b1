#pragma once
// TerrainScatterGrass: the grass of the low-end mode, whose terrains no longer draw their own
// detail. When the level starts it scatters the blades of one detail layer once into a GPU
// buffer and then draws them all every frame in one instanced draw of a blade mesh. It runs only
// with the optimisation on (OGOptimizationConfig, or a slow device found this run), in the mode
// of grass_mode: Static (no wind) or Animated (wind, and the blades bend away from the plane,
// whose position goes to the grass program every frame); Without, or without a blade mesh or
// material, it switches itself off.
//
// The blades of a terrain come from a random stream seeded with the terrain's seed (times
// RandomSeedMultiplier): the same level grows the same grass on every load, and no other
// component's random sequence moves.

#include <memory>
#include <vector>

#include "Game/Core/Config/ABConfigs/OGGrassMode.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Bounds.h"
#include "engine/Math/Color.h"
#include "engine/Rendering/TerrainDetail.h"

namespace Engine {
class GraphicsBuffer;
class Material;
class Mesh;
class Terrain;
}  // namespace Engine
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::OGOptimization {

class TerrainScatterGrass : public Engine::Clonable<TerrainScatterGrass, Engine::Behaviour> {
public:
    using GrassData = Engine::GrassBlade;
    static constexpr int GrassDataStride = 24;
    static constexpr int InitialBladeCapacityPerTerrain = 100000;
    static constexpr int RandomSeedMultiplier = 7919;

    /// All active terrains when empty.
    std::vector<Engine::Ref<Engine::Terrain>> terrains;
    int detailLayerIndex = 0;
    bool enablePrune = true;
    float minZ = 50.0f;
    float halfWidthX = 100.0f;
    float instanceDensity = 1.0f;
    std::shared_ptr<Engine::Mesh> bladeMesh;
    std::shared_ptr<Engine::Material> bladeMaterial;
    Engine::Bounds drawBounds{Engine::Vector3::zero(), Engine::Vector3{500.0f, 300.0f, 500.0f}};

    /// The mode the configuration gives: its grass_mode with the optimisation on, else Without.
    static Core::Config::ABConfigs::OGGrassMode ResolveMode();
    /// What Start does: resolves the mode, copies the material, scatters and follows the plane;
    /// off (disabled) in Without mode or without blades. The low-end path calls it again when it
    /// turns the level light after the start.
    void Setup();
    /// Scatters every terrain anew into fresh buffers (none when no blade was made).
    void Rebuild();
    /// Releases the buffers and the material copy and stops following the plane.
    void Dispose();

    Core::Config::ABConfigs::OGGrassMode grassMode() const { return _grassMode; }
    bool subscribedToPlaneUpdate() const { return _subscribedToPlaneUpdate; }
    const std::shared_ptr<Engine::GraphicsBuffer>& bladeBuffer() const { return _bladeBuffer; }
    const std::shared_ptr<Engine::GraphicsBuffer>& argsBuffer() const { return _argsBuffer; }
    const std::shared_ptr<Engine::Material>& runtimeBladeMaterial() const { return _runtimeBladeMaterial; }
    /// The blades of the last rebuild (kept for the tests and the tools; the GPU has its copy).
    int bladeCount() const { return _bladeCount; }

    /// Sets itself up as the level starts (the level's terrains exist by then).
    void Start() override;
    /// The one draw of the frame.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPlaneUpdate(Features::PlaneFlight::PlaneVehicle* plane);

    std::shared_ptr<Engine::GraphicsBuffer> _bladeBuffer;
    std::shared_ptr<Engine::GraphicsBuffer> _argsBuffer;
    std::shared_ptr<Engine::Material> _runtimeBladeMaterial;
    Core::Config::ABConfigs::OGGrassMode _grassMode = Core::Config::ABConfigs::OGGrassMode::Without;
    bool _subscribedToPlaneUpdate = false;
    int _bladeCount = 0;
};

}  // namespace Game::OGOptimization
