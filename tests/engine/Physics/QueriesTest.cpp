// Ray, sphere and overlap queries: masks, triggers, buffers, terrain and meshes.

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/TerrainCollider.h"
#include "engine/Rendering/Mesh.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Puts three unit boxes in a row along z, which most expected distances below derive from: A spans
// z 4.5 to 5.5, B 9.5 to 10.5 and C 14.5 to 15.5. A is alone on layer "Near"; B and C share "Far".
class QueriesTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // Must come first: the engine reset in it would undo objects made earlier.
        PhysicsFixture::SetUp();
        LayerMask::SetLayerName(8, "Near");
        LayerMask::SetLayerName(9, "Far");
        a = StaticBox("A", {0, 0, 5}, Vector3::one(), 8);
        b = StaticBox("B", {0, 0, 10}, Vector3::one(), 9);
        c = StaticBox("C", {0, 0, 15}, Vector3::one(), 9);
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
};

TEST_F(QueriesTest, RaycastFindsTheNearestColliderOfTheMask) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), a);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // A has no body, so the hit's transform is the collider's own. With a body it is the body's,
    // as HitsOnAChildColliderNameItsBody checks.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, a->transform());
    // A box has no triangles to number; -1 stands for none.
    EXPECT_EQ(hit.triangleIndex, -1);

    // The mask leaves out A, so the ray goes through it to B. The direction has length 2 and need
    // not be normalized by the caller.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 2}), hit, Mathf::Infinity, LayerMask::GetMask("Far")));
    EXPECT_EQ(hit.collider->gameObject(), b);
    // The two limits bracket A's face at 4.5: 4.6 reaches it and 4.4 stops short.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    // A zero direction is a miss, not an error.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero()));
}

TEST_F(QueriesTest, AllAndNonAllocReportEachColliderOnceAndKeepTheNearest) {
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 3u);
    auto far = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, LayerMask::GetMask("Far"));
    EXPECT_EQ(far.size(), 2u);
    RaycastHit buffer[2];
    // Three boxes lie on the ray but the buffer holds two, so C, the farthest, is the one dropped,
    // and the rest come nearest first.
    int n = Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), buffer);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(buffer[0].collider->gameObject(), a);
    EXPECT_EQ(buffer[1].collider->gameObject(), b);
    // Both layers are allowed, but the 12 unit limit ends the ray between B's face at 9.5 and C's
    // at 14.5.
    EXPECT_EQ(
        Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer, 12.0f, LayerMask::GetMask("Near", "Far")), 2);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span<RaycastHit>()), 0);
}

TEST_F(QueriesTest, IgnoreRaycastLayerAndRaysStartingInsideAreSkipped) {
    // Stands in front of A, with its face at z 1.5, on layer 2, which the default mask leaves out.
    // Only the AllLayers query below sees it.
    StaticBox("Hidden", {0, 0, 2}, Vector3::one(), 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), a);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Hidden");
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));  // from inside A
    EXPECT_EQ(hit.collider->gameObject(), b);
}

TEST_F(QueriesTest, TriggersFollowTheInteractionSetting) {
    // The zone's face at z 2.5 comes before A's at 4.5, so the name of the first hit tells whether
    // triggers counted.
    StaticBox("Zone", {0, 0, 3}, Vector3::one())->GetComponent<Collider>()->SetIsTrigger(true);
    auto first = [](QueryTriggerInteraction t) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, Physics::AllLayers, t)
                   ? hit.collider->gameObject()->name()
                   : std::string();
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "A");
    // Changes only what UseGlobal means; an explicit Collide still finds the zone.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "A");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
}

TEST_F(QueriesTest, HitsOnAChildColliderNameItsBody) {
    Rigidbody* rb = nullptr;
    {
        // The inner scope ends the batch, so body and child collider are active before the ray is
        // cast.
        ActivationBatch batch;
        GameObject* root = GameObject::Create("Body");
        root->transform()->SetPosition({0, 10, 0});
        rb = root->AddComponent<Rigidbody>();
        GameObject* part = GameObject::Create("Part", root->transform());
        part->transform()->SetLocalPosition({2, 0, 0});
        part->AddComponent<BoxCollider>();
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Part");
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, rb->transform());
    // The part's centre is at world (2, 10, 0) and its default box is one unit high, so its top is
    // at 10.5. No step has run, so the body has not fallen yet.
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);
}

