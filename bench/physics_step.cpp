// One fixed physics step of 8 jointed bodies over a 513 x 513 heightfield with 200 triggers,
// through the engine (components, transform sync, reports) and as a bare Bullet world built
// the same way. Two scenes: the bodies flying a circle through triggers, and the bodies dragged
// along the ground (contacts every step). Heap allocations per step are counted by a global
// operator new hook once the scene has settled.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/TerrainCollider.h"

#include "AllocationCounter.h"

namespace {

using namespace Engine;

// 513 samples leave 512 gaps across 512 units, so neighbouring samples lie 1 unit apart. The bare
// scene never scales its heightfield and relies on that spacing: change one of the two sizes alone
// and the two terrains no longer match.
constexpr int kGrid = 513;
constexpr float kTerrainSize = 512.0f;
constexpr float kTerrainHeight = 20.0f;
constexpr int kTriggers = 200;
constexpr int kBodies = 8;
constexpr float kDt = 0.02f;
constexpr float kRadius = 100.0f;
constexpr float kSpeed = 30.0f;
constexpr float kAltitude = 40.0f;
// At 0.02 s a step this is 6 s of simulated time, run inside each scene's constructor and so
// outside the measured loop.
constexpr int kWarmUpSteps = 300;

enum class Scene { Flying, Sliding };

// Stays within 0.15 to 0.35, which is 3 to 7 units once scaled by kTerrainHeight.
float TerrainHeight01(int x, int z) {
    return 0.25f + 0.1f * std::sin(static_cast<float>(x) * 0.05f) * std::cos(static_cast<float>(z) * 0.04f);
}

// Rows run along z with x varying fastest, the layout Bullet's heightfield reads when y is up.
// Both scenes start from this same array, still unscaled.
std::vector<float> TerrainHeights() {
    std::vector<float> h(static_cast<size_t>(kGrid) * kGrid);
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x) h[static_cast<size_t>(z) * kGrid + x] = TerrainHeight01(x, z);
    return h;
}

// Terrain origin (first sample) so that its centre is the world origin.
constexpr float kTerrainOrigin = -kTerrainSize * 0.5f;

Vector3 TriggerPosition(int i) {
    // Half on the flight circle, half scattered over the terrain.
    if (i % 2 == 0) {
        // The 100 even indices sit 3.6 degrees apart, about 6.3 units along the circle. The boxes
        // are 4 units wide, so a flying body leaves one before it enters the next and causes enter
        // and exit reports.
        float a = static_cast<float>(i) / kTriggers * 6.2831853f;
        return {std::cos(a) * kRadius, kAltitude, std::sin(a) * kRadius};
    }
    // The two strides wrap at 400 and spread the odd indices over -200 to 200. For i = 11, x is
    // 407 mod 400 - 200 = -193 and z is 1001 mod 400 - 200 = 1. At 10 units above the flight
    // height these boxes load the broadphase without lying in the bodies' path.
    float x = std::fmod(static_cast<float>(i) * 37.0f, 400.0f) - 200.0f;
    float z = std::fmod(static_cast<float>(i) * 91.0f, 400.0f) - 200.0f;
    return {x, kAltitude + 10.0f, z};
}

float Speed(Scene scene) {
    return scene == Scene::Flying ? kSpeed : 15.0f;
}

// Body i of the chain: the main body at the start of the circle and parts trailing it.
Vector3 BodyStart(Scene scene, int i) {
    // 7 is the highest the terrain can reach, so the sliding bodies start above the ground and
    // drop onto it during the warm-up.
    float y = scene == Scene::Flying ? kAltitude : 7.0f;
    // The 1.2 spacing is tied to the joint anchors, which sit half of it (0.6) from each centre.
    // Change them together, or the joints start out violated.
    return {kRadius, y, static_cast<float>(i) * -1.2f};
}

// The force that keeps a body on its circle this step: lift (all of gravity in flight, three
// quarters on the ground, where the frictionless bodies skid), the pull to the centre and, on
// the ground, a tow that holds the speed along the circle.
Vector3 PathForce(Scene scene, Vector3 position, Vector3 velocity, float mass) {
    Vector3 toCentre{-position.x, 0.0f, -position.z};
    float d = toCentre.magnitude();
    float speed = Speed(scene);
    // At the centre there is no direction to pull in, and the divisions by d would blow up.
    if (d < 1e-3f) return Vector3::zero();
    // Centripetal acceleration v²/r: 900 / 100 = 9 in flight, 225 / 100 = 2.25 on the ground. It
    // uses the nominal speed and radius, so it bends the path but does not steer a drifting body
    // back to the circle.
    Vector3 pull = toCentre / d * (speed * speed / kRadius);
    // Against a gravity of 40, the 30 leaves a net 10 downwards that keeps the sliding bodies
    // pressed on the terrain.
    float lift = scene == Scene::Flying ? 40.0f : 30.0f;
    Vector3 tow;
    if (scene == Scene::Sliding) {
        // Works out to (-z, 0, x) / d. At the start point (100, 0, 0) that is +z, the direction of
        // StartVelocity, so the tow does not fight the initial motion.
        Vector3 tangent = Vector3{position.z, 0.0f, -position.x} / d * -1.0f;
        // Proportional to the missing speed: at 12 of 15 it adds 5 * 3 = 15 units/s², and above 15
        // it turns negative and brakes.
        tow = tangent * (5.0f * (speed - Vector3::Dot(velocity, tangent)));
    }
    // Scaling by mass gives the heavy lead body and the light parts the same acceleration for the
    // same position and velocity, so the forces themselves put little load on the joints.
    return (Vector3{0.0f, lift, 0.0f} + pull + tow) * mass;
}

