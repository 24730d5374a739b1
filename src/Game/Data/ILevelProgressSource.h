#pragma once
// What LevelData asks of the universes manager and the save game to answer questions about the
// player's progress. The running game answers from its services; tests answer directly.

namespace Game::Data {

class LevelData;
class UniverseData;

class ILevelProgressSource {
public:
    virtual ~ILevelProgressSource() = default;

    /// The universe that holds the level (null when none does).
    virtual const UniverseData* GetLevelDataUniverseData(const LevelData& level) = 0;
    /// The index of a universe in the universe list (-1 when it is not there).
    virtual int GetUniverseDataIndex(const UniverseData* universe) = 0;
    /// The level's index in the flat list of all levels.
    virtual int GetLevelDataIndex(const LevelData& level) = 0;
    /// The save game's level counter: levels completed over the whole game.
    virtual int GetCurrentLevelCounter() = 0;
};

}  // namespace Game::Data
