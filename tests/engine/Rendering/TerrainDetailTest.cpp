// The terrain's detail tiles: the blades a reload of the same ground scatters again are kept, and
// any change to what the scatter reads (heights, density) scatters anew; a headless run scatters
// and draws none.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Terrain.h"

namespace {

using namespace Engine;

constexpr int kCells = 64;  // two tiles per side

struct Ground {
    float height = 0.0f;
    /// Grass only in the first tile's rows (z < 32 cells) when true.
    bool nearHalfOnly = false;
    /// Under a backend that takes bare frames (a headless run).
    bool headless = false;
};

/// A 128 m square terrain with grass, under a camera at the origin's corner looking on; returns
/// the tiles it draws on its first frame.
int TilesDrawn(const Ground& g) {
    FrameLoop::Reset();
    if (g.headless)
        RenderSystem::Install(std::make_unique<NullRenderBackend>(NullRenderBackend::Content::FramesOnly));
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto* terrain = GameObject::Create("Terrain")->AddComponent<Terrain>();
    auto data = std::make_shared<TerrainData>();
    data->heightmap = HeightGrid::Flat(17, 17, 128.0f, 128.0f);
    for (float& h : data->heightmap.heights) h = g.height;
    data->size = {128.0f, 10.0f, 128.0f};
    data->seed = 7;
    DetailLayer layer;
    layer.resolution = kCells;
    layer.density.assign(kCells * kCells, 1);
    if (g.nearHalfOnly)
        for (int i = kCells / 2 * kCells; i < kCells * kCells; ++i) layer.density[static_cast<size_t>(i)] = 0;
    data->detailLayers.push_back(layer);
    data->detailPrototypes.push_back({});
    terrain->terrainData = data;
    terrain->detailObjectDistance = 1000.0f;
    terrain->detailMesh = MeshFactory::Quad();
    terrain->detailMaterial = Material::Create(Color::white(), ShadingModel::Lit, "Grass");
    FrameLoop::Tick(1.0 / 60.0);
    const int drawn = terrain->detailTilesDrawn();
    FrameLoop::Reset();
    if (g.headless) RenderSystem::Uninstall();
    return drawn;
}

TEST(TerrainDetail, ReloadedGroundKeepsItsBladesAndChangedGroundScattersAnew) {
    struct Case {
        const char* what;
        Ground ground;
        int tiles;
    };
    const Case cases[] = {
        {"grass everywhere", {}, 4},
        {"the same ground again", {}, 4},
        {"grass on the near half only", {0.0f, true}, 2},
        {"the whole ground again", {}, 4},
        {"the ground far below the camera's reach", {-5000.0f, false}, 0},
        {"a headless run, which draws nothing", {0.0f, false, true}, 0},
        {"the whole ground drawn after it", {}, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(TilesDrawn(c.ground), c.tiles) << c.what;
}

}  // namespace
