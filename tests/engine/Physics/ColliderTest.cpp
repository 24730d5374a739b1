// Collider shapes, bounds and scale, continuous detection, detectCollisions, and layer names.

#include "PhysicsFixture.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/LayerMask.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Each test builds a small scene with the fixture's helpers, advances it a fixed number of steps
// and compares positions, bounds or owners with values worked out by hand. Shape changes are
// checked both directly, through a collider's bounds, and indirectly, through the height at which
// its body comes to rest. The last test leaves bodies aside and covers the layer name table, which
// a settings reset puts back.
class ColliderTest : public PhysicsFixture {};

struct CapsuleCase {
    int direction;
    float restHeight;  // of the centre, radius 0.5 and height 3
};

class CapsuleTest : public ColliderTest, public ::testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleTest, RestsOnItsSideOrItsTipByDirection) {
    Ground();
    Rigidbody* rb = nullptr;
    {
        ActivationBatch batch;
        GameObject* go = GameObject::Create("Capsule");
        go->transform()->SetPosition({0, 2, 0});
        rb = go->AddComponent<Rigidbody>();
        // Nothing else keeps a capsule balanced on its round tip, so a free one could topple and
        // settle at 0.5 instead of 1.5.
        rb->SetFreezeRotation(true);
        go->AddComponent<CapsuleCollider>(0.5f, 3.0f, GetParam().direction);
    }
    Step(100);
    EXPECT_NEAR(rb->position().y, GetParam().restHeight, 0.02f);
    Bounds b = rb->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.size()[GetParam().direction], 3.0f, 1e-3f);
}

// Along x or z the capsule lies down and its centre rests one radius up, at 0.5. Along y it
// stands, and the centre is half of 3 up, at 1.5.
INSTANTIATE_TEST_SUITE_P(Axes, CapsuleTest,
                         ::testing::Values(CapsuleCase{0, 0.5f}, CapsuleCase{1, 1.5f}, CapsuleCase{2, 0.5f}));

TEST_F(ColliderTest, BoundsFollowCentreSizeScaleAndPose) {
    GameObject* go = StaticBox("Box", {10, 0, 0}, {2, 2, 2});
    auto* box = go->GetComponent<BoxCollider>();
    box->SetCenter({0, 1, 0});
    Bounds b = box->bounds();
    EXPECT_EQ(b.center, (Vector3{10, 1, 0}));
    EXPECT_EQ(b.size(), (Vector3{2, 2, 2}));
    go->transform()->SetLocalScale({2, 1, 1});
    // No step runs in this test, so transform edits are synced by hand before the bounds are read;
    // the SetCenter above needs no such call.
    Physics::SyncTransforms();
    // Only x is scaled, 2 * 2 = 4. The centre offset lies along y, where the scale is 1, so the
    // centre stays put.
    EXPECT_EQ(box->bounds().size(), (Vector3{4, 2, 2}));
    EXPECT_EQ(box->bounds().center, (Vector3{10, 1, 0}));
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Physics::SyncTransforms();
    // A quarter turn about y swaps the x and z extents, so the 4 moves to z.
    EXPECT_EQ(box->bounds().size(), (Vector3{2, 2, 4}));
    box->SetEnabled(false);
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
}

TEST_F(ColliderTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    Physics::SetGravity(Vector3::zero());
    // The wall fills z 9.95 to 10.05. Moving 6 m a step, the discrete sphere goes from z 6 to z 12
    // and never overlaps it at the end of a step.
    StaticBox("Wall", {0, 0, 10}, {10, 10, 0.1f});
    Rigidbody* discrete = DynamicSphere("Discrete", {-3, 0, 0}, 0.1f);
    Rigidbody* continuous = DynamicSphere("Continuous", {3, 0, 0}, 0.1f);
    continuous->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    for (Rigidbody* rb : {discrete, continuous}) rb->SetVelocity({0, 0, 300});  // 6 m per step
    Step(5);
    EXPECT_GT(discrete->position().z, 11.0f);
    EXPECT_LT(continuous->position().z, 10.0f);
}

