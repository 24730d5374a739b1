// Trigger and collision reports, materials and collision filtering with real Bullet bodies.

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/Physics/PhysicMaterial.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Scenes are stepped with recorders attached, and the recorders append "listener:event:other"
// strings to the fixture's shared log. Tests pick entries out of it with Only, or clear it and
// compare the whole log, so the point at which it is cleared decides what a check covers. The
// first group follows enter, stay and exit reports, including objects destroyed or disabled on the
// way. The later groups measure friction and bounce from velocities, and filtering from both
// reports and heights.
class ContactsTest : public PhysicsFixture {
protected:
    static GameObject* Zone(Vector3 position, Vector3 size) {
        // The batch covers both the creation and the switch to a trigger, and closes on return,
        // before the caller can step.
        ActivationBatch batch;
        GameObject* go = StaticBox("Zone", position, size);
        go->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return go;
    }
};

TEST_F(ContactsTest, TriggerReportsEnterThenStaysThenExitToBothSides) {
    // The zone spans y 4 to 6. A ball of radius 0.25 enters with its centre near 6.25 and leaves
    // near 3.75, and 80 steps are long enough to fall right through.
    GameObject* zone = Zone({0, 5, 0}, {4, 2, 4});
    Record(zone, "Zone");
    Rigidbody* ball = DynamicSphere("Ball", {0, 8, 0}, 0.25f);
    Record(ball->gameObject(), "Ball");
    Step(80);
    for (const std::string& side : {std::string("Zone"), std::string("Ball")}) {
        Log events = Only(side + ":");
        // Three entries are the least that hold an enter, a stay and an exit. The assert also
        // guards front() and back() against an empty log.
        ASSERT_GE(events.size(), 3u) << side;
        std::string other = side == "Zone" ? "Ball" : "Zone";
        EXPECT_EQ(events.front(), side + ":TriggerEnter:" + other);
        EXPECT_EQ(events.back(), side + ":TriggerExit:" + other);
        // The first and last entries are checked above, so the loop covers only those between
        // them.
        for (size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i], side + ":TriggerStay:" + other);
    }
    // Each report goes to both sides, so neither may have an event the other lacks.
    EXPECT_EQ(Only("Zone:").size(), Only("Ball:").size());
    EXPECT_LT(ball->position().y, 3.5f);  // a trigger does not hold anything up
}

TEST_F(ContactsTest, CollisionEnterCarriesTheImpactVelocityAndContacts) {
    Record(Ground(), "Ground");
    Rigidbody* ball = DynamicSphere("Ball", {0, 5, 0});
    Recorder* r = Record(ball->gameObject(), "Ball");
    // The handler runs inside Step and reads this by reference, so it sees the velocity stored
    // just before the step that hit.
    Vector3 before;
    bool checked = false;
    r->onCollisionEnter = [&](const Collision& c) {
        checked = true;
        EXPECT_EQ(c.collider->gameObject()->name(), "Ground");
        // The ground is static and has no body, so only the collider and the object identify it.
        EXPECT_EQ(c.rigidbody, nullptr);
        EXPECT_EQ(c.gameObject->name(), "Ground");
        // The other's velocity minus this one's, from before the step resolved the impact.
        EXPECT_NEAR(c.relativeVelocity.y, -before.y, 1e-3f);
        // Falling 4.5 m, from 5 to the resting height 0.5, gives about sqrt(2 * 10 * 4.5) = 9.5
        // m/s.
        EXPECT_GT(c.relativeVelocity.y, 8.0f);
        // A failed assert leaves only this handler, not the test, and keeps GetContact(0) from
        // being called without contacts.
        ASSERT_GE(c.contactCount(), 1);
        const ContactPoint& p = c.GetContact(0);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
        EXPECT_EQ(p.thisCollider, ball->GetComponent<Collider>());
        EXPECT_GT(c.impulse.y, 0.0f);
    };
    // Stops with the step that reports the impact, so `before` isn't overwritten by a later one.
    for (int i = 0; i < 100 && !checked; ++i) {
        before = ball->velocity();
        Step();
    }
    // Without this the test would pass if the handler never ran, as the checks inside it would be
    // skipped.
    EXPECT_TRUE(checked);
    Step(5);
    Log ground = Only("Ground:");
    ASSERT_GE(ground.size(), 2u);
    EXPECT_EQ(ground[0], "Ground:CollisionEnter:Ball");
    EXPECT_EQ(ground.back(), "Ground:CollisionStay:Ball");
    // The ball stays down during the five extra steps, so no exit may be reported.
    EXPECT_TRUE(Only("Ball:CollisionExit").empty());
}

