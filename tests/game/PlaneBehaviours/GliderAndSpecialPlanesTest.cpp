// The plane kinds beyond the engine tiers, built from their content files as the game builds them:
// the wingsuit hands the plane over to its ragdoll at the crash, the hang glider's pilot dangles
// from the glider, the solar plane's panels feel the light areas they fly through, and each kind
// is flown by some level's tier.

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "BehavioursFixture.h"
#include "Game/Characters/GliderCharacter.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneRocketsBehavior.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/Rocket.h"
#include "Game/Objects/Others/SolarPanel.h"
#include "Game/Others/Others/BuoyancySimulator.h"
#include "Game/Others/Others/LightArea.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"

using namespace Engine;
using namespace BehavioursTest;
using Game::Characters::GliderCharacter;
using Game::Content::Planes::PlaneTemplates;
using Game::Features::PlaneFlight::PlaneVehicle;
using Game::Models::PlaneModels::PlaneModel;

namespace {

// Loads each special plane from its content description, drives it through physics steps and
// checks what its kind must have or do. Make turns a plane name into a live vehicle,
// SetAllVelocities gives its bodies a common speed, and Crash dispatches the crash signal that the
// glider tests react to. The template registry and the resource roots are static state shared by
// all tests, so they are reset around each one. The tests take their body pointers and lists
// before the crash, because a crash can change which body the model calls its main one.
class GliderAndSpecialPlanesTest : public BehavioursFixture {
protected:
    void SetUp() override {
        BehavioursFixture::SetUp();
        Resources::ResetRoots();
        // Templates are looked up by name, so one left by an earlier test could stand in for the
        // description that Make is about to register.
        Templates::Clear();
    }
    void TearDown() override {
        Templates::Clear();
        BehavioursFixture::TearDown();
    }
    /// The content plane of that name, made high in the air.
    static PlaneVehicle* Make(const char* name, Vector3 at = {0.0f, 60.0f, 0.0f}) {
        // Registration has to come before Instantiate, which finds the template by its name alone.
        // A name that does not load gives null here instead of failing, so callers assert on the
        // result before using it.
        auto description = PlaneTemplates::Load(name);
        if (!description) return nullptr;
        PlaneTemplates::Register(*description);
        GameObject* root = Templates::Instantiate(name, at, Quaternion::identity());
        // Only the root object itself is asked for the vehicle, so a template that carries it on a
        // child also yields null.
        return root != nullptr ? root->GetComponent<PlaneVehicle>() : nullptr;
    }
    static void SetAllVelocities(PlaneModel* model, Vector3 v) {
        // Every free body gets the same speed, so jointed parts start with no relative motion for
        // the joints to fight. Kinematic bodies are left out, since physics does not move them by
        // forces, and an entry whose body is gone is skipped.
        for (const auto& body : model->GetAllRigidbodiesList())
            if (Rigidbody* rb = body.get(); rb != nullptr && !rb->isKinematic()) rb->SetVelocity(v);
    }
    static void Crash() {
        // The signal names no plane and does not go through SetPhysicsMode, so it reaches whatever
        // is subscribed at that moment. Keep a single plane alive when calling this.
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneCrashedSignal>().Dispatch();
    }
};

TEST_F(GliderAndSpecialPlanesTest, EveryCataloguePlaneBuildsCleanlyWithWhatItsKindNeeds) {
    struct Kind {
        const char* name;
        bool propeller;
        bool floats;
        int solarPanels;
        bool glider;
    };
    // Each row is the full expectation for its kind, so a false or a zero is checked too: a hang
    // glider with a propeller fails just as a solar plane with one panel does.
    const Kind kinds[] = {{"Plane_Tier1", true, false, 0, false},
                          {"Plane_Sea", true, true, 0, false},
                          {"Plane_Solar", true, false, 2, false},
                          {"Plane_HangGlider", false, false, 0, true},
                          {"Plane_Wingsuit", false, false, 0, true}};
    for (const Kind& k : kinds) {
        // The capture opens before Make, so warnings from loading, from instantiating and from the
        // first step all count against the plane.
        LogCapture log;
        PlaneVehicle* plane = Make(k.name);
        ASSERT_NE(plane, nullptr) << k.name;
        Step();
        EXPECT_FALSE(log.Contains(LogType::Warning, "")) << k.name << " built with warnings";
        PlaneModel* model = plane->GetPlaneModel();
        EXPECT_EQ(!model->bladeParentsList.empty(), k.propeller) << k.name;
        EXPECT_EQ(plane->GetComponentInChildren<Game::Others::Others::BuoyancySimulator>(true) != nullptr,
                  k.floats)
            << k.name;
        EXPECT_EQ(
            static_cast<int>(plane->GetComponentsInChildren<Game::Objects::Others::SolarPanel>(true).size()),
            k.solarPanels)
            << k.name;
        EXPECT_EQ(plane->GetComponentInChildren<GliderCharacter>(true) != nullptr, k.glider) << k.name;
        // Rocket mounts and wing renderers have no column in the table because every kind must
        // have them.
        EXPECT_FALSE(model->GetRocketsGroupsList().empty()) << k.name << " has no rocket mounts";
        EXPECT_TRUE(model->HasWingsRenderers()) << k.name;
        // All kinds are made at the same default position, so this one must be gone at once or the
        // next would be built inside it.
        Object::DestroyImmediate(plane->gameObject());
    }
}

TEST_F(GliderAndSpecialPlanesTest, EachNewKindIsFlownBySomeLevelTier) {
    std::set<std::string> flown;
    for (const auto& root : Resources::roots()) {
        // recursive_directory_iterator throws on a path that does not exist, so an absent root is
        // passed over first.
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string file = entry.path().filename().string();
            // rfind with position 0 can only match at the start, which makes this a prefix check:
            // Level_3.json passes, MyLevel_3.json does not.
            if (file.rfind("Level_", 0) != 0 || entry.path().extension() != ".json") continue;
            // With exceptions switched off, a malformed file parses to a discarded value. That
            // value is not an object, so the check below skips the file.
            auto json = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
            if (json.is_object() && json.contains("planeTiers"))
                for (const auto& tier : json["planeTiers"]) flown.insert(tier.get<std::string>());
        }
    }
    for (const char* kind : {"Plane_Sea", "Plane_Solar", "Plane_HangGlider", "Plane_Wingsuit"})
        EXPECT_TRUE(flown.contains(kind)) << kind << " is in no level's planeTiers";
}

