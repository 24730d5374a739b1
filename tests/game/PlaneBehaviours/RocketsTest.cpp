// The rocket boost on real bodies: its length by level, the push along the nose whatever the
// mass, the low-speed buff, overlapping boosts, the speed decay, and the rockets' detaching.

#include "BehavioursFixture.h"
#include "Game/Content/ContentMaterials.h"
#include "Game/Content/Planes/PlaneBoostsBuilder.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneRocketsBehavior.h"
#include "Game/Objects/Others/Rocket.h"
#include "Game/Objects/Others/RocketsGroup.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "engine/Physics/SphereCollider.h"

using namespace Engine;
using namespace BehavioursTest;
using Game::Core::Config::ABConfigsHandler;
using Game::Features::PlaneFlight::PlaneVehicle;
using Game::Objects::Others::Rocket;
using Game::Objects::Others::RocketsGroup;
using Mode = PlaneVehicle::PhysicsMode;
namespace OB = Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors;

namespace {

// Measures the boost by how much the body's velocity changes in a step, with gravity off so that
// the push stands out. FlyingPlane builds the plane, hands the fake upgrades to its rockets
// behaviour, runs the start and only then sets the flying mode and the speed. The rockets field
// points at the behaviour of the last plane built. A test that needs rocket models sets the level
// before FlyingPlane, because they are spawned at start.
class RocketsTest : public BehavioursFixture {
protected:
    void SetUp() override {
        BehavioursFixture::SetUp();
        Physics::SetGravity(Vector3::zero());
    }
    void TearDown() override {
        // The event is static and outlives the test, while a handler may hold references to a
        // test's locals, so it is emptied here.
        OB::PlaneRocketsBehavior::onFinishedRocketBoostTimer.Clear();
        BehavioursFixture::TearDown();
    }

    /// A one-body plane flying along +z at speed with a rocket mount under its body.
    Game::Content::Planes::PlaneParts FlyingPlane(float mass, float speed, bool withMount = true) {
        auto plane = OneBodyPlane(mass);
        if (withMount) {
            GameObject* group = GameObject::Create("RocketMountLeft", plane.mainBody->transform());
            // The drawn rocket shape, out beside the fuselage as under a wing.
            GameObject::Create("Rocket", group->transform())
                ->transform()
                ->SetLocalPosition({2.0f, 0.0f, 0.0f});
            Game::Content::ContentMaterials materials;
            // Called once the mount and its shape exist: it is given only the plane, so it has to
            // find them there.
            Game::Content::Planes::PlaneBoostsBuilder::AttachRockets(plane, materials);
        }
        rockets = plane.root->GetComponent<OB::PlaneRocketsBehavior>();
        // Must come before the first step, because the start looks at the level to decide which
        // rocket to spawn.
        rockets->upgradesManager = &upgrades;
        Step();
        // The start puts the plane on the slingshot, so mode and speed are set after it.
        plane.vehicle->SetPhysicsMode(Mode::Flying);
        plane.mainBody->SetVelocity({0.0f, 0.0f, speed});
        return plane;
    }

