// Two shortcuts of the physics world on real Bullet bodies. A kinematic body that detects nothing
// is parked: out of the simulation (no queries, no joints) until it comes back, where its
// Transform is by then. A trigger box that holds an object's whole bounds reports the touch
// without Bullet's narrow phase: every collider of a compound body, for as long as it stays, even
// asleep, and the exit once it leaves.

#include "PhysicsFixture.h"
#include "engine/Physics/FixedJoint.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class ParkingAndVolumesTest : public PhysicsFixture {
protected:
    static GameObject* Zone(const std::string& name, Vector3 position, Vector3 size) {
        ActivationBatch batch;
        GameObject* go = StaticBox(name, position, size);
        go->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return go;
    }
    static bool RayHits(Vector3 from, const Rigidbody* body) {
        RaycastHit hit;
        return Physics::Raycast(from, Vector3::down(), hit, 100.0f) && hit.collider != nullptr &&
               hit.collider->attachedRigidbody() == body;
    }
};

TEST_F(ParkingAndVolumesTest, AParkedBodyIsOutOfTheWorldAndComesBackWhereItsTransformWent) {
    Physics::SetGravity(Vector3::zero());
    GameObject* carrier = GameObject::Create("Carrier");
    Rigidbody* seat = DynamicBox("Seat", {0, 0, 0});
    seat->transform()->SetParent(carrier->transform(), true);
    seat->SetIsKinematic(true);
    seat->SetDetectCollisions(false);
    Step();
    EXPECT_FALSE(RayHits({0, 10, 0}, seat)) << "parked: no queries";

    carrier->transform()->SetPosition({5, 0, 0});
    Step(3);
    EXPECT_FALSE(RayHits({5, 10, 0}, seat));
    seat->SetDetectCollisions(true);
    EXPECT_NEAR(seat->position().x, 5.0f, 1e-4f) << "back at its Transform's pose at once";
    Step();
    EXPECT_TRUE(RayHits({5, 10, 0}, seat));
}

TEST_F(ParkingAndVolumesTest, AColliderMovedOnAParkedBodyIsWhereItsTransformSaysOnceTheBodyComesBack) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* seat = DynamicBox("Seat", {0, 0, 0});
    GameObject* cushion = GameObject::Create("Cushion", seat->transform());
    cushion->AddComponent<BoxCollider>();
    seat->SetIsKinematic(true);
    seat->SetDetectCollisions(false);
    Step();
    // Moved against its body while the body sits out: the sync must not forget it.
    cushion->transform()->SetLocalPosition({6, 0, 0});
    Step(2);
    seat->SetDetectCollisions(true);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6, 10, 0}, Vector3::down(), hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject(), cushion);
    EXPECT_EQ(hit.collider->attachedRigidbody(), seat);
}

TEST_F(ParkingAndVolumesTest, AJointBetweenParkedBodiesWaitsAndHoldsOnceTheyAreFree) {
    Rigidbody* a = DynamicBox("A", {0, 10, 0});
    Rigidbody* b = DynamicBox("B", {1.5f, 10, 0});
    for (Rigidbody* rb : {a, b}) {
        rb->SetIsKinematic(true);
        rb->SetDetectCollisions(false);
    }
    b->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(a);
    Step(5);
    // Moved while parked: the joint is made where they are when they come back.
    a->transform()->SetPosition({0, 20, 0});
    b->transform()->SetPosition({1.5f, 20, 0});
    for (Rigidbody* rb : {a, b}) {
        rb->SetIsKinematic(false);
        rb->SetDetectCollisions(true);
    }
    a->SetVelocity({3, 0, 0});
    Step(30);
    EXPECT_LT(a->position().y, 19.0f) << "both fall";
    EXPECT_NEAR(Vector3::Distance(a->position(), b->position()), 1.5f, 0.05f) << "held together";
}

TEST_F(ParkingAndVolumesTest, EveryColliderOfABodyInsideAHugeVolumeReportsUntilItLeaves) {
    Physics::SetGravity(Vector3::zero());
    GameObject* zone = Zone("Zone", {0, 0, 0}, {400, 400, 400});
    Record(zone, "Zone");
    Rigidbody* rb = nullptr;
    {
        ActivationBatch batch;  // the body wakes inside the volume, whole
        GameObject* go = GameObject::Create("Plane");
        go->transform()->SetPosition({0, 0, 150});
        rb = go->AddComponent<Rigidbody>();
        go->AddComponent<BoxCollider>(Vector3::zero(), Vector3(1, 1, 3));
        GameObject* wing = GameObject::Create("Wing", go->transform());
        wing->transform()->SetLocalPosition({2, 0, 0});
        wing->AddComponent<BoxCollider>(Vector3::zero(), Vector3(3, 0.2f, 1));
    }

    Step(3);
    EXPECT_EQ(Only("Zone:TriggerEnter").size(), 2u) << "the fuselage and the wing";
    EXPECT_EQ(Only("Zone:TriggerExit").size(), 0u);
    log.clear();
    rb->SetVelocity({0, 0, 100});
    Step(30);  // 60 m: out of the volume at z 200
    EXPECT_GT(Only("Zone:TriggerStay").size(), 0u);
    EXPECT_EQ(Only("Zone:TriggerExit").size(), 2u);
    EXPECT_EQ(Only("Zone:TriggerEnter").size(), 0u) << "one touch from start to exit";
}

TEST_F(ParkingAndVolumesTest, ABodyAsleepInsideAVolumeStaysInside) {
    Ground();
    GameObject* zone = Zone("Zone", {0, 2, 0}, {10, 6, 10});
    Record(zone, "Zone");
    Rigidbody* box = DynamicBox("Box", {0, 1.0f, 0});
    Step(400);  // lands, settles and sleeps
    ASSERT_LT(box->velocity().magnitude(), 1e-3f);
    EXPECT_EQ(Only("Zone:TriggerEnter").size(), 1u);
    EXPECT_EQ(Only("Zone:TriggerExit").size(), 0u);
}

}  // namespace
