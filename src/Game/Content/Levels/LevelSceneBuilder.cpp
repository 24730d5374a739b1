/*
 * Turns a level description into a scene: a root object with a LevelSceneReferences component,
 * then environment, ground, water, props, pickups, cameras and canvases. Build runs the steps in a
 * fixed order on a temporary builder, which shares the description, the terrain and the references
 * between them; steps record what they make in the references, and later steps and the caller read
 * it there. The terrain is set before the steps that use it. Render settings and the kept terrain
 * chunks are global and outlast a single build. BuildEmptyFallback is a separate, minimal scene
 * that needs no description.
 */
#include "Game/Content/Levels/LevelSceneBuilder.h"

#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/BoostButtonsCanvasBuilder.h"
#include "Game/Content/Levels/LevelObjectTogglesBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/LevelVolumesBuilder.h"
#include "Game/Content/LiveOps/LiveOpsCanvasBuilder.h"
#include "Game/Content/Pickups/PickupTemplates.h"
#include "Game/Markers/WaterTriggerMarker.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/JobSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/TerrainCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Terrain.h"

namespace Game::Content::Levels {

using Engine::Color;
using Engine::GameObject;
using Engine::Mathf;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

/// Cells per side of a drawn terrain chunk. Small enough that the chunks behind the camera are
/// culled and only the few nearest draw every sample (the software renderer pays per triangle).
constexpr int kChunkCells = 32;

/// A drawn terrain chunk and its coarser stand-ins. Far terrain chunks draw coarser copies of
/// themselves: every second sample once a chunk stands under 1,000 pixels tall on the screen,
/// every fourth under 400; skirts as deep as a coarse cell is long hide the seams against finer
/// neighbours.
struct TerrainChunk {
    // First cell of the chunk in the grid, then its size in cells. Chunks on the far edges can be
    // smaller: 299 cells along x make ten chunks, the last with 299 - 288 = 11.
    int cx, cz, cellsX, cellsZ;
    std::shared_ptr<Engine::Mesh> lods[3];
};
// Samples skipped per level of detail, from full to coarsest. The index matches kChunkLodPixels
// and TerrainChunk::lods, so the three have to change together.
constexpr int kChunkLodSteps[3] = {1, 2, 4};
constexpr float kChunkLodPixels[3] = {0.0f, 1000.0f, 400.0f};

/// The chunks' meshes, made here in a fixed order (their ids order the draws). Each fills itself
/// from the ground when first read; a run that draws fills them all now, side by side on the job
/// system, and a headless one never does.
std::vector<TerrainChunk> MakeTerrainChunksAnew(const std::shared_ptr<const LevelTerrain>& terrain) {
    const Engine::HeightGrid& grid = terrain->grid();
    std::vector<TerrainChunk> chunks;
    // The resolution counts samples, and there is one cell fewer than samples along each side.
    const int cellsX = grid.resolutionX - 1, cellsZ = grid.resolutionZ - 1;
    const float cell = Mathf::Max(grid.cellX(), grid.cellZ());
    for (int cz = 0; cz < cellsZ; cz += kChunkCells) {
        for (int cx = 0; cx < cellsX; cx += kChunkCells) {
            TerrainChunk chunk{
                cx, cz, Mathf::Min(kChunkCells, cellsX - cx), Mathf::Min(kChunkCells, cellsZ - cz), {}};
            for (int lod = 0; lod < 3; ++lod) {
                const int step = kChunkLodSteps[lod];
                // The full mesh has no skirt. With cells of 3 m, the second level gets 2 * 3 + 1 =
                // 7 m and the third 4 * 3 + 1 = 13 m; the longer cell side is used so that the
                // depth suffices in both directions.
                const float skirt = lod == 0 ? 0.0f : static_cast<float>(step) * cell + 1.0f;
                auto mesh = std::make_shared<Engine::Mesh>("Heightfield");
                // The ground and the chunk's place only: a mesh holds no other mesh through its filler.
                mesh->SetFiller([terrain, cx = chunk.cx, cz = chunk.cz, sx = chunk.cellsX, sz = chunk.cellsZ,
                                 step, skirt](Engine::Mesh& m) {
                    Engine::MeshFactory::FillCoarseHeightfield(m, terrain->grid(), cx, cz, sx, sz, step,
                                                               skirt);
                });
                chunk.lods[lod] = std::move(mesh);
            }
            chunks.push_back(std::move(chunk));
        }
    }
    if (!Engine::RenderSystem::drawsNothing()) {
        (void)grid.colors();  // painted here once, not inside the first chunk's fill
        // One job per mesh, with chunk and level packed into the index: 7 is chunk 2, level 1. No
        // two jobs fill the same mesh.
        Engine::JobSystem::Get().ForEach(static_cast<int>(chunks.size()) * 3, [&](int index, int) {
            chunks[static_cast<size_t>(index / 3)].lods[index % 3]->Fill();
        });
    }
    // Links each chunk's meshes into a chain, full to half to quarter. The scene is given only the
    // full mesh and reaches the coarser ones through it.
    for (TerrainChunk& c : chunks) {
        c.lods[1]->SetLod(c.lods[2], kChunkLodPixels[2]);
        c.lods[0]->SetLod(c.lods[1], kChunkLodPixels[1]);
    }
    return chunks;
}
/// The chunks of a terrain. Nothing changes a chunk's mesh once made, so the last terrain's are
/// kept: a reload of the level (the same shared terrain) draws the same meshes again instead of
/// making and freeing them every attempt.
std::vector<TerrainChunk> MakeTerrainChunks(const std::shared_ptr<const LevelTerrain>& terrain) {
    struct Made {
        std::shared_ptr<const LevelTerrain> terrain;
        std::vector<TerrainChunk> chunks;
    };
    static Made last;
    // Compared by pointer, not by content. Holding the terrain here keeps its address from being
    // reused by another one, which would otherwise look like a match.
    if (last.terrain != terrain) {
        // Drops the cache's hold on the old meshes before the new ones are made. The terrain is
        // stored last, so the cache never names a terrain whose chunks are not finished.
        last = {};
        last.chunks = MakeTerrainChunksAnew(terrain);
        last.terrain = terrain;
    }
    // Returns a copy of the list that shares the meshes, so a caller may move pointers out of it
    // without emptying the cache.
    return last.chunks;
}

/// Depth of the water triggers below the surface.
constexpr float kWaterTriggerDepth = 12.0f;

std::shared_ptr<Engine::Texture2D> MakeGroundGrain() {
    // A soft grain that keeps wide fields from looking flat; the same for every level, painted
    // when first drawn.
    static const std::shared_ptr<Engine::Texture2D> grain = [] {
        auto texture = Engine::Texture2D::Painted(128, 128, [](std::span<Engine::Color32> pixels) {
            for (int y = 0; y < 128; ++y) {
                for (int x = 0; x < 128; ++x) {
                    float n =
                        Mathf::PerlinNoise(static_cast<float>(x) * 0.19f, static_cast<float>(y) * 0.19f);
                    // Stays near white, so the grain only darkens the ground slightly: noise of
                    // 0.5 gives a grey of 0.95.
                    float g = 0.9f + 0.1f * n;
                    pixels[static_cast<size_t>(y * 128 + x)] = Engine::Color32::From(Color(g, g, g));
                }
            }
        });
        texture->name = "GroundGrain";
        return texture;
    }();
    return grain;
}

}  // namespace