Vector3 StartVelocity(Scene scene) {
    return {0, 0, Speed(scene)};
}

// ---- through the engine -------------------------------------------------------------------------

class Listener : public Behaviour {
public:
    int reports = 0;
    void OnTriggerEnter(Collider*) override { ++reports; }
    void OnTriggerExit(Collider*) override { ++reports; }
    void OnCollisionStay(const Collision& c) override { reports += c.contactCount(); }
};

struct EngineScene {
    std::shared_ptr<PhysicMaterial> skid = PhysicMaterial::Create("Skid");
    std::vector<Rigidbody*> bodies;
    std::vector<Listener*> listeners;

    explicit EngineScene(Scene scene) {
        FrameLoop::Reset();
        // With the Minimum rule a zero here wins over whatever friction the terrain has, so the
        // tow is not working against friction.
        skid->dynamicFriction = skid->staticFriction = 0.0f;
        skid->frictionCombine = PhysicMaterialCombine::Minimum;
        Physics::ResetSettings();
        Physics::SetGravity({0, -40, 0});
        // Step makes the simulation calls itself, so one benchmark iteration is one physics step.
        Physics::SetAutoSimulation(false);
        GameObject* ground = GameObject::Create("Terrain");
        ground->transform()->SetPosition({kTerrainOrigin, 0, kTerrainOrigin});
        ground->AddComponent<TerrainCollider>()->SetHeights(kGrid, kGrid, TerrainHeights(),
                                                            {kTerrainSize, kTerrainHeight, kTerrainSize});
        for (int i = 0; i < kTriggers; ++i) {
            ActivationBatch batch;
            GameObject* go = GameObject::Create("Trigger");
            go->transform()->SetPosition(TriggerPosition(i));
            // This size is a full edge length; the bare scene's btBoxShape takes half extents,
            // hence its 2, 2, 2. The body boxes differ in the same way.
            go->AddComponent<BoxCollider>(Vector3::zero(), Vector3{4, 4, 4})->SetIsTrigger(true);
            go->AddComponent<Listener>();
        }
        for (int i = 0; i < kBodies; ++i) {
            ActivationBatch batch;
            GameObject* go = GameObject::Create("Body");
            go->transform()->SetPosition(BodyStart(scene, i));
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(i == 0 ? 20.0f : 2.0f);
            // The bare scene repeats this 0.5 in its own damping line; the two must stay equal for
            // the comparison to hold.
            rb->SetAngularDrag(0.5f);
            auto* box = go->AddComponent<BoxCollider>(Vector3::zero(), Vector3{1, 0.4f, 1});
            box->SetSharedMaterial(skid);
            listeners.push_back(go->AddComponent<Listener>());
            rb->SetVelocity(StartVelocity(scene));
            if (i > 0) {
                auto* joint = go->AddComponent<FixedJoint>();
                // The new body is appended only after this, so bodies.back() is still the one
                // ahead of it in the chain.
                joint->SetConnectedBody(bodies.back());
                joint->SetAnchor({0, 0, 0.6f});
            }
            bodies.push_back(rb);
        }
        // Must be set before the warm-up, because Step reads it to choose the forces.
        scene_ = scene;
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    ~EngineScene() { FrameLoop::Reset(); }

    void Step() {
        // The whole chain gets its forces from the state left by the last step, before the
        // simulation moves anything.
        for (Rigidbody* rb : bodies)
            rb->AddForce(PathForce(scene_, rb->position(), rb->velocity(), rb->mass()));
        Physics::Simulate(kDt);
    }

    Scene scene_;
};

// ---- bare Bullet ---------------------------------------------------------------------------------

struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet keeps a pointer to these samples instead of copying them, so they are declared before
    // the shape, outlive it, and must not be resized once it exists.
    std::vector<float> heights = TerrainHeights();
    std::unique_ptr<btHeightfieldTerrainShape> terrainShape;
    btCollisionObject terrain;
    btBoxShape triggerShape{btVector3(2, 2, 2)};
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    btBoxShape bodyShape{btVector3(0.5f, 0.2f, 0.5f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btFixedConstraint>> joints;
    Scene scene;

    explicit BareScene(Scene s) : scene(s) {
        world.setGravity(btVector3(0, -40, 0));
        // Bounds are then refreshed for active objects only. That is why the terrain and triggers
        // are forced to sleep below: they never move, and 201 needless updates a step would swamp
        // the figure.
        world.setForceUpdateAllAabbs(false);
        for (float& h : heights) h *= kTerrainHeight;
        float minH = 1e9f, maxH = -1e9f;
        for (float h : heights) minH = std::min(minH, h), maxH = std::max(maxH, h);
        terrainShape =
            std::make_unique<btHeightfieldTerrainShape>(kGrid, kGrid, heights.data(), minH, maxH, 1, false);
        terrainShape->buildAccelerator();
        terrain.setCollisionShape(terrainShape.get());
        // Bullet centres a heightfield on the middle of its height range, about 5 here, so lifting
        // it by that much restores the true heights. In x and z it is already centred on the
        // origin, as the engine's terrain is after its offset.
        terrain.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f * (minH + maxH), 0)));
        terrain.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        terrain.forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&terrain);
        for (int i = 0; i < kTriggers; ++i) {
            auto t = std::make_unique<btCollisionObject>();
            Vector3 p = TriggerPosition(i);
            t->setCollisionShape(&triggerShape);
            t->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // The no-response flag lets overlaps be detected without pushing the bodies off their
            // path.
            t->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            t->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(t.get());
            triggers.push_back(std::move(t));
        }
        for (int i = 0; i < kBodies; ++i) {
            float mass = i == 0 ? 20.0f : 2.0f;
            btVector3 inertia;
            bodyShape.calculateLocalInertia(mass, inertia);
            Vector3 p = BodyStart(scene, i);
            states.push_back(std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
            btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(), &bodyShape, inertia);
            auto rb = std::make_unique<btRigidBody>(info);
            // Clears Bullet's default flag for gyroscopic forces.
            rb->setFlags(0);
            rb->setFriction(0.0f);
            rb->setSleepingThresholds(0.1f, 0.1f);
            Vector3 v = StartVelocity(scene);
            rb->setLinearVelocity(btVector3(v.x, v.y, v.z));
            world.addRigidBody(rb.get());
            if (i > 0) {
                btRigidBody& prev = *bodies.back();
                btTransform inA(btQuaternion::getIdentity(), btVector3(0, 0, 0.6f));
                // The same point seen from the body ahead, 0.6 behind its centre. For i = 1 both
                // frames meet at z = -0.6: -1.2 + 0.6 and 0 - 0.6.
                btTransform inB(btQuaternion::getIdentity(), btVector3(0, 0, 0.6f - 1.2f));
                joints.push_back(std::make_unique<btFixedConstraint>(*rb, prev, inA, inB));
                // The true turns off collisions between the two linked bodies.
                world.addConstraint(joints.back().get(), true);
            }
            bodies.push_back(std::move(rb));
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }

    ~BareScene() {
        // The joints, bodies and triggers are declared after the world and so are destroyed before
        // it. They must be taken out first, joints ahead of the bodies they refer to, or the world
        // would hold dangling pointers.
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& t : triggers) world.removeCollisionObject(t.get());
        world.removeCollisionObject(&terrain);
    }

    void Step() {
        for (auto& rb : bodies) {
            const btVector3& o = rb->getCenterOfMassPosition();
            const btVector3& v = rb->getLinearVelocity();
            Vector3 f =
                PathForce(scene, {o.x(), o.y(), o.z()}, {v.x(), v.y(), v.z()}, 1.0f / rb->getInvMass());
            rb->applyCentralForce(btVector3(f.x, f.y, f.z));
            // Keeps Bullet from putting the body to sleep, which would make later steps cheaper
            // than they should be.
            rb->activate();
            // The engine's damping law, as the engine applies it (Bullet's damping off).
            rb->setAngularVelocity(rb->getAngularVelocity() * (1.0f / (1.0f + 0.5f * kDt)));
        }
        // Zero substeps makes Bullet advance by exactly kDt in one step, with no time accumulator
        // or interpolation.
        world.stepSimulation(kDt, 0, kDt);
    }
};

