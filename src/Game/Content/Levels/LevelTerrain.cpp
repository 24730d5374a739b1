#include "Game/Content/Levels/LevelTerrain.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Game/Content/ContentColor.h"
#include "engine/Core/JobSystem.h"
#include "engine/Math/Mathf.h"

namespace Game::Content::Levels {

using Engine::Color;
using Engine::Mathf;
using Engine::Vector3;

namespace {

/// Terrain samples per job batch: a few rows, enough to outweigh the hand-out.
constexpr int kSamplesPerBatch = 1024;

/// Noise-space offsets of a seed, so two seeds sample different parts of the noise.
struct SeedOffset {
    float x;
    float z;
};

SeedOffset OffsetOf(int seed, int salt) {
    uint32_t h = static_cast<uint32_t>(seed) * 2654435761u + static_cast<uint32_t>(salt) * 40503u + 12345u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return {static_cast<float>(h & 0xFFFFu) / 65536.0f * 200.0f + 10.0f,
            static_cast<float>((h >> 16) & 0xFFFFu) / 65536.0f * 200.0f + 10.0f};
}

/// Fractal noise in about [0, 1].
float Fbm(float x, float z, int octaves) {
    float sum = 0.0f, amplitude = 1.0f, frequency = 1.0f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Mathf::PerlinNoise(x * frequency + 31.7f * static_cast<float>(i),
                                  z * frequency - 17.3f * static_cast<float>(i)) *
               amplitude;
        norm += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.03f;
    }
    return sum / norm;
}

/// Ridged noise in [0, 1]: sharp crests where plain noise crosses its middle.
float Ridged(float x, float z) {
    float sum = 0.0f, amplitude = 1.0f, frequency = 1.0f, norm = 0.0f;
    for (int i = 0; i < 4; ++i) {
        float n = 1.0f - Mathf::Abs(Mathf::PerlinNoise(x * frequency + 7.1f * static_cast<float>(i),
                                                       z * frequency + 3.3f * static_cast<float>(i)) *
                                        2.0f -
                                    1.0f);
        sum += n * n * amplitude;
        norm += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.1f;
    }
    return sum / norm;
}

float SmoothMax(float a, float b, float k) {
    float h = Mathf::Clamp01(0.5f + 0.5f * (a - b) / k);
    return Mathf::LerpUnclamped(b, a, h) + k * h * (1.0f - h);
}

float Smooth(float edge0, float edge1, float x) {
    float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

/// Billowing noise in [0, 1]: round domes (cloud tops) where ridged noise has crests.
float Billow(float x, float z) {
    float sum = 0.0f, amplitude = 1.0f, frequency = 1.0f, norm = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float n = Mathf::Abs(Mathf::PerlinNoise(x * frequency + 5.3f * static_cast<float>(i),
                                                z * frequency - 2.9f * static_cast<float>(i)) *
                                 2.0f -
                             1.0f);
        sum += Mathf::Sqrt(n) * amplitude;
        norm += amplitude;
        amplitude *= 0.45f;
        frequency *= 2.2f;
    }
    return sum / norm;
}

/// 0 inside a block, 1 on a street, blended over a metre at the kerb.
float StreetMask(const LevelDescription::Terrain& s, float x, float z) {
    float cell = s.streetBlockSize + s.streetWidth;
    auto across = [&](float v) {
        float u = std::fmod(v + s.streetWidth * 0.5f, cell);
        if (u < 0.0f) u += cell;
        float fromStreet = u <= s.streetWidth ? 0.0f : Mathf::Min(u - s.streetWidth, cell - u);
        return 1.0f - Smooth(0.0f, 1.0f, fromStreet);
    };
    return Mathf::Max(across(x), across(z));
}

}  // namespace

LevelTerrain::Shape LevelTerrain::ShapeOf(const LevelDescription::Terrain& settings) {
    if (settings.shape == "Islands") return Shape::Islands;
    if (settings.shape == "CloudFloor") return Shape::CloudFloor;
    if (settings.shape == "StreetBlocks") return Shape::StreetBlocks;
    return Shape::Valley;
}

Vector3 LevelTerrain::StreetBlockCenter(const LevelDescription::Terrain& s, float worldX, float worldZ) {
    float cell = s.streetBlockSize + s.streetWidth;
    float bx = std::floor((worldX + s.streetWidth * 0.5f) / cell);
    float bz = std::floor((worldZ + s.streetWidth * 0.5f) / cell);
    return {bx * cell + s.streetWidth * 0.5f + s.streetBlockSize * 0.5f, 0.0f,
            bz * cell + s.streetWidth * 0.5f + s.streetBlockSize * 0.5f};
}