// Can run before every build: a name that is already registered keeps its layer, and a layer that
// already carries another name is not renamed.
void LevelSceneBuilder::EnsureProjectLayers() {
    struct Named {
        int layer;
        const char* name;
    };
    for (Named n : {Named{8, "Plane"}, Named{9, "Character"}, Named{10, "Obstacle"}}) {
        if (Engine::LayerMask::NameToLayer(n.name) >= 0) continue;
        if (Engine::LayerMask::LayerToName(n.layer).empty()) Engine::LayerMask::SetLayerName(n.layer, n.name);
    }
}

LevelSceneBuilder::LevelSceneBuilder(std::shared_ptr<const LevelDescription> level,
                                     LevelSceneReferences* refs)
    : _level(std::move(level)), _refs(refs) {}

LevelSceneReferences* LevelSceneBuilder::Build(std::shared_ptr<const LevelDescription> level,
                                               const LevelBuildOptions& options) {
    EnsureProjectLayers();
    Pickups::PickupTemplates::EnsureRegistered();
    GameObject* root = GameObject::Create("Level");
    auto* refs = root->AddComponent<LevelSceneReferences>();
    // Has to come before the builder is made, because the pointer is moved away there.
    refs->description = level;

    LevelSceneBuilder builder(std::move(level), refs);
    builder._terrain = LevelTerrain::Shared(builder._level->terrain, builder._level->look.ground);
    refs->terrain = builder._terrain;

    ApplyEnvironment(builder._level->look.environment);
    builder.BuildSun();
    builder.BuildTerrain();
    builder.BuildGrass();
    builder.BuildWater();
    builder.BuildOptimizer();
    builder.BuildLaunchPlatform();
    builder.BuildSlingshot();
    builder.BuildProps();
    builder.BuildRings();
    builder.BuildPickups();
    builder.BuildFinishLine();
    builder.BuildMarkers();
    builder.WireLowFrameRatePath();
    builder.BuildCameras();
    // Reads the object sets from the references and adds nothing when they are empty, so it has to
    // follow whatever fills them.
    LevelObjectTogglesBuilder::Build(*refs);
    // The canvas is optional; without one the reference is left as it was.
    if (GameObject* boost = BoostButtonsCanvasBuilder::Build())
        refs->boostButtonsCanvas = boost->GetComponent<BoostButtonsCanvas>();
    LiveOps::LiveOpsCanvasBuilder::Build();
    LevelVolumesBuilder::Build(*builder._level);
    // A negative tier asks for the level's own default, while 0 is a real choice and is passed on.
    if (options.spawnPlane)
        builder.SpawnPlane(options.planeTier >= 0 ? options.planeTier : builder._level->defaultTier);
    return refs;
}

