/*
 * Turns a trigger volume into a set of spawn points and places coin groups on them. Start calls
 * Fill, which asks FindCandidates for the free points, draws from them and then switches the
 * trigger off. FindCandidates builds the whole grid first and sends it through the physics queries
 * in batches, so the entries of the result arrays match the grid by index. A missing trigger gives
 * no points and a missing template no groups; neither stops the level.
 */
#include "Game/Objects/Others/CurrencySpawnArea.h"

#include <algorithm>

#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"

namespace Game::Objects::Others {

using Engine::Vector3;
using Halvorn::Utility::LogWrapper::GameLog;

void CurrencySpawnArea::OnCloned(const Engine::CloneMap& map) {
    map.Remap(meshTrigger);
}

std::vector<Vector3> CurrencySpawnArea::FindCandidates() const {
    std::vector<Vector3> candidates;
    const Engine::Collider* trigger = meshTrigger.get();
    if (trigger == nullptr) return candidates;
    Engine::Bounds b = trigger->bounds();
    Vector3 c = b.center, e = b.extents;
    float sx, sy, sz;
    if (useDifferentMinDistances) {
        // Steps are held to at least 1, since a zero or negative step would keep the grid loops
        // from advancing.
        sx = std::max(minXDistanceBetweenCurrencyCollectibles, 1.0f);
        sy = std::max(minYDistanceBetweenCurrencyCollectibles, 1.0f);
        sz = std::max(minZDistanceBetweenCurrencyCollectibles, 1.0f);
    } else {
        sx = sy = sz = std::max(minDistanceBetweenCurrencyCollectibles, 1.0f);
    }
    float r =
        0.5f * std::min(minXDistanceBetweenCurrencyCollectibles, minZDistanceBetweenCurrencyCollectibles);
    constexpr int kMask = Engine::Physics::DefaultRaycastLayers;
    constexpr auto kNoTriggers = Engine::QueryTriggerInteraction::Ignore;
    // The grid first, then its physics checks in one pass: the world stands still meanwhile, so
    // the answers are those of one query per point, on one sync of the world.
    std::vector<Vector3> grid;
    // The loops sit in a lambda so that one return leaves all three when the cap is reached; the
    // points gathered so far are still used.
    [&] {
        // Both ends are included: a volume 20 wide with a step of 10 gives x at -10, 0 and +10
        // from the centre. In floored mode y starts at the top face, so there is a single layer
        // from which the rays go down.
        for (float x = c.x - e.x; x <= c.x + e.x; x += sx)
            for (float y = spawnFloored ? c.y + e.y : c.y - e.y; y <= c.y + e.y; y += sy)
                for (float z = c.z - e.z; z <= c.z + e.z; z += sz) {
                    if (grid.size() == static_cast<size_t>(kMaxCandidates)) {
                        GameLog::LogWarning("Pickups", "spawn area '" + gameObject()->name() + "' stops at " +
                                                           std::to_string(kMaxCandidates) + " grid points");
                        return;
                    }
                    grid.push_back({x, y, z});
                }
    }();
    if (spawnFloored) {
        std::vector<Engine::RaycastHit> hits(grid.size());
        Engine::Physics::RaycastEach(grid, Vector3::down(), hits, Engine::Mathf::Infinity, kMask,
                                     kNoTriggers);
        // Six units above the ground leaves the radius 5 sphere of the next check one unit clear
        // of flat ground; a lift of 5 or less would let the ground itself count as an obstacle.
        // Points whose ray hits nothing stay at the top of the volume.
        for (size_t i = 0; i < grid.size(); ++i)
            if (hits[i].collider != nullptr) grid[i] = hits[i].point + Vector3(0.0f, 6.0f, 0.0f);
    }
    std::vector<uint8_t> taken(grid.size());
    Engine::Physics::CheckSphereEach(grid, 5.0f, taken, kMask, kNoTriggers);
    for (size_t i = 0; i < grid.size(); ++i) {
        if (taken[i] != 0) continue;
        Vector3 p = grid[i];
        if (spawnRandomly) {
            float d = Engine::Random::Range(0.0f, std::max(r, 0.0f));
            // Only the direction of this vector is used, the distance being drawn separately. A
            // vector of almost no length has no usable direction, so the point then stays unmoved.
            Engine::Vector2 dir = Engine::Random::insideUnitCircle();
            if (dir.magnitude() > 1e-5f) {
                dir = dir.normalized();
                p.x += d * dir.x;
                p.z += d * dir.y;
            }
        }
        candidates.push_back(p);
    }
    return candidates;
}

int CurrencySpawnArea::Fill() {
    _spawned.clear();
    if (!currencyCollectiblesGroupTemplate) {
        GameLog::LogWarning("Pickups", "spawn area '" + gameObject()->name() +
                                           "' has no coin group template '" +
                                           currencyCollectiblesGroupTemplate.name() + "'; nothing spawned");
    } else {
        std::vector<Vector3> candidates = FindCandidates();
        size_t count = spawnRandomly ? static_cast<size_t>(std::max(spawnAmount, 0)) : candidates.size();
        // Each drawn point is erased, so no point gets two groups. The loop also ends when the
        // points run out: spawnAmount 5 with three candidates makes three draws. Without
        // spawnRandomly the order is still random, but every candidate is used.
        for (size_t i = 0; i < count && !candidates.empty(); ++i) {
            int pick = Engine::Random::Range(0, static_cast<int>(candidates.size()));
            Vector3 p = candidates[static_cast<size_t>(pick)];
            candidates.erase(candidates.begin() + pick);
            if (auto* group = Engine::Templates::Instantiate(currencyCollectiblesGroupTemplate.name(), p,
                                                             Engine::Quaternion::identity()))
                _spawned.emplace_back(group);
        }
    }
    // This must follow FindCandidates, which reads the collider's bounds. It also happens when the
    // template is missing.
    if (Engine::Collider* trigger = meshTrigger.get()) trigger->SetEnabled(false);
    return static_cast<int>(_spawned.size());
}

}  // namespace Game::Objects::Others