float LevelTerrain::CorridorCenterX(const LevelDescription::Terrain& s, float worldZ) {
    // Straight at the slingshot, winding further on.
    float fade = Smooth(60.0f, 320.0f, worldZ);
    float phase = 2.0f * Mathf::PI * worldZ / s.valleyMeanderWavelength;
    float swing = Mathf::Sin(phase) + 0.3f * Mathf::Sin(phase * 2.3f + 1.3f);
    return s.valleyMeanderAmplitude * swing * fade / 1.3f;
}

float LevelTerrain::HeightFunction(const LevelDescription::Terrain& s, float x, float z,
                                   const LevelLakeGrid* lakes) {
    return HeightOf(s, ShapeOf(s), x, z, lakes);
}

float LevelTerrain::HeightOf(const LevelDescription::Terrain& s, Shape shape, float x, float z,
                             const LevelLakeGrid* lakes) {
    SeedOffset hillsSeed = OffsetOf(s.seed, 1);
    SeedOffset mountainSeed = OffsetOf(s.seed, 2);

    float along = Mathf::Clamp01(z / Mathf::Max(s.startZ + s.length, 1.0f));
    float floor = s.valleyFloorHeight - s.valleyDescent * along;
    float hills =
        (Fbm(x * s.rollingHillsScale + hillsSeed.x, z * s.rollingHillsScale + hillsSeed.z, 3) - 0.5f) * 2.0f *
        s.rollingHillsHeight;
    // The floor stays dry outside the lakes and the sea.
    float ground = SmoothMax(floor + hills, s.waterLevel + 1.2f, 1.5f);
    if (shape == Shape::CloudFloor) {
        // Domes of cloud; the water (if any) lies far below.
        hills = Billow(x * s.rollingHillsScale + hillsSeed.x, z * s.rollingHillsScale + hillsSeed.z) *
                s.rollingHillsHeight;
        ground = floor + hills;
    } else if (shape == Shape::Islands) {
        // The sea floor, broken by islands where the noise rises above the coverage's threshold.
        SeedOffset islandSeed = OffsetOf(s.seed, 4);
        float n = Fbm(x * s.islandScale + islandSeed.x, z * s.islandScale + islandSeed.z, 4);
        float threshold = Mathf::Lerp(0.68f, 0.38f, Mathf::Clamp01(s.islandCoverage));
        float land = Smooth(threshold - 0.02f, threshold + 0.06f, n);
        float rise = Smooth(threshold, threshold + 0.25f, n);
        ground =
            s.waterLevel - s.seaDepth + land * (s.seaDepth + 1.0f + s.islandHeight * rise + hills * 0.3f);
        hills *= land;
    } else if (shape == Shape::StreetBlocks) {
        // Level streets and raised pavement blocks.
        ground = SmoothMax(floor, s.waterLevel + 1.2f, 1.5f) + 0.35f * (1.0f - StreetMask(s, x, z));
        hills = 0.0f;
    }

    float d = Mathf::Abs(x - CorridorCenterX(s, z));
    float side = Smooth(s.valleyHalfWidth, s.valleyHalfWidth + s.mountainRise, d);
    // Open ground behind the launch: the mountains begin some way past the back coast.
    if (s.backSeaZ) side *= Smooth(*s.backSeaZ + 60.0f, *s.backSeaZ + 320.0f, z);
    // Off the mountains (side 0) the ridges weigh nothing: any value in [0, 1] gives the same height.
    float ridge = side > 0.0f ? Ridged(x * s.mountainNoiseScale + mountainSeed.x,
                                       z * s.mountainNoiseScale + mountainSeed.z)
                              : 0.0f;
    float mountains = std::pow(side, 1.4f) * s.mountainHeight * (0.3f + 0.95f * ridge);
    float h = ground + hills * side + mountains;

    // The launch hill: a flat top at the slingshot, sloping down into the valley.
    float r = Mathf::Sqrt(x * x + z * z);
    float pad = 1.0f - Smooth(s.launchHillRadius, s.launchHillRadius + s.launchHillFalloff, r);
    h = Mathf::LerpUnclamped(h, Mathf::Max(h, s.launchHillHeight), pad);
    if (r < s.launchHillRadius) h = s.launchHillHeight;

    auto dig = [&](const LevelDescription::Lake& lake) {
        float dl = Mathf::Sqrt((x - lake.x) * (x - lake.x) + (z - lake.z) * (z - lake.z));
        float w = 1.0f - Smooth(lake.radius * 0.45f, lake.radius, dl);
        h = Mathf::LerpUnclamped(h, s.waterLevel - lake.depth, w * (1.0f - side));
    };
    // A lake changes nothing beyond its radius, so only the lakes near the point need a look.
    if (lakes != nullptr) {
        for (uint32_t index : lakes->LakesNear(x, z)) dig(s.lakes[index]);
    } else {
        for (const auto& lake : s.lakes) dig(lake);
    }
    if (s.backSeaZ) {
        float sea = 1.0f - Smooth(*s.backSeaZ - 130.0f, *s.backSeaZ, z);
        h = Mathf::LerpUnclamped(h, s.waterLevel - s.seaDepth, sea);
    }
    if (s.seaStartZ) {
        float sea = Smooth(*s.seaStartZ, *s.seaStartZ + 140.0f, z);
        h = Mathf::LerpUnclamped(h, s.waterLevel - s.seaDepth, sea * (1.0f - 0.8f * side));
    }
    return h;
}

