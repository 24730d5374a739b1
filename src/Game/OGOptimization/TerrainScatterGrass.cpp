/*
 * Scatters grass blades over the terrains once, keeps them in a GPU buffer and draws them with a
 * single indirect call per frame. Setup drives it all: it clears what an earlier run left, picks
 * the mode, clones the material and has Rebuild fill the buffers. The argument buffer doubles as
 * the sign that there is grass, so Setup and Update both test it. Dispose undoes Setup, and after
 * it nothing is drawn until Setup runs again.
 */
#include "Game/OGOptimization/TerrainScatterGrass.h"

#include <algorithm>
#include <array>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Graphics.h"
#include "engine/Rendering/GraphicsBuffer.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/Shader.h"
#include "engine/Rendering/Terrain.h"

namespace Game::OGOptimization {

using Core::Config::ABConfigs::OGGrassMode;

OGGrassMode TerrainScatterGrass::ResolveMode() {
    if (!SabanaLevelOptimizer::IsOptimizationEnabled()) return OGGrassMode::Without;
    OGGrassMode mode = Core::Config::ABConfigsHandler::oGOptimizationConfig.grass_mode;
    // A mode the game does not know draws as the default.
    if (mode != OGGrassMode::Without && mode != OGGrassMode::Static && mode != OGGrassMode::Animated)
        return OGGrassMode::Animated;
    return mode;
}

void TerrainScatterGrass::Start() {
    Setup();
}

// May be called repeatedly: disposing first drops the old subscription and material copy, so
// nothing is doubled.
void TerrainScatterGrass::Setup() {
    Dispose();
    _grassMode = ResolveMode();
    if (_grassMode == OGGrassMode::Without || !bladeMesh || !bladeMaterial) {
        SetEnabled(false);
        return;
    }
    // Wind values and buffers are written to a copy, so bladeMaterial keeps its own; a later Setup
    // in Animated mode finds the original wind again.
    _runtimeBladeMaterial = bladeMaterial->Clone();
    if (_grassMode == OGGrassMode::Static) {
        if (_runtimeBladeMaterial->HasProperty("_WindSpeed"))
            _runtimeBladeMaterial->SetFloat("_WindSpeed", 0.0f);
        if (_runtimeBladeMaterial->HasProperty("_WindTrailParams"))
            _runtimeBladeMaterial->SetVector("_WindTrailParams", Engine::Vector4());
    }
    // The terrains found are stored in the public list, so a later Setup reuses them instead of
    // searching again.
    if (terrains.empty())
        for (Engine::Terrain* terrain : Engine::GameObject::FindObjectsOfType<Engine::Terrain>())
            terrains.emplace_back(terrain);
    Rebuild();
    // No argument buffer means not one blade was made; the copy is released and the component
    // switched off rather than left updating for nothing.
    if (!_argsBuffer) {
        Dispose();
        SetEnabled(false);
        return;
    }
    // Needed when an earlier Setup had switched the component off.
    SetEnabled(true);
    if (_grassMode == OGGrassMode::Animated && !_subscribedToPlaneUpdate) {
        Features::PlaneFlight::PlaneVehicle::onUpdate.Subscribe(this, &TerrainScatterGrass::OnPlaneUpdate);
        _subscribedToPlaneUpdate = true;
    }
}

void TerrainScatterGrass::Rebuild() {
    // Dropped before the early returns, so a rebuild that finds nothing leaves nothing to draw
    // instead of the old grass.
    _bladeBuffer.reset();
    _argsBuffer.reset();
    _bladeCount = 0;
    if (terrains.empty() || !_runtimeBladeMaterial || !bladeMesh) return;
    std::vector<GrassData> blades;
    // Room to avoid regrowing, not a limit: two terrains reserve 200,000 blades.
    blades.reserve(static_cast<size_t>(InitialBladeCapacityPerTerrain) * terrains.size());
    Engine::Color healthy = Engine::Color::white(), dry = Engine::Color::white();
    bool coloured = false;
    Engine::DetailScatterSettings settings{enablePrune, minZ, halfWidthX, instanceDensity};
    for (const auto& ref : terrains) {
        const Engine::Terrain* terrain = ref.get();
        if (terrain == nullptr || !terrain->terrainData) continue;
        // Each terrain has its own stream, so its blades do not depend on its place in the list or
        // on the other terrains.
        Engine::RandomStream random(terrain->terrainData->seed * RandomSeedMultiplier);
        if (!Engine::TerrainDetail::Scatter(*terrain, detailLayerIndex, random, settings, blades)) continue;
        // All blades share one material and so one pair of colours: the first terrain that
        // scatters successfully supplies it. Indexing the prototypes relies on Scatter having
        // accepted the layer.
        if (!coloured) {
            const auto& prototype =
                terrain->terrainData->detailPrototypes[static_cast<size_t>(detailLayerIndex)];
            healthy = prototype.healthyColor;
            dry = prototype.dryColor;
            coloured = true;
        }
    }
    if (blades.empty()) return;
    _bladeCount = static_cast<int>(blades.size());
    // The stride must equal the size of GrassData and the layout the grass program reads.
    _bladeBuffer = std::make_shared<Engine::GraphicsBuffer>(_bladeCount, GrassDataStride);
    _bladeBuffer->SetData(std::span<const GrassData>(blades));
    const auto& indices = bladeMesh->GetTriangles(0);
    // The usual indexed indirect layout: index count, instance count, then first index, base
    // vertex and first instance, all 0. A blade mesh with 6 indices and 40,000 blades gives 6,
    // 40000, 0, 0, 0.
    std::array<uint32_t, 5> args{static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(_bladeCount),
                                 0u, 0u, 0u};
    _argsBuffer = std::make_shared<Engine::GraphicsBuffer>(1, static_cast<int>(sizeof(args)));
    _argsBuffer->SetData(std::span<const uint32_t>(args));
    _runtimeBladeMaterial->SetBuffer("positionBuffer", _bladeBuffer);
    _runtimeBladeMaterial->SetColor("_HealthyColor", healthy);
    _runtimeBladeMaterial->SetColor("_DryColor", dry);
}

void TerrainScatterGrass::Update() {
    if (!_argsBuffer || !_runtimeBladeMaterial || !bladeMesh) return;
    Engine::Graphics::DrawMeshInstancedIndirect(*bladeMesh, 0, *_runtimeBladeMaterial, drawBounds,
                                                *_argsBuffer, 0, true, true, 0);
}

void TerrainScatterGrass::OnPlaneUpdate(Features::PlaneFlight::PlaneVehicle* plane) {
    auto* model = plane != nullptr ? plane->GetPlaneModel() : nullptr;
    Engine::Rigidbody* body = model != nullptr ? model->Rigidbody() : nullptr;
    // Without a body the program keeps the last position it was given.
    if (body == nullptr) return;
    Engine::Vector3 p = body->worldCenterOfMass();
    Engine::Shader::SetGlobalVector("_PlanePosition", Engine::Vector4(p.x, p.y, p.z, 0.0f));
}

void TerrainScatterGrass::Dispose() {
    // The flag makes a repeated Dispose harmless, as happens when the component is disabled and
    // then destroyed. The blade count is left at the last rebuild's number.
    if (_subscribedToPlaneUpdate) {
        Features::PlaneFlight::PlaneVehicle::onUpdate.Unsubscribe(this);
        _subscribedToPlaneUpdate = false;
    }
    _bladeBuffer.reset();
    _argsBuffer.reset();
    _runtimeBladeMaterial.reset();
}

void TerrainScatterGrass::OnDisable() {
    Dispose();
}

void TerrainScatterGrass::OnDestroy() {
    Dispose();
}

}  // namespace Game::OGOptimization