// World needs a constructor taking a Scene, which also settles it, and a Step that advances one
// fixed step.
template <class World>
void RunSteps(benchmark::State& state, Scene scene) {
    World w(scene);
    // Read after the scene is built, so set-up and warm-up allocations stay out of the count.
    long long before = AllocationCount();
    long long steps = 0;
    for (auto _ : state) {
        w.Step();
        ++steps;
    }
    // Taken before the counter is stored, since adding an entry to state.counters may itself
    // allocate.
    long long allocations = AllocationCount() - before;
    state.counters["allocs_per_step"] =
        steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
}

void BM_EngineFlying(benchmark::State& state) {
    RunSteps<EngineScene>(state, Scene::Flying);
}
void BM_BareFlying(benchmark::State& state) {
    RunSteps<BareScene>(state, Scene::Flying);
}
void BM_EngineSliding(benchmark::State& state) {
    RunSteps<EngineScene>(state, Scene::Sliding);
}
void BM_BareSliding(benchmark::State& state) {
    RunSteps<BareScene>(state, Scene::Sliding);
}

// The library may call a benchmark function several times while it finds an iteration count, and
// each call builds and settles a new scene.
BENCHMARK(BM_EngineFlying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFlying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineSliding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSliding)->Unit(benchmark::kMicrosecond);

}  // namespace