TEST_F(GliderAndSpecialPlanesTest, AtTheCrashTheWingsuitsRagdollBecomesThePlaneAndItsRocketsHide) {
    PlaneVehicle* plane = Make("Plane_Wingsuit");
    ASSERT_NE(plane, nullptr);
    PlaneModel* model = plane->GetPlaneModel();
    auto* character = plane->GetComponentInChildren<GliderCharacter>(true);
    ASSERT_NE(character, nullptr);
    // Kept from before the crash, because mainRigidbody will point at the ragdoll afterwards and
    // the suit could no longer be reached through the model.
    Rigidbody* suit = model->mainRigidbody.get();
    Rigidbody* ragdollBody = character->ragdollOnMainRigidbody.get();
    ASSERT_NE(ragdollBody, nullptr);
    plane->GetComponent<Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneRocketsBehavior>()
        ->SpawnRockets(false);
    Step(2);
    EXPECT_EQ(model->mainRigidbody.get(), suit) << "the suit flies until the crash";
    EXPECT_TRUE(ragdollBody->isKinematic());
    // Taken while the rockets are still active. The list must not be empty, or the loop that
    // checks they are hidden would pass without checking anything.
    std::vector<Game::Objects::Others::Rocket*> rockets = model->GetActiveRocketsList();
    ASSERT_FALSE(rockets.empty());
    auto* label =
        GameObject::Create("Label")->AddComponent<Game::UI::WorldSpaceUIHolders::DistanceCounterLabel>();
    plane->SetDistanceCounterLabel(label);

    // Without gravity the forward speed of 30 is the only motion, so the speeds and distances
    // below have simple values.
    Physics::SetGravity(Vector3::zero());
    plane->SetPhysicsMode(PlaneVehicle::PhysicsMode::Flying);
    SetAllVelocities(model, {0.0f, 0.0f, 30.0f});
    Step();
    Crash();
    // No step runs between the signal and these checks, so the whole hand-over has to happen
    // inside the dispatch.
    EXPECT_EQ(model->mainRigidbody.get(), ragdollBody);
    EXPECT_EQ(model->planeModelPoints->transform()->parent(), ragdollBody->transform());
    EXPECT_FALSE(ragdollBody->isKinematic());
    EXPECT_NEAR(ragdollBody->velocity().z, 30.0f, 1e-3f) << "the ragdoll flies on with the suit's speed";
    EXPECT_FALSE(plane->shouldCreateOnCollisionParticleSystem);
    for (auto* l : suit->GetComponentsInChildren<Game::Utils::Others::ColliderListener>(true))
        EXPECT_FALSE(l->enabled()) << l->gameObject()->name();
    for (auto* rocket : rockets) EXPECT_FALSE(rocket->gameObject()->activeSelf());
    for (const auto& body : model->GetAllRigidbodiesList()) EXPECT_NE(body.get(), suit);

    // Ten steps of 0.02 s at 30 m/s carry the ragdoll about 6 m. The follow point must end more
    // than 3 m from the suit, which fails if it stayed with the suit or if both bodies flew on
    // together.
    Step(10);
    // The follow point (cameras, distance label) rides the ragdoll, not the abandoned suit.
    Vector3 follow = model->planeModelPoints->cameraFollowPoint->position();
    EXPECT_LT(Vector3::Distance(follow, ragdollBody->position()), 0.5f);
    EXPECT_GT(Vector3::Distance(follow, suit->position()), 3.0f);
    EXPECT_LT(Vector3::Distance(label->transform()->position() - label->offset, ragdollBody->position()),
              0.5f)
        << "the distance label goes with it";
}