    FakeUpgrades upgrades;
    OB::PlaneRocketsBehavior* rockets = nullptr;
};

TEST_F(RocketsTest, TheBoostLastsLongerWithTheRocketLevel) {
    FlyingPlane(6.0f, 0.0f, false);
    // The three pairs fit 1.5 + 0.5 x level: 1.0 at -1 (locked), 1.5 at 0 and 3.5 at 4. The level
    // is changed on a finished plane, so it must be read at each call.
    const std::pair<int, float> levels[] = {{-1, 1.0f}, {0, 1.5f}, {4, 3.5f}};
    for (auto [level, seconds] : levels) {
        upgrades.rocketLevel = level;
        EXPECT_FLOAT_EQ(rockets->GetRocketsBoostSeconds(), seconds) << level;
    }
}

TEST_F(RocketsTest, EachStepPushesAlongTheNoseWhateverTheMass) {
    for (float mass : {6.0f, 60.0f}) {
        auto plane = FlyingPlane(mass, 60.0f, false);
        rockets->StartBoost();
        Vector3 dv = StepDelta(plane.mainBody);
        // 0.15 m/s a step is 7.5 m/s over a second. A push that ignored the mass would give the 60
        // kg plane a tenth of what the 6 kg one gets, and one of the two rounds would fail.
        EXPECT_NEAR(dv.z, 0.15f, 1e-3f) << mass;
        EXPECT_NEAR(dv.y, 0.0f, 1e-4f);
        // Removed at once, so the next plane is not built on top of this one.
        Object::DestroyImmediate(plane.root);
    }
}

TEST_F(RocketsTest, ASlowPlaneGetsTheBuffedPushOfOnePointFiveTimesTheForce) {
    ABConfigsHandler::rocketConfig.buffRocket = true;
    auto plane = FlyingPlane(6.0f, 30.0f, false);
    rockets->StartBoost();
    // The buffed step is ten times the plain 0.15.
    EXPECT_NEAR(StepDelta(plane.mainBody).z, 1.5f, 1e-3f);
    // The same boost is still running, so this shows that the speed is judged anew at each step
    // and not just when the boost starts.
    plane.mainBody->SetVelocity({0.0f, 0.0f, 60.0f});
    EXPECT_NEAR(StepDelta(plane.mainBody).z, 0.15f, 1e-3f) << "fast again: the plain push";
}

TEST_F(RocketsTest, ABoostStartedDuringAnotherPushesItsFullTime) {
    auto plane = FlyingPlane(6.0f, 60.0f, false);  // locked rockets: 1 s each, as a ring gives
    rockets->StartBoost();
    float pushed = 0.0f;
    for (int i = 0; i < 25; ++i) pushed += StepDelta(plane.mainBody).z;
    rockets->StartBoost();  // a speed ring half-way
    for (int i = 0; i < 80; ++i) pushed += StepDelta(plane.mainBody).z;
    // Dividing the gained speed by one push counts the pushes: 2 boosts x 50 steps = 100. If the
    // second start merely restarted the timer, the count would be 25 + 50 = 75. The 105 steps run
    // leave room for the end.
    EXPECT_NEAR(pushed / 0.15f, 100.0f, 1.5f) << "two full seconds of pushes";
    EXPECT_EQ(rockets->activeBoosts(), 0);
    EXPECT_NEAR(StepDelta(plane.mainBody).z, 0.0f, 1e-4f);
}

TEST_F(RocketsTest, AfterTheBoostTheSpeedEasesToThePreBoostSpeedPlusHalfTheHeightLost) {
    ABConfigsHandler::rocketConfig.boostDecay = true;
    auto plane = FlyingPlane(6.0f, 40.0f, false);  // below 50: the saved speed is 50
    // The height is set before StartBoost, since the height lost is counted from where the boost
    // began.
    plane.mainBody->SetPosition({0.0f, 100.0f, 0.0f});
    rockets->StartBoost();
    // Right as the boost ends the plane is 20 m lower and fast: the target is 50 + 10 = 60.
    Vector3 atEnd{3.0f, 0.0f, 90.0f};
    // The event fires before the easing target is worked out, so the height and speed set here are
    // the ones it uses: 50 + (100 - 80) / 2 = 60. atEnd is held by reference, which lets the
    // second run change it.
    auto sub = OB::PlaneRocketsBehavior::onFinishedRocketBoostTimer.Subscribe([&] {
        plane.mainBody->SetPosition({0.0f, 80.0f, plane.mainBody->position().z});
        plane.mainBody->SetVelocity(atEnd);
    });
    // One second of boost at the locked level.
    Step(50);
    Step(30);  // half a second of easing and more
    EXPECT_NEAR(plane.mainBody->velocity().z, 60.0f, 0.05f);
    EXPECT_NEAR(plane.mainBody->velocity().x, 3.0f, 0.01f) << "the sideways velocity stays";

    // A plane already at or below the target is left alone.
    atEnd = {0.0f, 0.0f, 55.0f};
    // This boost starts at 80 m and about 60 m/s and the handler puts the plane at 80 m again, so
    // no height is lost and the target stays near 60. The 55 set at the end is below it and must
    // not be raised.
    rockets->StartBoost();
    Step(50);
    Step(30);
    EXPECT_NEAR(plane.mainBody->velocity().z, 55.0f, 0.01f);
}

TEST_F(RocketsTest, RocketsBurnThenDetachSpinningByTheirHeightAndAreSpent) {
    // Set before the plane is built: a locked level would spawn no rocket, and level 0 picks the
    // first model in the list.
    upgrades.rocketLevel = 0;
    auto plane = FlyingPlane(6.0f, 60.0f);
    // The height at detaching becomes the spin torque, hence the 12 expected below; without
    // gravity the plane keeps it.
    plane.mainBody->SetPosition({0.0f, 12.0f, 0.0f});
    auto* group = plane.root->GetComponentInChildren<RocketsGroup>(true);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->rocketsList.size(), 5u) << "a model per rocket level";
    Rocket* rocket = group->GetActiveRocket();
    ASSERT_NE(rocket, nullptr) << "spawned at start (unlocked)";
    EXPECT_EQ(rocket, group->rocketsList[0].get());
    // While mounted the rocket is kinematic, so it is carried by the plane and not moved by forces
    // of its own.
    EXPECT_TRUE(rocket->rocketRigidbody->isKinematic());