TEST_F(ColliderTest, BodyThatDetectsNoCollisionsPassesThroughAndReportsNothing) {
    Record(Ground(), "Ground");
    Rigidbody* ghost = DynamicSphere("Ghost", {0, 1, 0});
    ghost->SetDetectCollisions(false);
    Step(30);
    // Thirty steps are 0.6 s, a fall of about 1.8 m from y 1, well through the ground.
    EXPECT_LT(ghost->position().y, -0.5f);
    EXPECT_TRUE(log.empty());
    ghost->SetDetectCollisions(true);
    ghost->SetPosition({0, 1, 0});
    // Without this the body would keep the speed of its first fall when put back above the ground.
    ghost->SetVelocity(Vector3::zero());
    Step(40);
    EXPECT_NEAR(ghost->position().y, 0.5f, 0.02f);
}

TEST_F(ColliderTest, ColliderMovedOntoAnotherBodyJoinsItsCompound) {
    Ground();
    Rigidbody* a = DynamicBox("A", {0, 5, 0});
    GameObject* loose = StaticBox("Loose", {3, 5, 0}, Vector3::one());
    EXPECT_EQ(loose->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    {
        ActivationBatch batch;
        loose->AddComponent<Rigidbody>();
    }
    EXPECT_EQ(loose->GetComponent<Collider>()->attachedRigidbody(), loose->GetComponent<Rigidbody>());
    // The collider outlives its body and must drop the pointer at once, since the next line reads
    // it without a step.
    Object::DestroyImmediate(loose->GetComponent<Rigidbody>());
    EXPECT_EQ(loose->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    loose->transform()->SetParent(a->transform());
    EXPECT_EQ(loose->GetComponent<Collider>()->attachedRigidbody(), a);
    Step(100);
    // A rests tilted on two boxes' worth of collider: the lower of its two boxes touches the ground.
    EXPECT_GT(a->position().y, 0.3f);
    EXPECT_LT(a->position().y, 2.0f);
}

TEST_F(ColliderTest, ReshapingOrRemovingABodysColliderIsSafeBeforeTheNextStep) {
    Ground();
    Rigidbody* single = DynamicBox("Single", {0, 3, 0});
    Rigidbody* pair = nullptr;
    GameObject* part = nullptr;
    {
        ActivationBatch batch;
        GameObject* root = GameObject::Create("Pair");
        root->transform()->SetPosition({5, 3, 0});
        pair = root->AddComponent<Rigidbody>();
        root->AddComponent<SphereCollider>(0.5f);
        part = GameObject::Create("Part", root->transform());
        part->transform()->SetLocalPosition({1, 0, 0});
        part->AddComponent<SphereCollider>(0.5f);
    }
    // One step first, so the changes below hit bodies that are already being simulated.
    Step();
    single->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
    single->SetPosition({0, 4, 0});
    Object::DestroyImmediate(part);
    pair->SetPosition({5, 4, 0});
    EXPECT_NEAR(single->GetComponent<Collider>()->bounds().size().x, 2.0f, 1e-3f);
    Step(100);
    // The box is now 2 high, so its centre rests at 1 rather than 0.5.
    EXPECT_NEAR(single->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(pair->position().y, 0.5f, 0.02f);
    // Two equal spheres at x 0 and 1 balance at 0.5; zero shows that the destroyed part no longer
    // counts.
    EXPECT_NEAR(pair->centerOfMass().x, 0.0f, 1e-4f);
}

TEST_F(ColliderTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("Plane"), -1);
    LayerMask::SetLayerName(8, "Plane");
    LayerMask::SetLayerName(9, "Obstacle");
    EXPECT_EQ(LayerMask::NameToLayer("Plane"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Obstacle");
    // An unknown name adds no bit: 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask("Plane", "Obstacle", "Nothing"), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask("Default"), 1);
    Debug::SetConsoleEnabled(false);
    LogCapture capture;
    // One past the last valid layer, so the call must log an error.
    LayerMask::SetLayerName(32, "Bad");
    EXPECT_TRUE(capture.Contains(LogType::Error, "outside 0..31"));
    Physics::ResetSettings();
    EXPECT_EQ(LayerMask::NameToLayer("Plane"), -1);
}

}  // namespace
