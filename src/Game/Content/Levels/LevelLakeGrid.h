#pragma once
// LevelLakeGrid: which lakes can reach a point, for terrain sampling. Every lake is entered in the
// square cells its circle overlaps, so a sample looks at the few lakes of its cell instead of every
// lake of the level. Each cell lists its lakes in the level's order, which the terrain needs: lakes
// are blended into the ground one after another.

#include <cstdint>
#include <span>
#include <vector>

#include "Game/Content/Levels/LevelDescription.h"

namespace Game::Content::Levels {

class LevelLakeGrid {
public:
    using Lake = LevelDescription::Lake;

    /// Cells beyond this many in all would cost more than they save; larger lakes then make the
    /// cells larger.
    static constexpr int64_t MaxCells = 1 << 16;

    LevelLakeGrid() = default;
    explicit LevelLakeGrid(std::span<const Lake> lakes);

    /// Indices (ascending) of the lakes whose circle may hold the point.
    std::span<const uint32_t> LakesNear(float x, float z) const;

private:
    float _minX = 0.0f, _minZ = 0.0f, _cell = 1.0f;
    int _columns = 0, _rows = 0;
    /// Cell i holds _indices[_starts[i] .. _starts[i + 1]).
    std::vector<uint32_t> _starts;
    std::vector<uint32_t> _indices;
};

}  // namespace Game::Content::Levels