// Writes global settings. Each colour hands its current value to the parser as the fallback, so
// that value can come from the level before rather than from a fixed default.
void LevelSceneBuilder::ApplyEnvironment(const LevelThemeLook::Environment& e) {
    using Engine::RenderSettings;
    RenderSettings::skyTopColor =
        ContentColor::Parse(e.skyTopColor, RenderSettings::skyTopColor, "look.environment.skyTopColor");
    RenderSettings::skyHorizonColor = ContentColor::Parse(e.skyHorizonColor, RenderSettings::skyHorizonColor,
                                                          "look.environment.skyHorizonColor");
    RenderSettings::skyBottomColor = ContentColor::Parse(e.skyBottomColor, RenderSettings::skyBottomColor,
                                                         "look.environment.skyBottomColor");
    RenderSettings::skyExponent = Mathf::Clamp(e.skyExponent, 0.1f, 16.0f);
    RenderSettings::ambientMode = Engine::AmbientMode::Trilight;
    RenderSettings::ambientLight = ContentColor::Parse(e.ambientSkyColor, RenderSettings::ambientLight,
                                                       "look.environment.ambientSkyColor");
    RenderSettings::ambientEquatorColor = ContentColor::Parse(
        e.ambientEquatorColor, RenderSettings::ambientEquatorColor, "look.environment.ambientEquatorColor");
    RenderSettings::ambientGroundColor = ContentColor::Parse(
        e.ambientGroundColor, RenderSettings::ambientGroundColor, "look.environment.ambientGroundColor");
    RenderSettings::ambientIntensity = Mathf::Clamp(e.ambientIntensity, 0.0f, 8.0f);
    RenderSettings::fog = e.fog;
    RenderSettings::fogColor =
        ContentColor::Parse(e.fogColor, RenderSettings::fogColor, "look.environment.fogColor");
    RenderSettings::fogStartDistance = Mathf::Max(e.fogStartDistance, 0.0f);
    // Uses the start distance just stored and keeps the end at least a metre past it, so the fog
    // range can't be zero or negative: start 300 with end 200 gives 301.
    RenderSettings::fogEndDistance = Mathf::Max(e.fogEndDistance, RenderSettings::fogStartDistance + 1.0f);
    RenderSettings::skySunDisc = true;
}

void LevelSceneBuilder::BuildSun() {
    const auto& e = _level->look.environment;
    GameObject* go = GameObject::Create("Sun");
    go->transform()->SetRotation(Quaternion::Euler(e.sunRotation));
    auto* light = go->AddComponent<Engine::Light>();
    // The fallback is a fixed warm white here, since the light is new and has no earlier colour to
    // keep.
    light->color = Colour(e.sunColor, Color(1.0f, 0.96f, 0.88f), "look.environment.sunColor");
    light->intensity = Mathf::Clamp(e.sunIntensity, 0.0f, 8.0f);
    light->shadows = Engine::LightShadows::Soft;
    light->shadowStrength = Mathf::Clamp01(e.shadowStrength);
    _refs->sun = light;
}

