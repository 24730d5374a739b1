#pragma once
// CurrencySpawnArea: a volume of the level filled with coin groups when the level starts. The
// trigger's bounds are walked on a grid; points may be dropped to the ground, points where
// something stands are skipped, and either every point or a random few get a group. The grid is
// capped (kMaxCandidates), so a huge volume with a tiny step cannot stall the level's start.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class Collider;
}

namespace Game::Objects::Others {

class CurrencySpawnArea : public Engine::Clonable<CurrencySpawnArea, Core::GameBehaviour> {
public:
    static constexpr int kMaxCandidates = 1024;

    bool spawnFloored = false;
    bool spawnRandomly = false;
    int spawnAmount = 1;
    bool useDifferentMinDistances = false;
    float minDistanceBetweenCurrencyCollectibles = 10.0f;
    float minXDistanceBetweenCurrencyCollectibles = 10.0f;
    float minYDistanceBetweenCurrencyCollectibles = 10.0f;
    float minZDistanceBetweenCurrencyCollectibles = 10.0f;
    /// The coin group created at each chosen point.
    Engine::Template currencyCollectiblesGroupTemplate;
    /// The volume to fill; switched off once filled.
    Engine::Ref<Engine::Collider> meshTrigger;

    /// The grid points the area would fill (before the random pick).
    std::vector<Engine::Vector3> FindCandidates() const;
    /// Fills the area; returns how many groups were created.
    int Fill();
    /// The groups created by the last fill.
    const std::vector<Engine::Ref<Engine::GameObject>>& spawnedGroups() const { return _spawned; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override { Fill(); }

private:
    std::vector<Engine::Ref<Engine::GameObject>> _spawned;
};

}  // namespace Game::Objects::Others
