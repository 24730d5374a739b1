// What the lighter low-end level leaves out of its prop groups: a group's lowEndShare keeps that
// share of its props and trees, those nearest the flight corridor; the rest, farthest first and
// never within kLowEndKeptCorridor of the corridor, the level optimiser switches off when the
// level goes light. On a software renderer the far crowds of props and trees cost frame time the
// player hardly sees.

#include <algorithm>

#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"
#include "engine/Rendering/Terrain.h"

namespace Game::Content::Levels {

namespace {

struct Candidate {
    float corridorDistance = 0.0f;
    Engine::GameObject* prop = nullptr;  // null: a tree instance
    size_t tree = 0;
};

}  // namespace

void LevelSceneBuilder::MarkLowEndLeftOut(const LevelDescription::PropGroup& group,
                                          Engine::Transform* groupObject, size_t firstTree) {
    auto* optimizer = _refs->gameObject()->GetComponent<OGOptimization::SabanaLevelOptimizer>();
    if (optimizer == nullptr) return;
    const auto& s = _level->terrain;
    auto fromCorridor = [&](Engine::Vector3 p) {
        return Engine::Mathf::Abs(p.x - LevelTerrain::CorridorCenterX(s, p.z));
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < groupObject->childCount(); ++i) {
        Engine::GameObject* prop = groupObject->GetChild(i)->gameObject();
        candidates.push_back({fromCorridor(prop->transform()->position()), prop, 0});
    }
    // A set's trees are its own tree terrain's; the level's are those added by this group.
    Engine::Terrain* trees = groupObject->gameObject()->GetComponent<Engine::Terrain>();
    if (trees != nullptr) firstTree = 0;
    if (trees == nullptr) trees = _refs->drawnTerrain.get();
    if (trees != nullptr && trees->terrainData) {
        const auto& instances = trees->terrainData->treeInstances;
        for (size_t i = firstTree; i < instances.size(); ++i)
            candidates.push_back({fromCorridor(trees->TreeWorldPosition(instances[i])), nullptr, i});
    }
    const float share = Engine::Mathf::Clamp01(group.lowEndShare);
    const auto kept =
        static_cast<size_t>(Engine::Mathf::RoundToInt(share * static_cast<float>(candidates.size())));
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.corridorDistance > b.corridorDistance; });
    for (size_t i = 0; i + kept < candidates.size(); ++i) {
        const Candidate& c = candidates[i];
        if (c.corridorDistance < kLowEndKeptCorridor) break;
        if (c.prop != nullptr)
            optimizer->lowEndLeftOut.emplace_back(c.prop);
        else
            _lowEndTrees.emplace_back(trees, c.tree);
    }
}

void LevelSceneBuilder::HandOverLowEndTrees() {
    auto* optimizer = _refs->gameObject()->GetComponent<OGOptimization::SabanaLevelOptimizer>();
    if (optimizer == nullptr) return;
    for (auto [terrain, index] : _lowEndTrees) {
        const auto& planted = terrain->plantedTrees();
        // One copy per instance, in order, unless an instance named no prototype.
        if (planted.size() != terrain->terrainData->treeInstances.size() || index >= planted.size()) continue;
        if (Engine::GameObject* tree = planted[index].get()) optimizer->lowEndLeftOut.emplace_back(tree);
    }
    _lowEndTrees.clear();
}

}  // namespace Game::Content::Levels
