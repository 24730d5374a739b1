// A spawn area checks its grid points in one physics pass; the coins must land exactly where a
// check of one point at a time puts them, on the built levels and in every fill mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Content/ContentFixture.h"
#include "Game/Objects/Others/CurrencySpawnArea.h"
#include "engine/Core/Random.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"

namespace {

using Engine::Vector3;
using Game::Objects::Others::CurrencySpawnArea;

// The area's grid walk with one raycast and one sphere check per point, as it used to be done.
std::vector<Vector3> OnePointAtATime(const CurrencySpawnArea& area) {
    std::vector<Vector3> out;
    Engine::Bounds b = area.meshTrigger->bounds();
    Vector3 c = b.center, e = b.extents;
    // Spacings below 1 are raised to 1, which also keeps the loops moving: a step of 0 would never
    // reach the far side of the box.
    float sx = std::max(area.minXDistanceBetweenCurrencyCollectibles, 1.0f);
    float sy = std::max(area.minYDistanceBetweenCurrencyCollectibles, 1.0f);
    float sz = std::max(area.minZDistanceBetweenCurrencyCollectibles, 1.0f);
    if (!area.useDifferentMinDistances)
        sx = sy = sz = std::max(area.minDistanceBetweenCurrencyCollectibles, 1.0f);
    // The radius of the random shift comes from the X and Z distances as set, not from the raised
    // spacings, even when one common distance is used for the grid.
    float r = 0.5f * std::min(area.minXDistanceBetweenCurrencyCollectibles,
                              area.minZDistanceBetweenCurrencyCollectibles);
    constexpr int kMask = Engine::Physics::DefaultRaycastLayers;
    constexpr auto kNoTriggers = Engine::QueryTriggerInteraction::Ignore;
    int visited = 0;
    // A floored area starts y at the top of the box, so its middle loop runs once and gives a
    // single layer that is then dropped to the ground. Otherwise y climbs through the whole
    // height.
    for (float x = c.x - e.x; x <= c.x + e.x; x += sx)
        for (float y = area.spawnFloored ? c.y + e.y : c.y - e.y; y <= c.y + e.y; y += sy)
            for (float z = c.z - e.z; z <= c.z + e.z; z += sz) {
                // The cap counts visited points, blocked ones included, so the walk may end with
                // far fewer coins than the cap.
                if (++visited > CurrencySpawnArea::kMaxCandidates) return out;
                Vector3 p{x, y, z};
                Engine::RaycastHit hit;
                // A point over ground moves to 6 above the hit, so the sphere of radius 5 checked
                // next clears flat ground by 1. A point with nothing below it keeps its height at
                // the top of the box.
                if (area.spawnFloored &&
                    Engine::Physics::Raycast(p, Vector3::down(), hit, Engine::Mathf::Infinity, kMask,
                                             kNoTriggers))
                    p = hit.point + Vector3(0.0f, 6.0f, 0.0f);
                // A blocked point is skipped before any random number is drawn. Drawing first
                // would shift the sequence for the points after it.
                if (Engine::Physics::CheckSphere(p, 5.0f, kMask, kNoTriggers)) continue;
                if (area.spawnRandomly) {
                    // The distance is drawn before the direction, and both are drawn even if the
                    // direction turns out too short to use. The order matters because the two
                    // walks are compared from the same seed.
                    float d = Engine::Random::Range(0.0f, std::max(r, 0.0f));
                    Engine::Vector2 dir = Engine::Random::insideUnitCircle();
                    if (dir.magnitude() > 1e-5f) {
                        dir = dir.normalized();
                        p.x += d * dir.x;
                        p.z += d * dir.y;
                    }
                }
                out.push_back(p);
            }
    return out;
}

class CurrencySpawnPlacementTest : public ContentTest::ContentFixture {};

TEST_F(CurrencySpawnPlacementTest, OnePassPlacesTheSameCoinsAsOnePointAtATime) {
    struct Mode {
        bool floored, randomly;
        float step;  // 2 runs into the grid cap on the built areas
    };
    const Mode modes[] = {
        {false, false, 10}, {true, false, 10}, {true, true, 10}, {false, true, 2}, {true, false, 2}};
    for (const char* name : {"Level_1", "Level_2"}) {
        ASSERT_NE(LoadLevel(name), nullptr) << name;
        Step(5);  // the area has filled once: its coins stand in the world the checks see
        auto areas = Engine::GameObject::FindObjectsOfType<CurrencySpawnArea>(true);
        ASSERT_EQ(areas.size(), 1u) << name;
        CurrencySpawnArea& area = *areas[0];
        ASSERT_TRUE(area.meshTrigger) << name;
        // The reference walk takes its box from this collider's bounds, so the collider is
        // switched on before either walk runs.
        area.meshTrigger->SetEnabled(true);
        size_t hitGround = 0;
        for (const Mode& m : modes) {
            const std::string label = std::string(name) + " floored=" + std::to_string(m.floored) +
                                      " random=" + std::to_string(m.randomly) +
                                      " step=" + std::to_string(m.step);
            area.spawnFloored = m.floored;
            area.spawnRandomly = m.randomly;
            area.useDifferentMinDistances = false;
            area.minDistanceBetweenCurrencyCollectibles = m.step;
            Engine::Random::InitState(1234);
            const std::vector<Vector3> expected = OnePointAtATime(area);
            // The generator is set back to the same seed, so both walks draw from the same
            // sequence and the random modes can be compared point by point.
            Engine::Random::InitState(1234);
            const std::vector<Vector3> actual = area.FindCandidates();
            // The sizes are compared first because the loop below uses one index for both lists.
            ASSERT_EQ(actual.size(), expected.size()) << label;
            for (size_t i = 0; i < actual.size(); ++i) {
                // Exact equality is intended: a coin that is off by a rounding error already means
                // the two walks calculate differently.
                ASSERT_EQ(actual[i].x, expected[i].x) << label << " point " << i;
                ASSERT_EQ(actual[i].y, expected[i].y) << label << " point " << i;
                ASSERT_EQ(actual[i].z, expected[i].z) << label << " point " << i;
            }
            // Two empty lists would match as well, so the coins of the floored modes are added up
            // to show that the comparison covered real points.
            if (m.floored) hitGround += actual.size();
        }
        EXPECT_GT(hitGround, 0u) << name << ": the floored rows place some coins";
    }
}

}  // namespace