TEST_F(ContactsTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Ground();
    Rigidbody* rb = nullptr;
    GameObject* child = nullptr;
    {
        ActivationBatch batch;
        GameObject* root = GameObject::Create("Body");
        root->transform()->SetPosition({0, 2, 0});
        rb = root->AddComponent<Rigidbody>();
        child = GameObject::Create("Part", root->transform());
        // The root has no collider of its own; the part hangs 1 m below it and is all that can
        // touch the ground.
        child->transform()->SetLocalPosition({0, -1, 0});
        child->AddComponent<BoxCollider>();
    }
    Record(rb->gameObject(), "Body");
    Record(child, "Part");
    Step(60);
    // Comparing whole lists also proves that the landing is reported once to each object, not once
    // per contact point.
    EXPECT_EQ(Only("Body:CollisionEnter"), Log{"Body:CollisionEnter:Ground"});
    EXPECT_EQ(Only("Part:CollisionEnter"), Log{"Part:CollisionEnter:Ground"});
    EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), rb);
    // The box's centre rests at 0.5 and the root is 1 above it.
    EXPECT_NEAR(rb->position().y, 1.5f, 0.02f);  // the part rests on the ground
}

// Chooses between destroying at once and at the end of the frame, and whether the ground's handler
// or the ball's own does it.
struct DestroyCase {
    bool immediate;
    bool fromGroundSide;
};