void LevelSceneBuilder::BuildTerrain() {
    const LevelTerrain& t = *_terrain;
    const Engine::HeightGrid& grid = t.grid();
    // The collider's first sample sits at its transform, heights above it; the drawn chunks keep
    // the grid's own heights, so they sit lower by the minimum.
    float bottom = t.minHeight();
    // The lower limit keeps the division below defined on flat ground, where every normalized
    // height then becomes 0.
    float span = Mathf::Max(t.maxHeight() - bottom, 0.01f);
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->transform()->SetPosition(t.origin() + Vector3{0.0f, bottom, 0.0f});
    std::vector<float> normalized(grid.heights.size());
    // The collider takes heights as fractions of the span. With heights from -4 to 16, a sample at
    // 6 becomes (6 + 4) / 20 = 0.5, and the transform's lift of -4 plus 0.5 * 20 brings it back to
    // 6.
    for (size_t i = 0; i < grid.heights.size(); ++i) normalized[i] = (grid.heights[i] - bottom) / span;
    auto* collider = terrain->AddComponent<Engine::TerrainCollider>();
    collider->SetHeights(grid.resolutionX, grid.resolutionZ, std::move(normalized),
                         Vector3{grid.sizeX, span, grid.sizeZ});
    _refs->terrainObject = terrain;
    _refs->terrainCollider = collider;

    GameObject* meshRoot = GameObject::Create("TerrainMesh", terrain->transform());
    // Cancels the parent's lift, because the chunk meshes carry the grid's heights unshifted.
    // Without it the drawn ground and the collider would be apart by the minimum height.
    meshRoot->transform()->SetLocalPosition({0.0f, -bottom, 0.0f});
    auto* drawn = meshRoot->AddComponent<Engine::Terrain>();
    drawn->terrainData = std::make_shared<Engine::TerrainData>();
    drawn->terrainData->heightmap = grid;
    drawn->terrainData->size = Vector3{grid.sizeX, span, grid.sizeZ};
    drawn->terrainData->seed = _level->terrain.seed;
    _refs->drawnTerrain = drawn;
    auto material = Engine::Material::Create(Color::white(), Engine::ShadingModel::Lit, "Terrain");
    material->mainTexture = MakeGroundGrain();
    // Tied to the ground's size so that the grain does not stretch on larger levels: 900 m gives a
    // scale of 100.
    material->mainTextureScale = {grid.sizeX / 9.0f, grid.sizeZ / 9.0f};
    material->smoothness = 0.0f;
    drawn->materialTemplate = material;
    for (TerrainChunk& c : MakeTerrainChunks(_terrain)) {
        // Named by chunk position, not by cell: a chunk starting at cell 64, 32 is Chunk_2_1.
        std::string name =
            "Chunk_" + std::to_string(c.cx / kChunkCells) + "_" + std::to_string(c.cz / kChunkCells);
        // Moves the pointer out of the returned copy; the kept chunks still hold the mesh for the
        // next build.
        GameObject* chunk =
            Engine::Primitives::CreateWithMesh(name, std::move(c.lods[0]), material, meshRoot->transform());
        drawn->chunks.emplace_back(chunk->GetComponent<Engine::MeshRenderer>());
    }
}

void LevelSceneBuilder::BuildWater() {
    const auto& s = _level->terrain;
    GameObject* water = GameObject::Create("Water");
    // Islands need just the one sea, so lakes and the front and back seas are not looked at for
    // this shape.
    if (LevelTerrain::ShapeOf(s) == LevelTerrain::Shape::Islands) {
        // One sea around every island, out to the horizon.
        float midZ = s.startZ + s.length * 0.5f;
        // The extra 2400 m is split over both sides: a 400 m wide level gets 2800 m of water, 1200
        // m beyond each edge.
        _refs->waterObjects.emplace_back(BuildWaterBody("Sea", {0.0f, s.waterLevel, midZ}, s.width + 2400.0f,
                                                        s.length + 2400.0f, water->transform()));
        return;
    }
    int index = 0;
    for (const auto& lake : s.lakes) {
        std::string name = "Lake_" + std::to_string(++index);
        // The body is a square somewhat wider than the lake: radius 20 gives a side of 46, so it
        // reaches 3 m past the circle at the middle of each side.
        float size = lake.radius * 2.3f;
        _refs->waterObjects.emplace_back(
            BuildWaterBody(name.c_str(), {lake.x, s.waterLevel, lake.z}, size, size, water->transform()));
    }
    if (s.seaStartZ) {
        // The sea reaches past the terrain so that the horizon is water, not the edge of the world.
        float nearZ = *s.seaStartZ + 20.0f;
        float farZ = s.startZ + s.length + 1200.0f;
        _refs->waterObjects.emplace_back(BuildWaterBody("Sea", {0.0f, s.waterLevel, (nearZ + farZ) * 0.5f},
                                                        s.width + 2400.0f, farZ - nearZ, water->transform()));
    }
    if (s.backSeaZ) {
        // Mirrors the front sea towards negative z, so the near edge is the larger value and the
        // length is near minus far. A start of -60 with terrain from -100 gives -80 to -1300, a
        // length of 1220.
        float nearZ = *s.backSeaZ - 20.0f;
        float farZ = s.startZ - 1200.0f;
        _refs->waterObjects.emplace_back(BuildWaterBody("BackSea",
                                                        {0.0f, s.waterLevel, (nearZ + farZ) * 0.5f},
                                                        s.width + 2400.0f, nearZ - farZ, water->transform()));
    }
}