TEST_F(QueriesTest, SphereCastMeasuresHowFarTheCentreTravels) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), a);
    // The centre stops one radius before A's face: 4.5 - 0.5 = 4.0. The contact point is on the
    // face itself, at 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
    // Passing beside A: a thin ray misses it, a fat sphere does not.
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, 0}, {0, 0, 1}, 7.0f));
    // A ends at x 0.5 and the sphere reaches down to 0.8 - 0.5 = 0.3, so it clips A. The limit of
    // 7 keeps B out of reach, so the hit can only be A.
    EXPECT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.5f, {0, 0, 1}, hit, 7.0f));
    // Starting inside A: the single cast skips it, the All form reports it at distance 0.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 5}, 0.25f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), b);
    auto all = Physics::SphereCastAll({0, 0, 5}, 0.25f, {0, 0, 1});
    EXPECT_EQ(all.size(), 3u);
    for (const RaycastHit& h : all) {
        // Searches for A by object, so the test does not depend on the order of the results.
        if (h.collider->gameObject() != a) continue;
        EXPECT_EQ(h.distance, 0.0f);
        // A sphere that already overlaps at the start has no contact to report: the point is zero
        // and the normal is the reverse of the cast direction.
        EXPECT_EQ(h.point, Vector3::zero());
        EXPECT_NEAR(h.normal.z, -1.0f, 1e-5f);
    }
    RaycastHit buffer[1];
    // B and C both match the mask, but the single slot goes to the nearer one.
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, {0, 0, 1}, buffer, Mathf::Infinity,
                                          LayerMask::GetMask("Far")),
              1);
    EXPECT_EQ(buffer[0].collider->gameObject(), b);
}

