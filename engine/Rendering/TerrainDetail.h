#pragma once
// TerrainDetail: scatters the instances of a terrain's detail layer (grass blades) once, from a
// random stream the caller seeds, so the same terrain always grows the same grass and nothing
// else's random sequence moves. Each cell of the layer grows as many instances as its density,
// spread uniformly over the cell, standing on the ground.

#include <cstdint>
#include <vector>

#include "engine/Core/RandomStream.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class Terrain;

/// One blade as the grass program reads it: 24 bytes, no padding.
struct GrassBlade {
    /// World position of its foot.
    Vector3 position;
    /// Width and height, metres.
    Vector2 size;
    /// 0 healthy to 1 dry colour.
    float colorLerp = 0.0f;
};
static_assert(sizeof(GrassBlade) == 24, "the grass program reads 24-byte records");

struct DetailScatterSettings {
    /// Keep only blades at z >= minZ with |x| <= halfWidthX (world metres).
    bool prune = false;
    float minZ = 0.0f;
    float halfWidthX = 0.0f;
    /// Fraction of blades kept (another draw per blade when below 1).
    float instanceDensity = 1.0f;
};

class TerrainDetail {
public:
    /// Appends the blades of layer layerIndex; false (nothing added) when the terrain has no
    /// such layer or prototype. Per blade the stream gives u, v, [keep], width, height, colour.
    static bool Scatter(const Terrain& terrain, int layerIndex, RandomStream& random,
                        const DetailScatterSettings& settings, std::vector<GrassBlade>& out);
};

}  // namespace Engine