TEST_F(GliderAndSpecialPlanesTest, TheHangGlidersPilotDanglesFromTheGliderAfterTheCrash) {
    PlaneVehicle* plane = Make("Plane_HangGlider");
    ASSERT_NE(plane, nullptr);
    PlaneModel* model = plane->GetPlaneModel();
    auto* character = plane->GetComponentInChildren<GliderCharacter>(true);
    ASSERT_NE(character, nullptr);
    Rigidbody* glider = model->mainRigidbody.get();
    FixedJoint* joint = character->ragdollFixedJoint.get();
    ASSERT_NE(joint, nullptr);
    Step(2);
    // Until the crash the joint is off and tied to nothing, so the kinematic pilot puts no load on
    // the glider.
    EXPECT_FALSE(joint->enabled());
    EXPECT_EQ(joint->connectedBody(), nullptr);
    Rigidbody* pelvis = character->GetComponent<Rigidbody>();
    EXPECT_TRUE(pelvis->isKinematic());

    Crash();
    EXPECT_EQ(model->mainRigidbody.get(), glider) << "a hang glider keeps its main body";
    EXPECT_EQ(character->ragdollController->state(), RagdollController::State::Ragdoll);
    EXPECT_FALSE(pelvis->isKinematic());
    EXPECT_EQ(joint->connectedBody(), glider);
    // Measured after the switch to ragdoll and along world axes, so a pilot swinging round the
    // glider shows up as well as one who drops away.
    Vector3 offset = pelvis->position() - glider->position();
    Step(50);  // a second of free fall together
    EXPECT_LT(Vector3::Distance(pelvis->position() - glider->position(), offset), 0.3f)
        << "held on to the glider";
    // From rest under a gravity of 40 a second's fall is about 20 m, from 60 down to about 40, so
    // 45 leaves some room.
    EXPECT_LT(glider->position().y, 45.0f) << "both fell";
}

TEST_F(GliderAndSpecialPlanesTest, TheSolarPlanesPanelsSwitchOnLeavingAShadowItFliesThrough) {
    Physics::SetGravity(Vector3::zero());
    GameObject* shade = GameObject::Create("Shade");
    shade->transform()->SetPosition({0.0f, 60.0f, 20.0f});
    // The box spans z 15 to 25 and y 40 to 80. With gravity off the plane stays at height 60, well
    // inside it.
    shade->AddComponent<BoxCollider>(Vector3::zero(), Vector3(40.0f, 40.0f, 10.0f))->SetIsTrigger(true);
    auto* area = shade->AddComponent<Game::Others::Others::LightArea>();
    area->type = Game::Others::Others::LightArea::Type::Shadow;
    area->priority = 1;

    PlaneVehicle* plane = Make("Plane_Solar");
    ASSERT_NE(plane, nullptr);
    Step(2);
    plane->SetPhysicsMode(PlaneVehicle::PhysicsMode::Flying);
    PlaneModel* model = plane->GetPlaneModel();
    auto panels = plane->GetComponentsInChildren<Game::Objects::Others::SolarPanel>(true);
    ASSERT_EQ(panels.size(), 2u);
    SetAllVelocities(model, {0.0f, 0.0f, 20.0f});
    Step(90);  // 0.4 m a step: into the shade at z 15 and out at z 25
    // Being 5 m past the far edge leaves room for parts behind the main body, so the panels are
    // out of the shade too.
    ASSERT_GT(model->mainRigidbody->position().z, 30.0f);
    for (auto* panel : panels) EXPECT_TRUE(panel->IsOn()) << "on again past the shade";
    // Each panel adds its boost to the main body (two panels, 20 more along the nose), which its
    // joints share with the rest of the plane.
    EXPECT_GT(model->mainRigidbody->velocity().z, 30.0f);
}

}  // namespace
