// The terrain's grass: a detail layer over the whole terrain whose cells grow blades where the
// ground is grass (above the beach, below the rock and the snow, not steep, off the launch
// deck), and the low-end mode's TerrainScatterGrass that draws that layer as one instanced draw.
// Street blocks and cloud floors grow none.

#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/OGOptimization/TerrainScatterGrass.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/JobSystem.h"
#include "engine/Core/RandomStream.h"
#include "engine/Math/Mathf.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/Terrain.h"

#include <optional>

namespace Game::Content::Levels {

using Engine::Color;
using Engine::GameObject;
using Engine::Mathf;
using Engine::Vector3;

namespace {

/// One tapered blade: a triangle from a foot of unit width to a tip one unit up, bent a little
/// forward so it catches the light from both sides.
std::shared_ptr<Engine::Mesh> BladeMesh() {
    static const std::shared_ptr<Engine::Mesh> mesh = [] {
        auto m = std::make_shared<Engine::Mesh>();
        m->name = "GrassBlade";
        m->SetVertices({{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.05f, 1.0f, 0.15f}});
        m->SetTriangles({0, 2, 1});
        m->RecalculateNormals();
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

}  // namespace

std::vector<uint8_t> LevelSceneBuilder::GrassDensity(const Engine::Terrain& terrain, int r,
                                                     int density) const {
    const auto& ground = _level->look.ground;
    const auto& deck = _level->launchPlatform;
    // A pure function of the ground and these few settings: a reload of the level (the same shared
    // terrain) takes the last layer made.
    struct Key {
        const LevelTerrain* terrain;
        int r, density;
        float sandBand, rockHeight, snowHeight, rockSlope, deckWidth, deckBackZ, deckFrontZ;
        bool operator==(const Key&) const = default;
    };
    struct Made {
        std::shared_ptr<const LevelTerrain> terrain;
        Key key;
        std::vector<uint8_t> density;
    };
    static std::optional<Made> last;
    const Key key{
        _terrain.get(),   r,          density,    ground.sandBand, ground.rockHeight, ground.snowHeight,
        ground.rockSlope, deck.width, deck.backZ, deck.frontZ};
    if (last && last->key == key) return last->density;
    last.reset();
    const Engine::TerrainData& data = *terrain.terrainData;
    std::vector<uint8_t> layer(static_cast<size_t>(r) * static_cast<size_t>(r), 0);
    Vector3 origin = terrain.transform()->position();
    const float water = _level->terrain.waterLevel;
    // Where grass grows is a question for the ground alone, asked cell by cell side by side on the
    // job system; the tufts then thin out at random in one pass, the same way for the same level.
    const size_t cells = static_cast<size_t>(r) * static_cast<size_t>(r);
    std::vector<uint8_t> grows(cells, 0);
    Engine::JobSystem::Get().ParallelFor(static_cast<int>(cells), 1024, [&](int begin, int end, int) {
        for (int cell = begin; cell < end; ++cell) {
            const int i = cell / r, j = cell % r;
            float z = origin.z + data.size.z * (static_cast<float>(i) + 0.5f) / static_cast<float>(r);
            float x = origin.x + data.size.x * (static_cast<float>(j) + 0.5f) / static_cast<float>(r);
            if (!_terrain->Contains(x, z)) continue;
            float h = _terrain->HeightAt(x, z);
            // The slope (four more samples) only where the height allows grass.
            bool grassy = h > water + ground.sandBand && h < ground.rockHeight && h < ground.snowHeight &&
                          1.0f - _terrain->NormalAt(x, z).y < ground.rockSlope;
            bool onDeck = Mathf::Abs(x) < _level->launchPlatform.width &&
                          z > _level->launchPlatform.backZ - 4.0f && z < _level->launchPlatform.frontZ + 4.0f;
            grows[static_cast<size_t>(cell)] = grassy && !onDeck ? 1 : 0;
        }
    });
    Engine::RandomStream random(_level->terrain.seed);
    for (size_t cell = 0; cell < cells; ++cell) {
        float keep = random.value();
        if (grows[cell] == 0) continue;
        int blades = density - (keep < 0.35f ? 1 : 0) - (keep < 0.1f ? 1 : 0);
        layer[cell] = static_cast<uint8_t>(Mathf::Max(blades, 0));
    }
    last = Made{_terrain, key, layer};
    return layer;
}

void LevelSceneBuilder::BuildGrass() {
    Engine::Terrain* terrain = _refs->drawnTerrain.get();
    const auto& g = _level->grass;
    LevelTerrain::Shape shape = LevelTerrain::ShapeOf(_level->terrain);
    if (terrain == nullptr || !terrain->terrainData || g.density <= 0 ||
        shape == LevelTerrain::Shape::StreetBlocks || shape == LevelTerrain::Shape::CloudFloor)
        return;
    const auto& ground = _level->look.ground;
    Engine::TerrainData& data = *terrain->terrainData;
    const int r = Mathf::Clamp(g.resolution, 16, 1024);
    const int density = Mathf::Min(g.density, 16);
    Engine::DetailLayer layer;
    layer.name = "Grass";
    layer.resolution = r;
    layer.density = GrassDensity(*terrain, r, density);
    Engine::DetailPrototype prototype;
    prototype.minWidth = Mathf::Max(g.minWidth, 0.01f);
    prototype.maxWidth = Mathf::Max(g.maxWidth, prototype.minWidth);
    prototype.minHeight = Mathf::Max(g.minHeight, 0.01f);
    prototype.maxHeight = Mathf::Max(g.maxHeight, prototype.minHeight);
    Color grass = Colour(ground.grassColor, Color(0.42f, 0.76f, 0.29f), "look.ground.grassColor");
    Color light = Colour(ground.grassLightColor, Color(0.6f, 0.86f, 0.36f), "look.ground.grassLightColor");
    prototype.healthyColor =
        g.healthyColor.empty() ? grass : Colour(g.healthyColor, grass, "grass.healthyColor");
    prototype.dryColor = g.dryColor.empty() ? light : Colour(g.dryColor, light, "grass.dryColor");
    data.detailLayers.push_back(std::move(layer));
    data.detailPrototypes.push_back(prototype);

    GameObject* go = GameObject::Create("TerrainScatterGrass");
    auto* scatter = go->AddComponent<OGOptimization::TerrainScatterGrass>();
    scatter->terrains.emplace_back(terrain);
    scatter->bladeMesh = BladeMesh();
    scatter->instanceDensity = Mathf::Clamp01(g.lowEndDensity);
    auto material = Engine::Material::Create(Color::white(), Engine::ShadingModel::Lit, "Grass");
    material->shader = "Grass";
    material->SetFloat("_WindSpeed", 1.6f);
    // Bent away from the plane within 16 m, strongly, while it flies up to 14 m above.
    material->SetVector("_WindTrailParams", Engine::Vector4(16.0f, 1.4f, 14.0f, 0.0f));
    scatter->bladeMaterial = material;
    _refs->terrainScatterGrass = scatter;
    // In the default mode the terrain draws the same layer itself, near the camera.
    terrain->detailMesh = scatter->bladeMesh;
    terrain->detailMaterial = material;
}

}  // namespace Game::Content::Levels