LevelTerrain LevelTerrain::Generate(const LevelDescription::Terrain& settings,
                                    const LevelThemeLook::Ground& ground) {
    return *Shared(settings, ground);
}

std::shared_ptr<const LevelTerrain> LevelTerrain::Shared(const LevelDescription::Terrain& settings,
                                                         const LevelThemeLook::Ground& ground) {
    // Every attempt reloads its level, and the ground is a pure function of its settings: the last
    // one made is kept (a few MB) so a reload takes it instead of sampling the noise again.
    struct Made {
        LevelDescription::Terrain settings;
        LevelThemeLook::Ground ground;
        std::shared_ptr<const LevelTerrain> terrain;
    };
    static std::optional<Made> last;
    if (last && last->settings == settings && last->ground == ground) return last->terrain;
    last.reset();  // the old ground goes before the new one is made
    auto made = std::make_shared<const LevelTerrain>(GenerateAnew(settings, ground));
    last = Made{settings, ground, made};
    return made;
}

LevelTerrain LevelTerrain::GenerateAnew(const LevelDescription::Terrain& settings,
                                        const LevelThemeLook::Ground& ground) {
    LevelTerrain t;
    t._settings = settings;
    t._grid =
        Engine::HeightGrid::Flat(settings.resolutionX, settings.resolutionZ, settings.width, settings.length);
    t._origin = Vector3{-settings.width * 0.5f, 0.0f, settings.startZ};
    float cellX = t._grid.cellX(), cellZ = t._grid.cellZ();
    t._minHeight = Mathf::Infinity;
    t._maxHeight = Mathf::NegativeInfinity;
    const LevelLakeGrid lakes(settings.lakes);
    const Shape shape = ShapeOf(settings);
    // Every sample stands on its own, so the rows are shared out over the job system's threads.
    const int width = settings.resolutionX;
    Engine::JobSystem::Get().ParallelFor(
        static_cast<int>(t._grid.heights.size()), kSamplesPerBatch, [&](int begin, int end, int) {
            for (int i = begin; i < end; ++i) {
                const int x = i % width, z = i / width;
                t._grid.heights[static_cast<size_t>(i)] =
                    HeightOf(settings, shape, t._origin.x + static_cast<float>(x) * cellX,
                             t._origin.z + static_cast<float>(z) * cellZ, &lakes);
            }
        });
    for (float h : t._grid.heights) {
        t._minHeight = Mathf::Min(t._minHeight, h);
        t._maxHeight = Mathf::Max(t._maxHeight, h);
    }
    t.Paint(ground);
    return t;
}

void LevelTerrain::Paint(const LevelThemeLook::Ground& g) {
    // The colours are read (and a bad one reported) now; the layer is painted when first drawn.
    const GroundColors colors{
        ContentColor::Parse(g.grassColor, Color(0.42f, 0.76f, 0.29f), "look.ground.grassColor"),
        ContentColor::Parse(g.grassLightColor, Color(0.6f, 0.86f, 0.36f), "look.ground.grassLightColor"),
        ContentColor::Parse(g.sandColor, Color(0.95f, 0.87f, 0.61f), "look.ground.sandColor"),
        ContentColor::Parse(g.underwaterColor, Color(0.79f, 0.72f, 0.49f), "look.ground.underwaterColor"),
        ContentColor::Parse(g.rockColor, Color(0.6f, 0.57f, 0.53f), "look.ground.rockColor"),
        ContentColor::Parse(g.snowColor, Color(0.97f, 0.98f, 1.0f), "look.ground.snowColor"),
        ContentColor::Parse(g.streetColor, Color(0.29f, 0.31f, 0.34f), "look.ground.streetColor"),
        ContentColor::Parse(g.pavementColor, Color(0.7f, 0.7f, 0.68f), "look.ground.pavementColor"),
    };
    _grid.SetColorPainter(
        [colors, g, settings = _settings, origin = _origin](const Engine::HeightGrid& grid) {
            return PaintColors(grid, settings, origin, g, colors);
        });
}

