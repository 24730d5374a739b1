// The golden-wings lift and colour swap, and the buoyancy of float points in water, on real bodies.

#include "BehavioursFixture.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneGoldenWingsBehavior.h"
#include "Game/Others/Others/BuoyancyPoint.h"
#include "Game/Others/Others/BuoyancySimulator.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/MeshRenderer.h"

using namespace Engine;
using namespace BehavioursTest;
using Game::Features::PlaneFlight::PlaneVehicle;
using Game::Others::Others::BuoyancyPoint;
using Game::Others::Others::BuoyancySimulator;
namespace OB = Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors;

namespace {

// Measures golden wings and buoyancy by what they do to a real body, mostly as the velocity change
// of one physics step. The golden-wings tests switch gravity off, so that change comes from the
// boost alone. The buoyancy tests keep the world's gravity, because the lift scales with it, but
// switch it off on the floater itself. Water is found by its layer name, so SetUp names the layer
// before WaterAt asks for it. A floater needs a couple of steps in the water before its lift can
// be measured.
class GoldenWingsTest : public BehavioursFixture {
protected:
    void SetUp() override {
        BehavioursFixture::SetUp();
        Physics::SetGravity(Vector3::zero());
    }
};

TEST_F(GoldenWingsTest, TheBoostLastsLongerWithTheLevel) {
    auto plane = OneBodyPlane();
    auto* wings = plane.root->GetComponent<OB::PlaneGoldenWingsBehavior>();
    FakeUpgrades upgrades;
    wings->upgradesManager = &upgrades;
    for (auto [level, seconds] : {std::pair{0, 1.5f}, std::pair{3, 3.0f}}) {
        // The level changes without wiring the manager again, so GetBoostTime has to ask for it on
        // every call. Three levels add 1.5 s here, from 1.5 to 3.0.
        upgrades.goldenWingsLevel = level;
        EXPECT_FLOAT_EQ(wings->GetBoostTime(), seconds) << level;
    }
}

TEST_F(GoldenWingsTest, EachStepLiftsByTheSameVelocityChangeWhateverTheMassAndWings) {
    // A tenfold mass gives the same result only if the boost sets a velocity change. A plain force
    // would move the heavy plane a tenth as much.
    for (float mass : {6.0f, 60.0f}) {
        auto plane = OneBodyPlane(mass);
        ASSERT_FALSE(plane.model->HasWingsRenderers());
        auto* wings = plane.root->GetComponent<OB::PlaneGoldenWingsBehavior>();
        Step();
        plane.vehicle->SetPhysicsMode(PlaneVehicle::PhysicsMode::Flying);
        // No upgrades manager is set on this plane, so the boost runs for its locked time, not for
        // a level's.
        wings->StartBoost();
        Vector3 dv = StepDelta(plane.mainBody);
        EXPECT_NEAR(dv.x, 0.0f, 1e-4f);
        EXPECT_NEAR(dv.y, 2.0f, 1e-3f) << mass;
        EXPECT_NEAR(dv.z, 0.2f, 1e-3f) << mass;
        EXPECT_TRUE(wings->isRunning);
        // With the measured step this makes 81 steps of 0.02 s, or 1.62 s, well past the
        // one-second boost.
        Step(80);  // 1 s while locked, and past it
        EXPECT_FALSE(wings->isRunning);
        // With gravity off, any upward change left here could only come from a boost that failed
        // to stop.
        EXPECT_NEAR(StepDelta(plane.mainBody).y, 0.0f, 1e-4f);
        Object::DestroyImmediate(plane.root);
    }
}

TEST_F(GoldenWingsTest, EachWingGetsItsOwnMaterialsBack) {
    auto plane = OneBodyPlane();
    // Two different materials are needed: with one, a behaviour that gave the first wing's
    // material back to every wing would still pass.
    auto red = Material::Create(Color::red()), blue = Material::Create(Color::blue());
    std::vector<MeshRenderer*> renderers;
    for (const auto& m : {red, blue}) {
        GameObject* go = GameObject::Create("Wing", plane.mainBody->transform());
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        plane.model->wingsRenderer.emplace_back(r);
        renderers.push_back(r);
    }
    auto* wings = plane.root->GetComponent<OB::PlaneGoldenWingsBehavior>();
    wings->goldenWingsMaterial = Material::Create(Color(1.0f, 0.8f, 0.2f));
    Step();
    wings->SetState(true);
    EXPECT_EQ(renderers[0]->sharedMaterial(), wings->goldenWingsMaterial);
    EXPECT_EQ(renderers[1]->sharedMaterial(), wings->goldenWingsMaterial);
    wings->SetState(false);
    EXPECT_EQ(renderers[0]->sharedMaterial(), red);
    EXPECT_EQ(renderers[1]->sharedMaterial(), blue);
}

TEST_F(GoldenWingsTest, AGateBlinkTintsEachRendererAndGivesItsOwnColourBack) {
    auto plane = OneBodyPlane();
    std::vector<MeshRenderer*> renderers;
    for (Color c : {Color::red(), Color::blue()}) {
        GameObject* go = GameObject::Create("Part", plane.mainBody->transform());
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(Material::Create(c));
        renderers.push_back(r);
    }
    Step(40);  // the start's white blink is over
    plane.vehicle->MaterialColorBlinkFeedback(Color::green());
    Step(15);  // 0.3 s: at the gate's colour
    // The tint sits in each renderer's property block, not in its material. The threshold is below
    // 1 so the blink need not be exactly at its peak on this step.
    for (auto* r : renderers) {
        MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        EXPECT_TRUE(block.hasColor);
        EXPECT_GT(block.color.g, 0.8f);
    }
    // The blink is now 35 steps or 0.7 s old, and the override must be removed altogether, not
    // merely set to the old colour.
    Step(20);
    for (auto* r : renderers) {
        MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        EXPECT_FALSE(block.hasColor) << "back to its own material's colour";
    }
    // The materials are shared assets, so a blink that wrote to them would show here even after
    // the block is cleared.
    EXPECT_EQ(renderers[0]->sharedMaterial()->color, Color::red());
    EXPECT_EQ(renderers[1]->sharedMaterial()->color, Color::blue());
}

class BuoyancyTest : public BehavioursFixture {
protected:
    /// A water volume whose surface (its object's origin) is at height y.
    static GameObject* WaterAt(float y, const char* name = "Water") {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(LayerMask::NameToLayer("Water"));
        go->transform()->SetPosition({0.0f, y, 0.0f});
        // The box is 20 high and centred 10 below the origin, so it reaches from y - 20 up to
        // exactly y.
        auto* box =
            go->AddComponent<BoxCollider>(Vector3(0.0f, -10.0f, 0.0f), Vector3(100.0f, 20.0f, 100.0f));
        box->SetIsTrigger(true);
        return go;
    }
    /// A floating body with one point at its centre (kinematic off, no gravity unless asked).
    struct Floater {
        Rigidbody* body;
        BuoyancySimulator* sim;
        BuoyancyPoint* point;
    };
    static Floater MakeFloater(Vector3 at, float displacement = 2.0f) {
        ActivationBatch batch;  // wired before anything wakes, as a template is
        GameObject* go = GameObject::Create("Floater");
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(3.0f);
        // The body ignores gravity, so a step's velocity change is the water's work alone. The
        // lift is still computed from the world's gravity.
        rb->SetUseGravity(false);
        go->AddComponent<SphereCollider>(0.3f);
        GameObject* simObject = GameObject::Create("Buoyancy", go->transform());
        GameObject* pointObject = GameObject::Create("Point", simObject->transform());
        pointObject->AddComponent<SphereCollider>(0.1f)->SetIsTrigger(true);
        auto* listener = pointObject->AddComponent<Game::Utils::Others::ColliderListener>();
        auto* point = pointObject->AddComponent<BuoyancyPoint>();
        point->triggerListener = listener;
        auto* sim = simObject->AddComponent<BuoyancySimulator>();
        // The lift per step is the depth over depthBeforeSubmerged, held between 0 and 1, times
        // displacement, gravity and 0.02 s. At depth 0.5 that is 0.5 x 2 x 40 x 0.02 = 0.8. Both
        // drags are zero so they take nothing from it.
        sim->displacementAmount = displacement;
        sim->depthBeforeSubmerged = 1.0f;
        sim->waterDrag = 0.0f;
        sim->waterAngularDrag = 0.0f;
        return {rb, sim, point};
    }
    void SetUp() override {
        BehavioursFixture::SetUp();
        LayerMask::SetLayerName(4, "Water");
    }
};

TEST_F(BuoyancyTest, APointLiftsByItsDepthUpToFullAtTheSubmergedDepth) {
    GameObject* water = WaterAt(0.0f);
    (void)water;
    struct Case {
        float y, expectedDv;
    };
    // Gravity 40, displacement 2: a fully submerged point lifts by 80 m/s^2, 1.6 m/s per step.
    for (Case c : {Case{0.0f, 0.0f}, Case{-0.5f, 0.8f}, Case{-1.0f, 1.6f}, Case{-3.0f, 1.6f}}) {
        Floater f = MakeFloater({0.0f, c.y, 0.0f});
        // More steps would spoil the half-depth case: one lifted step raises the body by 0.8 x
        // 0.02 = 0.016, and the next would give about 0.774, outside the tolerance.
        Step(2);  // the trigger begins to overlap; its first report acts in the next step
        Vector3 dv = StepDelta(f.body);
        EXPECT_NEAR(dv.y, c.expectedDv, 0.02f) << c.y;
        Object::DestroyImmediate(f.body->gameObject());
    }
}

TEST_F(BuoyancyTest, TwoVolumesStillGiveOneFloatStepAndASwitchedOffSimulatorNone) {
    WaterAt(0.0f, "WaterA");
    WaterAt(0.0f, "WaterB");
    // Two metres down is a metre more than full lift needs, so the small rise during the test does
    // not change the expected 1.6.
    Floater f = MakeFloater({0.0f, -2.0f, 0.0f});
    Step(2);
    // Counting each volume separately would double this to 3.2.
    EXPECT_NEAR(StepDelta(f.body).y, 1.6f, 0.02f);
    f.sim->ToggleOn(false);
    EXPECT_NEAR(StepDelta(f.body).y, 0.0f, 1e-4f);
    f.sim->ToggleOn(true);
    // After switching on again, one step passes before the lift is measured.
    Step();
    EXPECT_NEAR(StepDelta(f.body).y, 1.6f, 0.02f);
}

TEST_F(BuoyancyTest, StrongWaterDragStopsTheBodyButNeverThrowsItBack) {
    WaterAt(0.0f);
    Floater f = MakeFloater({0.0f, -2.0f, 0.0f});
    f.sim->waterDrag = 30.0f;  // 2 x 30 x 0.02 = 1.2 of the velocity per step, unclamped
    f.sim->displacementAmount = 2.0f;
    Step(2);
    // Set only once the point is in the water, so the next step applies the drag in full.
    // Unclamped, 10 would become 10 - 12 = -2, which the lower bound catches.
    f.body->SetVelocity({10.0f, 0.0f, 0.0f});
    Step();
    EXPECT_GE(f.body->velocity().x, -1e-3f);
    EXPECT_LT(f.body->velocity().x, 0.5f);
}

TEST_F(BuoyancyTest, ASeaPlaneRestsAfloat) {
    WaterAt(0.0f);
    auto plane = OneBodyPlane(6.0f, true, "SeaPlane");
    // The start lies above the upper bound checked below, so a plane that simply hung in the air
    // would fail.
    plane.mainBody->SetPosition({0.0f, 0.5f, 0.0f});
    Step();
    plane.vehicle->SetPhysicsMode(PlaneVehicle::PhysicsMode::Crashed);  // free, buoyancy on
    Step(500);                                                          // ten seconds
    EXPECT_GT(plane.mainBody->position().y, -0.6f) << "floats";
    EXPECT_LT(plane.mainBody->position().y, 0.4f) << "in the water, not above it";
    EXPECT_LT(plane.mainBody->velocity().magnitude(), 0.3f) << "at rest";
}

}  // namespace
