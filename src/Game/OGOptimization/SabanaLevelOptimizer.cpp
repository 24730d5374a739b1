/*
 * Lightens a level for slow devices and keeps lowering the render scale while the frame rate stays
 * low. Optimize does the one-time work of replacing terrain, objects, water and quality settings,
 * either from Start or later through EnterLowEndMode. Update then measures the frame rate about
 * once a second and passes it to AdaptRenderScale. The low-end flag and the learned scale are
 * static, so they outlast a level and shape how the next one starts, whereas the selected pipeline
 * settings are put back when the optimizer is disabled or destroyed.
 */
#include "Game/OGOptimization/SabanaLevelOptimizer.h"

#include "Game/OGOptimization/TerrainStaticDecalShadows.h"

#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/Terrain.h"

namespace Game::OGOptimization {

using Engine::Mathf;

namespace {

bool& LowEndDetected() {
    static bool detected = false;
    return detected;
}

float& Learned() {
    static float scale = 1.0f;
    return scale;
}

// Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

bool SabanaLevelOptimizer::IsOptimizationEnabled() {
    if (Engine::Application::isDevToolsRun() && Engine::Application::developerSwitch("--low-end"))
        return true;
    return Core::Config::ABConfigsHandler::oGOptimizationConfig.enabled || LowEndDetected();
}

// Optimizers that exist now are switched at once; those of later levels see the flag in their
// Start. Repeated calls do no harm, because Optimize runs once per optimizer and the log line
// appears only on the first.
void SabanaLevelOptimizer::EnterLowEndMode() {
    if (!LowEndDetected()) Engine::Debug::Log("[SabanaLevelOptimizer] low frame rate: levels go light");
    LowEndDetected() = true;
    for (SabanaLevelOptimizer* optimizer : Engine::GameObject::FindObjectsOfType<SabanaLevelOptimizer>())
        optimizer->Optimize();
}

void SabanaLevelOptimizer::ResetLowEndMode() {
    LowEndDetected() = false;
    Learned() = 1.0f;
}

float SabanaLevelOptimizer::LearnedRenderScale() {
    return Learned();
}

std::shared_ptr<Engine::Mesh> SabanaLevelOptimizer::BuildTerrainMesh(const Engine::Terrain* terrain,
                                                                     int vertsPerSide) {
    if (terrain == nullptr || !terrain->terrainData || !terrain->terrainData->heightmap.IsValid()) {
        Engine::Debug::LogWarning("ConvertTerrainToMesh: terrain or terrainData is null");
        return nullptr;
    }
    const Engine::HeightGrid& grid = terrain->terrainData->heightmap;
    // Per axis, so a grid longer than it is wide keeps its shape.
    auto quads = [&](int r) { return vertsPerSide < 2 ? 1 : Mathf::Min(r, vertsPerSide) - 1; };
    // The vertex count per axis is capped by the grid's own samples. A 101 by 41 grid with
    // vertsPerSide 51 gives 51 by 41 vertices, with steps of 2 and 1 samples. A vertsPerSide below
    // 2 gives a single quad over the whole terrain.
    int nx = quads(grid.resolutionX) + 1, nz = quads(grid.resolutionZ) + 1;
    float stepX = static_cast<float>(grid.resolutionX - 1) / static_cast<float>(nx - 1);
    float stepZ = static_cast<float>(grid.resolutionZ - 1) / static_cast<float>(nz - 1);
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Color> colors;
    vertices.reserve(static_cast<size_t>(nx * nz));
    const std::vector<Engine::Color>& gridColors = grid.colors();
    // Colours are used only when there is one for every height, as both are indexed alike.
    bool coloured = gridColors.size() == grid.heights.size();
    for (int a = 0; a < nz; ++a) {
        for (int b = 0; b < nx; ++b) {
            float fx = stepX * static_cast<float>(b), fz = stepZ * static_cast<float>(a);
            // Positions and UVs use the exact fraction, but the height comes from the nearest
            // sample. With 5 samples and 4 vertices the step is 1.333, so the vertices lie at 0,
            // 1.333, 2.667 and 4 and read samples 0, 1, 3 and 4. The clamp keeps float error at
            // the far edge inside the grid.
            int sx = Mathf::Clamp(RoundHalfToEven(fx), 0, grid.resolutionX - 1);
            int sz = Mathf::Clamp(RoundHalfToEven(fz), 0, grid.resolutionZ - 1);
            float u = fx / static_cast<float>(grid.resolutionX - 1),
                  v = fz / static_cast<float>(grid.resolutionZ - 1);
            vertices.push_back({grid.sizeX * u, grid.HeightAt(sx, sz), grid.sizeZ * v});
            uvs.push_back({u, v});
            if (coloured) colors.push_back(gridColors[static_cast<size_t>(sz * grid.resolutionX + sx)]);
        }
    }
    std::vector<uint32_t> triangles;
    triangles.reserve(static_cast<size_t>((nx - 1) * (nz - 1) * 6));
    for (int a = 0; a + 1 < nz; ++a) {
        for (int b = 0; b + 1 < nx; ++b) {
            auto v = static_cast<uint32_t>(a * nx + b), n = static_cast<uint32_t>(nx);
            // The vertex order makes both triangles face up, and RecalculateNormals depends on it.
            // With nx 4 the first quad becomes 0, 4, 5 and 0, 5, 1.
            triangles.insert(triangles.end(), {v, v + n, v + n + 1, v, v + n + 1, v + 1});
        }
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "TerrainMesh";
    // 16-bit indices reach 65535 at most: 255 by 255 vertices (65025) fit, 256 by 256 (65536) take
    // the wider format.
    mesh->indexFormat = vertices.size() > 65535 ? Engine::IndexFormat::UInt32 : Engine::IndexFormat::UInt16;
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    if (coloured) mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    // Normals are derived from positions and triangles, so both must be set before this.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

Engine::GameObject* SabanaLevelOptimizer::ConvertTerrainToMesh(Engine::Terrain* terrain, int vertsPerSide,
                                                               std::shared_ptr<Engine::Material> material,
                                                               bool addCollider) {
    std::shared_ptr<Engine::Mesh> mesh = BuildTerrainMesh(terrain, vertsPerSide);
    if (!mesh) return nullptr;
    if (!material) material = terrain->materialTemplate;
    Engine::GameObject* go = Engine::Primitives::CreateWithMesh(terrain->gameObject()->name() + "_Mesh", mesh,
                                                                material, terrain->transform());
    if (auto* r = go->GetComponent<Engine::MeshRenderer>()) {
        r->shadowCastingMode = Engine::ShadowCastingMode::Off;
        r->receiveShadows = true;
    }
    if (addCollider) go->AddComponent<Engine::MeshCollider>()->SetMesh(*mesh);
    return go;
}

void SabanaLevelOptimizer::Start() {
    if (IsOptimizationEnabled()) Optimize();
    if (AreDecalShadowsEnabled()) EnableDecalShadows();
}

void SabanaLevelOptimizer::Optimize() {
    if (_optimized) return;
    // Set before the work starts, this also switches on the frame-rate watch in Update.
    _optimized = true;
    for (const auto& ref : terrains) {
        Engine::Terrain* terrain = ref.get();
        if (terrain == nullptr || !terrain->terrainData) continue;
        terrain->detailObjectDistance = 0.0f;
        // The terrain stops drawing its heightmap whether or not a mesh is made to take its place.
        terrain->SetDrawHeightmap(false);
        if (convertTerrainsToMesh)
            ConvertTerrainToMesh(terrain, vertsPerSide, terrainMeshMaterial, addMeshCollider);
    }
    LeaveOutLowEndObjects();
    if (replacementWaterMaterial)
        for (const auto& ref : water)
            if (Engine::MeshRenderer* r = ref.get()) r->SetSharedMaterial(replacementWaterMaterial);
    Engine::RenderPipelineSettings settings = testQualitySettings;
    // A scale learned in an earlier level can only lower this level's own: 1.0 with 0.8 learned
    // starts at 0.8, while 0.7 stays 0.7.
    settings.renderScale = Mathf::Min(settings.renderScale, Learned());
    Engine::RenderPipelineSettings::Select(settings);
    // Start may be long past when EnterLowEndMode calls this, so the shadow check is repeated
    // here.
    if (isActiveAndEnabled() && AreDecalShadowsEnabled()) EnableDecalShadows();
}

void SabanaLevelOptimizer::LeaveOutLowEndObjects() {
    // With nothing to leave out, the tree shadows need no rebuilding either.
    if (lowEndLeftOut.empty()) return;
    for (const auto& ref : lowEndLeftOut)
        if (Engine::GameObject* go = ref.get()) go->SetActive(false);
    // Tree shadows made before stay with their trees only.
    for (TerrainStaticDecalShadows* trees :
         Engine::GameObject::FindObjectsOfType<TerrainStaticDecalShadows>(true))
        if (trees->created()) trees->CreateDecals();
}

void SabanaLevelOptimizer::Update() {
    // Unscaled time keeps slow motion or a pause from distorting the measured rate.
    if (!_optimized) return;
    // The first second of a level loads its content; it says nothing of its frame rate.
    _sinceStart += Engine::Time::unscaledDeltaTime();
    if (_sinceStart < 1.0f) return;
    _sinceCheck += Engine::Time::unscaledDeltaTime();
    ++_framesSinceCheck;
    if (_sinceCheck < 1.0f) return;
    // The window ends on a frame boundary, a little over a second, so the count is divided by the
    // real time: 24 frames in 1.2 seconds are 20 per second.
    AdaptRenderScale(static_cast<float>(_framesSinceCheck) / _sinceCheck);
    _sinceCheck = 0.0f;
    _framesSinceCheck = 0;
}

void SabanaLevelOptimizer::AdaptRenderScale(float frameRate) {
    Engine::RenderPipelineSettings settings = Engine::RenderPipelineSettings::current();
    // The small margin absorbs float error from the repeated subtraction, so a scale already at
    // its minimum is not selected again.
    if (frameRate >= MinimumFps || settings.renderScale <= MinimumRenderScale + 0.001f) return;
    // One step per check, for example 0.8 to 0.7, and nothing here raises it again. The learned
    // value carries the lower scale into the next level until ResetLowEndMode.
    settings.renderScale = Mathf::Max(settings.renderScale - 0.1f, MinimumRenderScale);
    Learned() = Mathf::Min(Learned(), settings.renderScale);
    Engine::RenderPipelineSettings::Select(settings);
}

void SabanaLevelOptimizer::OnDisable() {
    if (_optimized) Engine::RenderPipelineSettings::Select(defaultQualitySettings);
}

void SabanaLevelOptimizer::OnDestroy() {
    DisableDecalShadows();
    // Unlike OnDisable, this restores the defaults even if the level was never optimized.
    Engine::RenderPipelineSettings::Select(defaultQualitySettings);
}

}  // namespace Game::OGOptimization
