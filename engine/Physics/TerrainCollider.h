#pragma once
// TerrainCollider: a height grid whose first sample sits at the Transform's position, samples
// spaced evenly over size.x (along x) and size.z (along z); heights are fractions 0..1 of size.y.
// The Transform's rotation applies, its scale does not (size says how big the terrain is).
// The grid is kept by the collider and read by Bullet in place, so a 513 x 513 grid costs one
// copy when it is set and nothing per step.

#include <vector>

#include "engine/Physics/Collider.h"

namespace Engine {

class TerrainCollider final : public Clonable<TerrainCollider, Collider> {
public:
    TerrainCollider() = default;

    /// samplesX x samplesZ heights, row-major (index z * samplesX + x), each 0..1 of size.y.
    /// A grid smaller than 2 x 2 or with too few values is refused with an error (flat ground).
    void SetHeights(int samplesX, int samplesZ, std::vector<float> normalizedHeights, Vector3 size);
    int samplesX() const { return _samplesX; }
    int samplesZ() const { return _samplesZ; }
    Vector3 size() const { return _size; }
    /// Height of the surface in world space at a world x, z (the triangles Bullet collides with);
    /// edge heights outside the grid.
    float SampleHeight(Vector3 worldPosition) const;

protected:
    void BuildShape(ColliderRecord& record, Vector3 lossyScale) const override;

private:
    std::vector<float> _heights;  // metres above the Transform
    int _samplesX = 0;
    int _samplesZ = 0;
    Vector3 _size;
};

}  // namespace Engine