// Makes one body at the water level with two children, the visible surface and the trigger below
// it. Both use the same width and length, so what is seen and what is detected cover the same
// area.
GameObject* LevelSceneBuilder::BuildWaterBody(const char* name, Vector3 center, float sizeX, float sizeZ,
                                              Transform* parent) {
    const auto& st = _level->look.structures;
    Color colour = Colour(st.waterColor, Color(0.25f, 0.66f, 0.91f), "look.structures.waterColor");
    // Replaces whatever alpha the colour text carried; the opacity comes from waterAlpha alone.
    colour.a = Mathf::Clamp01(st.waterAlpha);
    GameObject* body = GameObject::Create(name, parent);
    body->transform()->SetPosition(center);
    auto surface =
        Engine::Primitives::CreateWithMesh("Surface", Engine::MeshFactory::Plane(sizeX, sizeZ, 1),
                                           _materials.Transparent(colour, 0.85f), body->transform());
    if (auto* r = surface->GetComponent<Engine::MeshRenderer>()) {
        r->shadowCastingMode = Engine::ShadowCastingMode::Off;
        r->receiveShadows = false;
    }
    GameObject* trigger = GameObject::Create("WaterTrigger", body->transform());
    // Looked up by name and not registered by EnsureProjectLayers, so the layer has to exist
    // already.
    trigger->SetLayer(Engine::LayerMask::NameToLayer("Water"));
    // The centre sits half the depth down, which puts the top of the box on the surface: a 12 m
    // box centred at -6 reaches from 0 to -12.
    auto* box = trigger->AddComponent<Engine::BoxCollider>(Vector3{0.0f, -kWaterTriggerDepth * 0.5f, 0.0f},
                                                           Vector3{sizeX, kWaterTriggerDepth, sizeZ});
    box->SetIsTrigger(true);
    trigger->AddComponent<Markers::WaterTriggerMarker>();
    // Comes last because it is given the finished body, trigger and surface.
    LevelVolumesBuilder::MakeWater(body, trigger, surface);
    return body;
}

// Resets the global render settings first, so the look of an earlier level does not carry over. It
// then adds just a light and a tagged main camera, and creates no LevelSceneReferences.
void LevelSceneBuilder::BuildEmptyFallback() {
    Engine::RenderSettings::Reset();
    GameObject* marker = GameObject::Create("EmptyLevelFallback");
    (void)marker;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(48.0f, 35.0f, 0.0f));
    sun->AddComponent<Engine::Light>();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 2.0f, -10.0f});
    cameraObject->AddComponent<Engine::Camera>();
}

Color LevelSceneBuilder::Colour(const std::string& text, Color fallback, const char* where) const {
    return ContentColor::Parse(text, fallback, where);
}

// Position and rotation are relative to the parent. The size becomes the local scale, so it
// multiplies the mesh's own dimensions, acts along the part's own axes before the rotation, and is
// passed on to anything parented under the part.
GameObject* LevelSceneBuilder::Part(const char* name, ContentShape shape, Transform* parent, Vector3 position,
                                    Vector3 size, std::shared_ptr<Engine::Material> material,
                                    Vector3 euler) const {
    GameObject* go =
        Engine::Primitives::CreateWithMesh(name, ContentMeshes::Get(shape), std::move(material), parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(Quaternion::Euler(euler));
    go->transform()->SetLocalScale(size);
    return go;
}

// Taken from the description rather than sampled from the ground: a hill of 6 with a platform of 2
// puts the deck at 8.
float LevelSceneBuilder::DeckTop() const {
    return _level->terrain.launchHillHeight + _level->launchPlatform.height;
}

}  // namespace Game::Content::Levels