class DestroyInHandlerTest : public ContactsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInHandlerTest, HandlerMayDestroyWhatItHit) {
    Recorder* ground = Record(Ground(), "Ground");
    std::vector<Rigidbody*> balls;
    // The balls are 2 m apart with a radius of 0.5, so they never touch. All start at the same
    // height and land together, so objects vanish while reports for others are still due.
    for (int i = 0; i < 4; ++i)
        balls.push_back(DynamicSphere("Ball" + std::to_string(i), {i * 2.0f, 1.0f, 0}));
    Rigidbody* survivor = DynamicSphere("Survivor", {-3, 1.0f, 0});
    auto destroy = [immediate = GetParam().immediate](GameObject* go) {
        // The ground's handler sees this ball too. It is spared to show that its reports and its
        // support survive the removal of the others.
        if (go->name() == "Survivor") return;
        if (immediate)
            Object::DestroyImmediate(go);
        else
            Object::Destroy(go);
    };
    if (GetParam().fromGroundSide) {
        // Captures `destroy` by reference, which holds because that local outlives the Step below.
        ground->onCollisionEnter = [&](const Collision& c) { destroy(c.gameObject); };
    } else {
        for (Rigidbody* b : balls) {
            Recorder* r = Record(b->gameObject(), b->gameObject()->name());
            // Here the ball destroys itself from its own handler. The captures are by value
            // because `b` and `r` end with each pass of the loop.
            r->onCollisionEnter = [destroy, go = b->gameObject()](const Collision&) { destroy(go); };
        }
    }
    Step(60);
    // Looks the balls up by name, as the pointers in `balls` must not be followed once their
    // objects are gone.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GameObject::Find("Ball" + std::to_string(i)), nullptr);
    EXPECT_NEAR(survivor->position().y, 0.5f, 0.02f);
    EXPECT_FALSE(Only("Ground:CollisionStay:Survivor").empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyInHandlerTest,
                         ::testing::Values(DestroyCase{false, true}, DestroyCase{true, true},
                                           DestroyCase{false, false}, DestroyCase{true, false}));

TEST_F(ContactsTest, DisablingOrDestroyingAColliderSendsExitAtOnce) {
    // The zone reaches 5 m from the origin, so both spheres start inside it, at x 0 and x 3.
    Record(Zone({0, 0, 0}, {10, 10, 10}), "Zone");
    Rigidbody* a = DynamicSphere("A", {0, 0, 0});
    Rigidbody* b = DynamicSphere("B", {3, 0, 0});
    // With gravity the spheres would fall out of the zone and send exits of their own.
    a->SetUseGravity(false);
    b->SetUseGravity(false);
    // B gets no recorder, so its events show up only on the zone's side.
    Record(a->gameObject(), "A");
    Step(2);
    EXPECT_EQ(Only("Zone:TriggerEnter").size(), 2u);
    log.clear();
    a->GetComponent<Collider>()->SetEnabled(false);
    // No step lies between the call and this check: the exit is sent from within SetEnabled, to
    // the zone first and then to A.
    EXPECT_EQ(log, (Log{"Zone:TriggerExit:A", "A:TriggerExit:Zone"}));
    log.clear();
    Step();
    EXPECT_EQ(Only("Zone:TriggerStay"), Log{"Zone:TriggerStay:B"});
    a->GetComponent<Collider>()->SetEnabled(true);
    // Cleared after enabling, so the enter below must come from the step.
    log.clear();
    Step();
    // The exit ended the old pair, so the return counts as a new enter and not as a stay.
    EXPECT_EQ(Only("Zone:TriggerEnter"), Log{"Zone:TriggerEnter:A"});
    log.clear();
    a->gameObject()->SetActive(false);  // its own behaviours no longer hear anything
    EXPECT_EQ(log, Log{"Zone:TriggerExit:A"});
    log.clear();
    Object::Destroy(b->gameObject());
    Step();  // destroyed at the end of the frame
    EXPECT_EQ(Only("Zone:TriggerExit"), Log{"Zone:TriggerExit:B"});
    log.clear();
    Step(3);
    // Neither sphere is left in the zone, and the exits already sent must not be repeated.
    EXPECT_TRUE(log.empty());
}

TEST_F(ContactsTest, ATriggerScaledByItsParentReachesAsFarAsItsScaledRadius) {
    // A ring pickup's trigger breathes with its visual: the scale reaches the sphere each step,
    // and a pair inside keeps staying while the scale moves.
    GameObject* visual = GameObject::Create("Visual");
    {
        ActivationBatch batch;
        GameObject* sensor = GameObject::Create("Sensor", visual->transform());
        sensor->AddComponent<SphereCollider>(1.0f)->SetIsTrigger(true);
        // Only the sensor records, so whole-log comparisons below see one side of each event.
        Record(sensor, "Sensor");
    }
    // The ball's near edge is at 2.2 - 0.1 = 2.1, so the sensor touches it once its scaled radius
    // passes 2.1.
    Rigidbody* ball = DynamicSphere("Ball", {2.2f, 0, 0}, 0.1f);
    ball->SetUseGravity(false);
    Step(2);
    EXPECT_TRUE(log.empty());  // 1 + 0.1 < 2.2
    // The scale is set on the parent alone, so the sphere has to take it from the hierarchy: 1 *
    // 2.5 reaches past 2.1.
    visual->transform()->SetLocalScale(Vector3::one() * 2.5f);
    Step();
    EXPECT_EQ(Only("Sensor:TriggerEnter"), Log{"Sensor:TriggerEnter:Ball"});
    log.clear();
    // Growing and shrinking, but each radius stays above 2.1, so the four steps must give four
    // stays and no exit or second enter.
    for (float s : {2.6f, 2.7f, 2.4f, 2.3f}) {
        visual->transform()->SetLocalScale(Vector3::one() * s);
        Step();
    }
    EXPECT_EQ(log, Log(4, "Sensor:TriggerStay:Ball"));
    log.clear();
    visual->transform()->SetLocalScale(Vector3::one() * 1.5f);
    // The radius is now 1.5, and 1.5 + 0.1 < 2.2, so the pair parts.
    Step();
    EXPECT_EQ(log, Log{"Sensor:TriggerExit:Ball"});
}

TEST_F(ContactsTest, KinematicBodiesMeetStaticsOnlyThroughTriggers) {
    Record(Ground(), "Ground");
    // At a height of 0.4 the unit box is 0.1 deep in the ground from the start, so silence can't
    // be due to a missing overlap.
    Rigidbody* k = DynamicBox("Kinematic", {0, 0.4f, 0});
    k->SetIsKinematic(true);
    Rigidbody* t = DynamicBox("KinematicTrigger", {3, 0.4f, 0});
    t->SetIsKinematic(true);
    t->GetComponent<Collider>()->SetIsTrigger(true);
    Step(3);
    // The prefix stops before the event's name, so it covers enter, stay and exit alike.
    EXPECT_TRUE(Only("Ground:Collision").empty());
    EXPECT_EQ(Only("Ground:TriggerEnter"), Log{"Ground:TriggerEnter:KinematicTrigger"});
}

TEST_F(ContactsTest, TriggerOnABodysChildReportsButDoesNotHoldTheBody) {
    Ground();
    Rigidbody* rb = DynamicSphere("Ball", {0, 3, 0});
    {
        ActivationBatch batch;
        GameObject* sensor = GameObject::Create("Sensor", rb->transform());
        // Has no body of its own and so belongs to the ball's. It reaches the ground with the ball
        // at height 2, long before the ball's own sphere does at 0.5.
        sensor->AddComponent<SphereCollider>(2.0f)->SetIsTrigger(true);
    }
    Record(rb->gameObject(), "Ball");
    Step(80);
    // The list holds the ground only, so the sensor doesn't report the sphere of its own body,
    // which lies inside it.
    EXPECT_EQ(Only("Ball:TriggerEnter"), Log{"Ball:TriggerEnter:Ground"});
    EXPECT_EQ(Only("Ball:CollisionEnter"), Log{"Ball:CollisionEnter:Ground"});
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

// ---- materials ----------------------------------------------------------------------------------

struct FrictionCase {
    PhysicMaterialCombine boxMode;
    PhysicMaterialCombine groundMode;
    float expected;  // box 0.2 against ground 0.6
};

class FrictionTest : public ContactsTest, public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(FrictionTest, SlidingBoxSlowsByTheCombinedFriction) {
    GameObject* ground = Ground();
    auto groundMaterial = PhysicMaterial::Create("Ground");
    // Static and dynamic friction are set alike, so only the combine mode decides the result.
    groundMaterial->dynamicFriction = groundMaterial->staticFriction = 0.6f;
    groundMaterial->frictionCombine = GetParam().groundMode;
    ground->GetComponent<Collider>()->SetSharedMaterial(groundMaterial);
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    auto boxMaterial = PhysicMaterial::Create("Box");
    boxMaterial->dynamicFriction = boxMaterial->staticFriction = 0.2f;
    boxMaterial->frictionCombine = GetParam().boxMode;
    box->GetComponent<Collider>()->SetSharedMaterial(boxMaterial);
    // Lets the box settle into contact first, so friction acts for the whole of the measured time.
    Step(10);
    box->SetVelocity({6, 0, 0});
    // Fifteen steps of 0.02 s. At 0.4 the box loses 0.4 * 10 * 0.3 = 1.2 m/s, and even at 0.6 only
    // 1.8 of its 6, so it is still sliding when measured.
    Step(15);
    // v = v0 - mu g t over 0.3 s.
    EXPECT_NEAR(6.0f - box->velocity().x, GetParam().expected * 10.0f * 0.3f, 0.15f);
}

// Averaged, 0.2 and 0.6 give 0.4; multiplied, 0.12. Where the two modes differ, Minimum wins over
// Average, Multiply over Minimum and Maximum over Average.
INSTANTIATE_TEST_SUITE_P(
    Combine, FrictionTest,
    ::testing::Values(FrictionCase{PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.4f},
                      FrictionCase{PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Average, 0.2f},
                      FrictionCase{PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Minimum, 0.12f},
                      FrictionCase{PhysicMaterialCombine::Average, PhysicMaterialCombine::Maximum, 0.6f}));

TEST_F(ContactsTest, StaticFrictionHoldsABoxOnASlopeThatDynamicFrictionWouldNot) {
    Quaternion tilt = Quaternion::Euler(0, 0, 20);
    GameObject* slope = StaticBox("Slope", {0, 0, 0}, {20, 1, 20});
    slope->transform()->SetRotation(tilt);
    for (float staticFriction : {0.6f, 0.1f}) {
        auto m = PhysicMaterial::Create();
        m->staticFriction = staticFriction;
        m->dynamicFriction = 0.1f;
        // Minimum keeps the combined friction from rising above the box's own values, whatever the
        // slope's material brings.
        m->frictionCombine = PhysicMaterialCombine::Minimum;
        // Half the slope's thickness plus half the box is 1 along the tilted normal, so the box
        // starts flush with the surface and doesn't drop onto it.
        Rigidbody* box = DynamicBox("Box", tilt * Vector3{0, 1.0f, 0});
        box->transform()->SetRotation(tilt);
        box->GetComponent<Collider>()->SetSharedMaterial(m);
        Step(50);
        if (staticFriction > 0.5f) {
            EXPECT_LT(box->velocity().magnitude(), 0.05f);  // tan 20 = 0.36 < 0.6
        } else {
            // With friction 0.1 the box gains 10 * (sin 20 - 0.1 * cos 20), about 2.5 m/s in the
            // one second stepped.
            EXPECT_GT(box->velocity().magnitude(), 1.0f);
        }
        // The next pass starts its box in the same place, so this one must be gone at once.
        Object::DestroyImmediate(box->gameObject());
    }
}

struct BounceCase {
    float ball;
    PhysicMaterialCombine mode;
    float expected;  // against a ground of bounciness 0.4, averaged
};

class BounceTest : public ContactsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, BallReboundsByTheCombinedBounciness) {
    GameObject* ground = Ground();
    auto gm = PhysicMaterial::Create();
    gm->bounciness = 0.4f;
    ground->GetComponent<Collider>()->SetSharedMaterial(gm);
    Rigidbody* ball = DynamicSphere("Ball", {0, 5, 0});
    // Edits the material through the collider instead of assigning a shared one; both settings
    // must reach the same material to count together.
    ball->GetComponent<Collider>()->material()->bounciness = GetParam().ball;
    ball->GetComponent<Collider>()->material()->bounceCombine = GetParam().mode;
    float impact = 0.0f, rebound = 0.0f;
    for (int i = 0; i < 100; ++i) {
        float v = ball->velocity().y;
        Step();
        // The first step that ends with upward speed contains the impact, so the speed before it
        // is the impact speed. The zero test keeps later, smaller bounces from replacing it.
        if (impact == 0.0f && ball->velocity().y > 0.0f) impact = -v;
        rebound = std::max(rebound, ball->velocity().y);
    }
    // A 4.5 m fall gives about 9.5 m/s. Stopping here also avoids dividing by zero if the ball
    // never bounced.
    ASSERT_GT(impact, 8.0f);
    EXPECT_NEAR(rebound / impact, GetParam().expected, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Combine, BounceTest,
                         ::testing::Values(BounceCase{0.8f, PhysicMaterialCombine::Average, 0.6f},
                                           BounceCase{0.8f, PhysicMaterialCombine::Maximum, 0.8f},
                                           BounceCase{0.8f, PhysicMaterialCombine::Minimum, 0.4f},
                                           BounceCase{0.5f, PhysicMaterialCombine::Multiply, 0.2f}));

// ---- filtering ----------------------------------------------------------------------------------

TEST_F(ContactsTest, LayerMatrixChangesApplyToExistingAndNewPairs) {
    Ground(9);
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0}, Vector3::one(), 1.0f, 8);
    Record(box->gameObject(), "Box");
    Step(20);
    EXPECT_EQ(Only("Box:CollisionEnter"), Log{"Box:CollisionEnter:Ground"});

    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because the setting holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Step(3);
    // The box still touches the ground here; the exit comes from the filter and not from the two
    // moving apart.
    EXPECT_EQ(Only("Box:CollisionExit"), Log{"Box:CollisionExit:Ground"});
    // Three steps of free fall sink it about 0.024, from 0.5 to 0.476.
    EXPECT_LT(box->position().y, 0.49f);  // sinking into the ground