TEST_F(QueriesTest, OverlapsAndCheckSphereWithMasksAndBuffers) {
    // Spans z 5.5 to 6.5, directly behind A. The query sphere covers 4.9 to 6.1 and so reaches
    // both.
    Rigidbody* ball = DynamicSphere("Ball", {0, 0, 6}, 0.5f);
    ball->SetUseGravity(false);
    auto hits = Physics::OverlapSphere({0, 0, 5.5f}, 0.6f);
    EXPECT_EQ(hits.size(), 2u);  // A and the ball
    // The ball is on the default layer 0, so the mask leaves only A.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5.5f}, 0.6f, LayerMask::GetMask("Near")).size(), 1u);
    Collider* one[1];
    // Two colliders overlap, but the count returned is what fits in the buffer.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5.5f}, 0.6f, one), 1);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 10}, 0.1f));
    // Covers z 7.1 to 7.9, in the gap between the ball's end at 6.5 and B's face at 9.5.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 7.5f}, 0.4f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 10}, 0.1f, LayerMask::GetMask("Near")));
    // A box between B and C touching both, turned 45 degrees about z.
    auto boxed = Physics::OverlapBox({0, 0, 12.5f}, {0.2f, 0.2f, 2.1f}, Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(boxed.size(), 2u);
    Collider* two[4];
    // The extents are half sizes. Here z runs from 10.6 to 14.4 and misses both boxes by 0.1,
    // while 2.1 above gave 10.4 to 14.6 and touched both.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 12.5f}, {0.2f, 0.2f, 1.9f}, two), 0);
}

TEST_F(QueriesTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    // No Step follows either change in this test, so the queries themselves have to pick up the
    // new pose and scale.
    a->transform()->SetPosition({0, 0, -5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), a);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    a->transform()->SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    // Scaled to 3 along z, the box reaches 1.5 from its centre at -5, so its near face is at -3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

// ---- terrain and meshes -------------------------------------------------------------------------

float Bump(int x, int z) {
    // Stays within 0.25 to 0.75. With the terrain's height of 20 that is 5 to 15 units above its
    // origin.
    return 0.5f + 0.25f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
}

TEST_F(QueriesTest, TerrainRaycastHitsTheSurfaceHeight) {
    // 129 samples make 128 cells, so over 128 units the spacing is exactly one and a grid index is
    // world x or z plus 64.
    const int n = 129;
    std::vector<float> heights(static_cast<size_t>(n * n));
    // Rows run along x, one after another in z; swapping the two would transpose the terrain.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) heights[static_cast<size_t>(z * n + x)] = Bump(x, z);
    GameObject* go = GameObject::Create("Terrain");
    go->transform()->SetPosition({-64, -100, -64});
    auto* terrain = go->AddComponent<TerrainCollider>();
    terrain->SetHeights(n, n, heights, {128, 20, 128});
    for (Vector3 p :
         {Vector3{0, 0, 0}, Vector3{10.3f, 0, -20.7f}, Vector3{-63.5f, 0, 63.1f}, Vector3{33.33f, 0, 1.5f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 100, p.z}, {0, -1, 0}, hit)) << p.x << "," << p.z;
        // The ray meets the collision shape while SampleHeight reads the grid, so this checks that
        // both agree between samples and near the borders too.
        EXPECT_NEAR(hit.point.y, terrain->SampleHeight(p), 2e-3f) << p.x << "," << p.z;
        EXPECT_EQ(hit.collider, terrain);
        EXPECT_GT(hit.normal.y, 0.5f);
    }
    // Grid sample (64, 64) sits at world (0, h, 0).
    EXPECT_NEAR(terrain->SampleHeight({0, 0, 0}), -100.0f + 20.0f * Bump(64, 64), 1e-4f);
    // From below, the terrain's back faces do not count unless asked for.
    EXPECT_FALSE(Physics::Raycast({0, -200, 0}, {0, 1, 0}));
    // Turned off again below so the rest of the test runs with the earlier setting.
    Physics::SetQueriesHitBackfaces(true);
    EXPECT_TRUE(Physics::Raycast({0, -200, 0}, {0, 1, 0}));
    Physics::SetQueriesHitBackfaces(false);
    // A ball comes to rest in a hollow of it (grid 5.24, 15.7: the lowest point of the bump).
    Rigidbody* ball = DynamicSphere("Ball", {-58.76f, -85, -48.3f});
    Step(150);
    // The hollow's floor is at -100 + 20 * 0.25 = -95, and the centre rests one radius above it,
    // at -94.5. The 3 s simulated leave time for the fall from -85 and for settling.
    EXPECT_NEAR(ball->position().y, -100.0f + 20.0f * 0.25f + 0.5f, 0.1f);
}

TEST_F(QueriesTest, BadTerrainGridLogsAndGivesFlatGround) {
    // The error is expected, so it is kept off the console; the capture below still sees it.
    Debug::SetConsoleEnabled(false);
    LogCapture capture;
    GameObject* go = GameObject::Create("Terrain");
    auto* terrain = go->AddComponent<TerrainCollider>();
    // A 10 by 10 grid needs 100 heights and gets 5. The collider falls back to a grid two samples
    // wide instead of reading past the end.
    terrain->SetHeights(10, 10, std::vector<float>(5, 0.5f), {10, 10, 10});
    EXPECT_TRUE(capture.Contains(LogType::Error, "unusable"));
    EXPECT_EQ(terrain->samplesX(), 2);
}

TEST_F(QueriesTest, MeshColliderReportsTheTriangleAndSkipsBackFaces) {
    GameObject* go = GameObject::Create("Quad");
    go->transform()->SetPosition({100, 0, 0});
    // Stretches the unit quad to x 100 to 102 and z 0 to 2, so the points below have to be halved
    // to get mesh coordinates.
    go->transform()->SetLocalScale({2, 1, 2});
    auto* mesh = go->AddComponent<MeshCollider>();
    Mesh quad("Quad");
    quad.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    quad.SetTriangles({0, 1, 2}, 0);
    // The triangles are set in separate groups, yet triangleIndex counts on across them: this one
    // is reported as 1.
    quad.SetTriangles({0, 2, 3}, 1);
    mesh->SetMesh(quad);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({100.4f, 5, 1.6f}, {0, -1, 0}, hit));
    // The hit is at (0.2, 0.8) in the mesh's x and z. The shared diagonal is x = z, and triangle 0
    // is the side where z is larger; the next ray lands at (0.8, 0.2), on the other side.
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({101.6f, 5, 0.4f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_FALSE(Physics::Raycast({101.6f, 5, 2.4f}, {0, -1, 0}));  // beyond the scaled quad
    // The same spot as the first ray, but from below, where only the back face is met.
    EXPECT_FALSE(Physics::Raycast({100.4f, -5, 1.6f}, {0, 1, 0}));
    // Out-of-range indices are dropped with a warning rather than read.
    Debug::SetConsoleEnabled(false);
    LogCapture capture;
    // Three vertices allow indices 0 to 2, so the 7 discards the whole second triangle and the
    // first one stays.
    mesh->SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2, 0, 2, 7});
    EXPECT_TRUE(capture.Contains(LogType::Warning, "kept 1 triangles"));
}

TEST_F(QueriesTest, ConvexMeshBodyRestsOnTheGround) {
    Ground();
    Rigidbody* rb = nullptr;
    {
        // Convexity and mesh are both set before the body wakes, so it never simulates with a
        // half-configured collider.
        ActivationBatch batch;
        GameObject* go = GameObject::Create("Tetra");
        go->transform()->SetPosition({0, 3, 0});
        rb = go->AddComponent<Rigidbody>();
        auto* mesh = go->AddComponent<MeshCollider>();
        mesh->SetConvex(true);
        mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 1.5f, 0}},
                      {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0});
    }
    Step(150);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The ground has no body, so this proves the ray met the tetrahedron first.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_GT(rb->position().y, -0.1f);
    // The body's origin lies in the base, 1.5 below the apex. The range leaves room for slight
    // sinking and for coming to rest on another face.
    EXPECT_LT(rb->position().y, 1.6f);
}

}  // namespace
