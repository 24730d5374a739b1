#pragma once
// LevelTerrain: the procedural heightfield of a level and its colour layer, from the level's
// terrain settings and the theme's ground colours. The same seed and settings always give the
// same ground, sample for sample.
//
// Shape, in the level's world frame (slingshot at x = z = 0, flight along +z): a round launch hill
// with a flat top at the slingshot; a valley corridor that winds down +z (its centre swings
// sideways, its floor descends slowly and rolls in low hills, never below the water outside lakes
// and the sea); mountains rising on both sides with ridged noise; round lakes dug into the floor;
// and, when the level has one, a beach and the sea at the far end.
//
// Colour layer per sample: grass in two shades, sand near the water, darker sand under it, rock on
// steep slopes and snow above the snow line.

#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Content/Levels/LevelDescription.h"
#include "Game/Content/Levels/LevelLakeGrid.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"
#include "engine/Rendering/MeshFactory.h"

namespace Game::Content::Levels {

class LevelTerrain {
public:
    LevelTerrain() = default;

    /// Samples the height function onto the grid and paints the colour layer.
    static LevelTerrain Generate(const LevelDescription::Terrain& settings,
                                 const LevelThemeLook::Ground& ground);
    /// The same ground, shared: the last one made is kept, so a reload of the level gets the very
    /// same terrain (and what was built from it can be kept too).
    static std::shared_ptr<const LevelTerrain> Shared(const LevelDescription::Terrain& settings,
                                                      const LevelThemeLook::Ground& ground);

    enum class Shape { Valley, Islands, CloudFloor, StreetBlocks };
    static Shape ShapeOf(const LevelDescription::Terrain& settings);
    /// StreetBlocks: the world centre (y 0) of the street block holding a world x, z.
    static Engine::Vector3 StreetBlockCenter(const LevelDescription::Terrain& settings, float worldX,
                                             float worldZ);

    /// The procedural height at a world position (what the grid samples). lakes, when given, must
    /// be the grid of settings.lakes; without it every lake is looked at.
    static float HeightFunction(const LevelDescription::Terrain& settings, float worldX, float worldZ,
                                const LevelLakeGrid* lakes = nullptr);
    /// x of the valley corridor's centre line at a world z (0 at the slingshot).
    static float CorridorCenterX(const LevelDescription::Terrain& settings, float worldZ);

    const Engine::HeightGrid& grid() const { return _grid; }
    /// World position of sample (0, 0) at height 0: the grid spans +x and +z from here.
    Engine::Vector3 origin() const { return _origin; }
    float minHeight() const { return _minHeight; }
    float maxHeight() const { return _maxHeight; }
    const LevelDescription::Terrain& settings() const { return _settings; }

    /// Bilinear height of the grid at a world x, z (edge heights outside).
    float HeightAt(float worldX, float worldZ) const;
    /// Unit normal of the grid near a world x, z.
    Engine::Vector3 NormalAt(float worldX, float worldZ) const;
    /// Steepness 0 (flat) to 1 (vertical) near a world x, z.
    float SlopeAt(float worldX, float worldZ) const { return 1.0f - NormalAt(worldX, worldZ).y; }
    /// Whether the world x, z lies on the grid (with margin metres kept from the edges).
    bool Contains(float worldX, float worldZ, float margin = 0.0f) const;
    /// Whether the ground there is under the water level.
    bool IsUnderWater(float worldX, float worldZ) const {
        return HeightAt(worldX, worldZ) < _settings.waterLevel;
    }

private:
    /// HeightFunction for a shape already read from the settings.
    static float HeightOf(const LevelDescription::Terrain& settings, Shape shape, float worldX, float worldZ,
                          const LevelLakeGrid* lakes);
    static LevelTerrain GenerateAnew(const LevelDescription::Terrain& settings,
                                     const LevelThemeLook::Ground& ground);
    /// Hands the grid its colour layer, painted on first read.
    void Paint(const LevelThemeLook::Ground& ground);
    struct GroundColors {
        Engine::Color grass, grassLight, sand, wet, rock, snow, asphalt, pavement;
    };
    static std::vector<Engine::Color> PaintColors(const Engine::HeightGrid& grid,
                                                  const LevelDescription::Terrain& settings,
                                                  Engine::Vector3 origin,
                                                  const LevelThemeLook::Ground& ground,
                                                  const GroundColors& colors);

    LevelDescription::Terrain _settings;
    Engine::HeightGrid _grid;
    Engine::Vector3 _origin;
    float _minHeight = 0.0f;
    float _maxHeight = 0.0f;
};

}  // namespace Game::Content::Levels