    Physics::IgnoreLayerCollision(8, 9, false);
    Step(30);
    // The first enter is still in the log, so two means exactly one new enter.
    EXPECT_EQ(Only("Box:CollisionEnter").size(), 2u);
    EXPECT_NEAR(box->position().y, 0.5f, 0.05f);  // pushed back out

    // Moving the object to another layer re-filters it too.
    Physics::IgnoreLayerCollision(10, 9);
    // Layers 8 and 9 collide again by now, so only the move to layer 10 can make the box fall.
    box->gameObject()->SetLayer(10);
    Step(10);
    EXPECT_LT(box->position().y, 0.35f);
}

TEST_F(ContactsTest, IgnoredColliderPairsPassThroughEachOtherEvenInsideACompound) {
    GameObject* ground = Ground();
    Rigidbody* ghost = DynamicSphere("Ghost", {0, 1, 0});
    Physics::IgnoreCollision(ghost->GetComponent<Collider>(), ground->GetComponent<Collider>());
    // Asked in the opposite order to the call above, since the ignore belongs to the pair.
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(ground->GetComponent<Collider>(), ghost->GetComponent<Collider>()));

    // A body with two child spheres, one of which ignores the ground: it rests on the other.
    Rigidbody* body = nullptr;
    Collider* low = nullptr;
    {
        ActivationBatch batch;
        GameObject* root = GameObject::Create("Pair");
        root->transform()->SetPosition({5, 3, 0});
        body = root->AddComponent<Rigidbody>();
        GameObject* left = GameObject::Create("Low", root->transform());
        left->transform()->SetLocalPosition({0, -1, 0});
        low = left->AddComponent<SphereCollider>(0.5f);
        GameObject* right = GameObject::Create("High", root->transform());
        right->transform()->SetLocalPosition({0, 1, 0});
        right->AddComponent<SphereCollider>(0.5f);
    }
    // Keeps the two spheres one above the other, so the resting height depends only on which of
    // them the ground holds.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Physics::IgnoreCollision(low, ground->GetComponent<Collider>());
    Step(100);
    EXPECT_LT(ghost->position().y, -1.0f);
    // The high sphere rests at 0.5, 1 above the root, which puts the root at -0.5 and the ignored
    // low sphere at -1.5, below the surface.
    EXPECT_NEAR(body->position().y, -0.5f, 0.05f);  // the high sphere sits on the ground
}

}  // namespace
