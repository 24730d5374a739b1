/*
 * Builds a uniform grid over the box that encloses the lakes' circles and answers point lookups
 * from it. The constructor sizes the cells, counts the lakes touching each, turns the counts into
 * start offsets and writes the lake indices into one flat array. LakesNear maps a point to its
 * cell and returns that slice of the array without testing the circles, so a listed lake may still
 * miss the point. With no lakes the column count stays zero and a lookup returns an empty span.
 */
#include "Game/Content/Levels/LevelLakeGrid.h"

#include <algorithm>
#include <cmath>

namespace Game::Content::Levels {

namespace {

struct CellRange {
    int x0, x1, z0, z1;
};

}  // namespace

LevelLakeGrid::LevelLakeGrid(std::span<const Lake> lakes) {
    if (lakes.empty()) return;
    float maxX = -INFINITY, maxZ = -INFINITY, largest = 0.0f;
    _minX = INFINITY;
    _minZ = INFINITY;
    for (const Lake& lake : lakes) {
        _minX = std::min(_minX, lake.x - lake.radius);
        _minZ = std::min(_minZ, lake.z - lake.radius);
        maxX = std::max(maxX, lake.x + lake.radius);
        maxZ = std::max(maxZ, lake.z + lake.radius);
        largest = std::max(largest, lake.radius);
    }
    // Cells about a lake across, grown until the grid stays small.
    _cell = std::max(2.0f * largest, 1.0f);
    // The added one gives the far edge a cell of its own: an extent of 100 with cells of 20 makes
    // 6. The 64-bit result keeps the product in the loop below from overflowing an int.
    auto count = [&](float extent) { return static_cast<int64_t>(std::floor(extent / _cell)) + 1; };
    while (count(maxX - _minX) * count(maxZ - _minZ) > MaxCells) _cell *= 2.0f;
    _columns = static_cast<int>(count(maxX - _minX));
    _rows = static_cast<int>(count(maxZ - _minZ));

    auto rangeOf = [&](const Lake& lake) {
        auto cell = [&](float v, float origin, int cells) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / _cell)), 0, cells - 1);
        };
        return CellRange{cell(lake.x - lake.radius, _minX, _columns),
                         cell(lake.x + lake.radius, _minX, _columns),
                         cell(lake.z - lake.radius, _minZ, _rows), cell(lake.z + lake.radius, _minZ, _rows)};
    };
    // Two passes: count per cell, then fill, so each cell's lakes stay in the level's order.
    std::vector<uint32_t> counts(static_cast<size_t>(_columns) * static_cast<size_t>(_rows) + 1, 0);
    for (const Lake& lake : lakes) {
        CellRange r = rangeOf(lake);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) ++counts[static_cast<size_t>(z) * _columns + x + 1];
    }
    for (size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
    // Copied before the fill, which uses counts as write cursors and moves each one to the end of
    // its cell.
    _starts = counts;
    _indices.resize(counts.back());
    for (uint32_t index = 0; index < lakes.size(); ++index) {
        CellRange r = rangeOf(lakes[index]);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                _indices[counts[static_cast<size_t>(z) * _columns + x]++] = index;
    }
}

std::span<const uint32_t> LevelLakeGrid::LakesNear(float x, float z) const {
    if (_columns == 0) return {};
    float cx = std::floor((x - _minX) / _cell), cz = std::floor((z - _minZ) / _cell);
    // The negated test also turns away NaN, and it has to pass before the casts to size_t.
    if (!(cx >= 0.0f && cz >= 0.0f && cx < static_cast<float>(_columns) && cz < static_cast<float>(_rows)))
        return {};
    size_t cell = static_cast<size_t>(cz) * static_cast<size_t>(_columns) + static_cast<size_t>(cx);
    return std::span<const uint32_t>(_indices).subspan(_starts[cell], _starts[cell + 1] - _starts[cell]);
}

}  // namespace Game::Content::Levels
