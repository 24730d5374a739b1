/*
 * Holds a height grid in metres and serves it two ways: BuildShape passes it on as a collision
 * heightfield, while SampleHeight interpolates it directly, without a physics query. SetHeights
 * checks and replaces the grid, then reports the change through ShapeChanged. Before the first
 * SetHeights the sample counts are 0, which both readers test first.
 */
#include "engine/Physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/ColliderShapes.h"

namespace Engine {

void TerrainCollider::SetHeights(int samplesX, int samplesZ, std::vector<float> normalizedHeights,
                                 Vector3 size) {
    // Zero marks an unusable grid. The counts are tested before the cast, as a negative one would
    // turn into a huge size_t.
    size_t needed =
        samplesX >= 2 && samplesZ >= 2 ? static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ) : 0;
    if (needed == 0 || normalizedHeights.size() < needed) {
        Debug::LogError("[Physics] Terrain grid " + std::to_string(samplesX) + " x " +
                            std::to_string(samplesZ) + " with " + std::to_string(normalizedHeights.size()) +
                            " heights is unusable; using flat ground.",
                        this);
        samplesX = samplesZ = 2;
        normalizedHeights.assign(4, 0.0f);
    }
    // Surplus values are cut off, so the array holds exactly one height per sample.
    normalizedHeights.resize(static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ));
    float height = std::isfinite(size.y) ? size.y : 0.0f;
    // Clamped before scaling: with size.y 50, 0.5 is stored as 25 and 1.2 as 50; NaN and
    // infinities become 0.
    for (float& h : normalizedHeights) h = (std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f) * height;
    _heights = std::move(normalizedHeights);
    _samplesX = samplesX;
    _samplesZ = samplesZ;
    _size = size;
    ShapeChanged();
}

float TerrainCollider::SampleHeight(Vector3 worldPosition) const {
    if (_samplesX < 2 || _samplesZ < 2) return transform()->position().y;
    Transform* t = transform();
    Quaternion rotation = t->rotation();
    Vector3 origin = t->position();
    Vector3 local = Quaternion::Inverse(rotation) * (worldPosition - origin);
    float cellX = _size.x / static_cast<float>(_samplesX - 1);
    float cellZ = _size.z / static_cast<float>(_samplesZ - 1);
    // Position in cells: size.x 100 with 11 samples gives 10 m cells, so local.x 37 becomes 3.7,
    // column 3 and fraction 0.7.
    float gx = cellX != 0.0f ? std::clamp(local.x / cellX, 0.0f, static_cast<float>(_samplesX - 1)) : 0.0f;
    float gz = cellZ != 0.0f ? std::clamp(local.z / cellZ, 0.0f, static_cast<float>(_samplesZ - 1)) : 0.0f;
    // On the far edge gx equals _samplesX - 1; taking the cell before it keeps x + 1 inside the
    // grid, with fx 1.
    int x = std::min(static_cast<int>(gx), _samplesX - 2);
    int z = std::min(static_cast<int>(gz), _samplesZ - 2);
    float fx = gx - static_cast<float>(x), fz = gz - static_cast<float>(z);
    auto h = [this](int i, int j) {
        return _heights[static_cast<size_t>(j) * static_cast<size_t>(_samplesX) + static_cast<size_t>(i)];
    };
    // The same split of each cell as the collision triangles: diagonal from (x, z + 1) to (x + 1, z).
    float y;
    if (fx + fz <= 1.0f) {
        y = h(x, z) + fx * (h(x + 1, z) - h(x, z)) + fz * (h(x, z + 1) - h(x, z));
    } else {
        y = h(x + 1, z + 1) + (1.0f - fx) * (h(x, z + 1) - h(x + 1, z + 1)) +
            (1.0f - fz) * (h(x + 1, z) - h(x + 1, z + 1));
    }
    return (origin + rotation * Vector3{local.x, y, local.z}).y;
}

void TerrainCollider::BuildShape(ColliderRecord& record, Vector3 lossyScale) const {
    (void)lossyScale;
    if (_samplesX < 2 || _samplesZ < 2) {
        ColliderShapes::BuildHeightfield(record, 2, 2, std::vector<float>(4, 0.0f), {1.0f, 1.0f, 1.0f});
        return;
    }
    // N samples span N - 1 cells. The y scale is 1 because the stored heights are already
    // multiplied by size.y.
    Vector3 cell{_size.x / static_cast<float>(_samplesX - 1), 1.0f,
                 _size.z / static_cast<float>(_samplesZ - 1)};
    ColliderShapes::BuildHeightfield(record, _samplesX, _samplesZ, _heights, cell);
}

}  // namespace Engine