    rockets->StartBoost();
    Step();
    EXPECT_TRUE(rocket->fireParticleSystem->isPlaying());
    // 1.5 s are 75 steps, and 81 have run by now.
    Step(80);  // 1.5 s at level 0
    EXPECT_TRUE(rocket->detached);
    EXPECT_NEAR(rocket->spinTorque, 12.0f, 0.2f);
    EXPECT_FALSE(rocket->rocketRigidbody->isKinematic());
    EXPECT_EQ(rocket->transform()->parent(), nullptr) << "a free body";
    EXPECT_FALSE(group->HasAnActiveRocket()) << "a spent rocket is no longer the mount's";
    // A later boost pushes but relights nothing.
    rockets->StartBoost();
    Step();
    // isEmitting is asked because isPlaying can stay true while old particles die out.
    EXPECT_FALSE(rocket->fireParticleSystem->isEmitting());
}

TEST_F(RocketsTest, ARocketHitWhileMountedComesOffWithoutBlastOrSpin) {
    upgrades.rocketLevel = 0;
    auto plane = FlyingPlane(6.0f, 0.0f);
    // Held still, so the mount stays under the falling stone.
    plane.mainBody->SetIsKinematic(true);
    Rocket* rocket = plane.root->GetComponentInChildren<RocketsGroup>(true)->GetActiveRocket();
    ASSERT_NE(rocket, nullptr);
    // Set after FlyingPlane, because the fixture runs without gravity and here the stone has to
    // fall.
    Physics::SetGravity({0.0f, -40.0f, 0.0f});
    GameObject* stone = GameObject::Create("Stone");
    stone->transform()->SetPosition(rocket->transform()->position() + Vector3(0.0f, 0.6f, 0.0f));
    stone->AddComponent<SphereCollider>(0.2f);
    stone->AddComponent<Rigidbody>()->SetMass(1.0f);
    // 20 steps are 0.4 s, in which a free fall at 40 covers about 3.2 m, far more than the 0.6 m
    // to the rocket.
    Step(20);
    EXPECT_TRUE(rocket->hasCollided);
    EXPECT_TRUE(rocket->detached);
    // The fire is switched off by hand, then ten steps follow, so a spin set off by that call
    // would show in the angular velocity.
    rocket->ToggleFireParticleSystem(false);
    Step(10);
    EXPECT_LT(rocket->rocketRigidbody->angularVelocity().magnitude(), 0.5f) << "no tumble";
}

TEST_F(RocketsTest, AMountWithoutRocketsIsLoggedAndSkipped) {
    auto plane = OneBodyPlane();
    GameObject* empty = GameObject::Create("RocketMountEmpty", plane.mainBody->transform());
    empty->AddComponent<RocketsGroup>();
    Step();
    // Opened after the first step, so a warning logged at start cannot satisfy the check; it has
    // to come from the direct call below.
    LogCapture log;
    plane.root->GetComponent<OB::PlaneRocketsBehavior>()->SpawnRockets(true);
    EXPECT_TRUE(log.Contains(LogType::Warning, "has no rockets"));
}

TEST_F(RocketsTest, APressOfTheUseButtonStartsTheBoost) {
    auto plane = FlyingPlane(6.0f, 60.0f, false);
    GameObject* go = GameObject::Create("UseRocketButton");
    auto* button = go->AddComponent<Engine::UI::Button>();
    go->AddComponent<Game::UI::Buttons::UseRocketButton::UseRocketButton>()->button = button;
    // The component was enabled inside AddComponent, before it had its button, so it is switched
    // off and on to enable it again.
    go->SetActive(false);
    go->SetActive(true);  // subscribes with the button set
    button->Press();
    // Read without a step: the boost starts inside Press. Exactly one also shows that the button
    // was not subscribed twice.
    EXPECT_EQ(rockets->activeBoosts(), 1);
    EXPECT_NEAR(StepDelta(plane.mainBody).z, 0.15f, 1e-3f);
}

}  // namespace