std::vector<Color> LevelTerrain::PaintColors(const Engine::HeightGrid& grid,
                                             const LevelDescription::Terrain& settings, Vector3 origin,
                                             const LevelThemeLook::Ground& g, const GroundColors& colors) {
    const auto& [grass, grassLight, sand, wet, rock, snow, asphalt, pavement] = colors;
    float water = settings.waterLevel;
    SeedOffset tint = OffsetOf(settings.seed, 3);
    bool streets = ShapeOf(settings) == Shape::StreetBlocks;
    std::vector<Color> out(grid.heights.size(), grass);
    auto paint = [&](int x, int z) {
        float h = grid.HeightAt(x, z);
        float slope = 1.0f - grid.NormalAt(x, z).y;
        float wx = static_cast<float>(x) * grid.cellX(), wz = static_cast<float>(z) * grid.cellZ();
        float patches = Fbm(wx * 0.018f + tint.x, wz * 0.018f + tint.z, 3);
        if (streets) {
            float worldX = origin.x + wx, worldZ = origin.z + wz;
            float inTown = 1.0f - Smooth(settings.valleyHalfWidth, settings.valleyHalfWidth + 20.0f,
                                         Mathf::Abs(worldX - CorridorCenterX(settings, worldZ)));
            float street = StreetMask(settings, worldX, worldZ) * inTown;
            // Pavement blocks in the town, the theme's ground beyond it.
            Color town = Color::Lerp(pavement, asphalt, street);
            Color c = Color::Lerp(Color::Lerp(grass, grassLight, Smooth(0.4f, 0.7f, patches)), town, inTown);
            c = Color::Lerp(c, wet, 1.0f - Smooth(water - 1.5f, water - 0.2f, h));
            c.a = 1.0f;
            return c;
        }
        Color c = Color::Lerp(grass, grassLight, Smooth(0.4f, 0.7f, patches));
        // Sand along the shores, darker under the water.
        c = Color::Lerp(c, sand, 1.0f - Smooth(water + g.sandBand * 0.6f, water + g.sandBand, h));
        c = Color::Lerp(c, wet, 1.0f - Smooth(water - 1.5f, water - 0.2f, h));
        // Bare rock on steep ground and on the heights, where the mountains begin.
        float slopeRock = Smooth(g.rockSlope - 0.04f, g.rockSlope + 0.12f, slope);
        float heightRock = Smooth(g.rockHeight, g.rockHeight + 35.0f, h + (patches - 0.5f) * 24.0f);
        float rockiness = Mathf::Max(slopeRock, heightRock);
        Color stone = Color::Lerp(rock, Color::Lerp(rock, Color::white(), 0.25f), Smooth(40.0f, 110.0f, h));
        c = Color::Lerp(c, stone, rockiness);
        // Snow above the snow line, thinned on the steepest faces.
        float snowLine = g.snowHeight + (patches - 0.5f) * 14.0f;
        float snowCover = Smooth(snowLine, snowLine + 6.0f, h) * (1.0f - Smooth(0.45f, 0.7f, slope));
        c = Color::Lerp(c, snow, snowCover);
        c.a = 1.0f;
        return c;
    };
    // Each sample reads the finished heights and writes its own colour.
    const int width = grid.resolutionX;
    Engine::JobSystem::Get().ParallelFor(static_cast<int>(out.size()), kSamplesPerBatch,
                                         [&](int begin, int end, int) {
                                             for (int i = begin; i < end; ++i)
                                                 out[static_cast<size_t>(i)] = paint(i % width, i / width);
                                         });
    return out;
}

float LevelTerrain::HeightAt(float worldX, float worldZ) const {
    return _grid.SampleHeight(worldX - _origin.x, worldZ - _origin.z);
}

Vector3 LevelTerrain::NormalAt(float worldX, float worldZ) const {
    if (!_grid.IsValid()) return Vector3::up();
    float cx = _grid.cellX(), cz = _grid.cellZ();
    float hl = HeightAt(worldX - cx, worldZ), hr = HeightAt(worldX + cx, worldZ);
    float hd = HeightAt(worldX, worldZ - cz), hu = HeightAt(worldX, worldZ + cz);
    Vector3 n{(hl - hr) / (2.0f * cx), 1.0f, (hd - hu) / (2.0f * cz)};
    return n.normalized();
}

bool LevelTerrain::Contains(float worldX, float worldZ, float margin) const {
    float lx = worldX - _origin.x, lz = worldZ - _origin.z;
    return lx >= margin && lz >= margin && lx <= _grid.sizeX - margin && lz <= _grid.sizeZ - margin;
}

}  // namespace Game::Content::Levels
