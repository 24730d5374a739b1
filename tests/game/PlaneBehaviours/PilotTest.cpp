// The pilot on real bodies: the seat toggles by the A/B switch, the joint let go at start, and the
// crash: a ragdoll without momentum of its own that is back in its seat waving two seconds later.

#include "BehavioursFixture.h"
#include "Game/Characters/CharacterEnable/CommercialCharacterEnable.h"
#include "Game/Characters/CharacterEnable/JetCharacterEnable.h"
#include "Game/Content/ContentMaterials.h"
#include "Game/Content/Planes/PilotBuilder.h"
#include "Game/Objects/Others/Character.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/Mesh.h"

using namespace Engine;
using namespace BehavioursTest;
using Game::Core::Config::ABConfigsHandler;
using Game::Objects::Others::Character;
namespace CE = Game::Characters::CharacterEnable;

namespace {

// Takes a pilot through the seat toggles, the start, the crash and the return to the seat. SetUp
// turns both pilot switches on, and a test that needs one off changes it before it creates the
// objects that read it. SeatedPilot builds the plane and returns the pilot found under the new
// root, with the caller's struct filled in on the way. Time is counted in fixed steps, 50 to the
// second, so waits are written as step counts.
class PilotTest : public BehavioursFixture {
protected:
    void SetUp() override {
        BehavioursFixture::SetUp();
        ABConfigsHandler::characterConfig.showCharacter = true;
        ABConfigsHandler::planeTestConfig.addCharacter = true;
    }
    /// A plane with its pilot seated, made from a template as the game makes it.
    Character* SeatedPilot(Game::Content::Planes::PlaneParts& plane) {
        // The callback holds plane by reference and uses the fixture's materials, so both must be
        // alive whenever it runs.
        Templates::Register("PilotPlane", [this, &plane]() -> GameObject* {
            plane = Game::Content::Planes::PlaneTemplateBuilder::Build({});
            Game::Content::Planes::PilotBuilder::Build(plane, materials, {0.0f, 0.43f, -0.15f}, "Vintage");
            return plane.root;
        });
        GameObject* root = Templates::Instantiate("PilotPlane");
        Templates::Clear();
        // The builder filled the struct, but Instantiate decides which object is live, so root is
        // pointed at what it returned before the caller uses it.
        plane.root = root;
        return root->GetComponentInChildren<Character>(true);
    }
    Game::Content::ContentMaterials materials;
};

TEST_F(PilotTest, WithoutThePilotsSwitchTheCommercialSeatKeepsItsFakeColliderAndTheJetsGoes) {
    ABConfigsHandler::planeTestConfig.addCharacter = false;
    GameObject *commercialFake, *commercialPilot, *jetFake, *jetPilot;
    {
        // The batch keeps both objects from waking until its scope closes, so each toggle wakes
        // with its fields set. Without it they would wake inside AddComponent with empty fields,
        // which is the case of the next test.
        ActivationBatch batch;
        GameObject* a = GameObject::Create("Commercial");
        auto* c = a->AddComponent<CE::CommercialCharacterEnable>();
        c->fakeCollider = commercialFake = GameObject::Create("Fake", a->transform());
        c->character = commercialPilot = GameObject::Create("Pilot", a->transform());
        GameObject* b = GameObject::Create("Jet");
        auto* j = b->AddComponent<CE::JetCharacterEnable>();
        j->cockpit = GameObject::Create("Cockpit", b->transform());
        j->noSeatMesh = std::make_shared<Mesh>();
        j->fakeCollider = jetFake = GameObject::Create("Fake", b->transform());
        j->character = jetPilot = GameObject::Create("Pilot", b->transform());
    }
    EXPECT_TRUE(commercialFake->activeSelf());
    EXPECT_FALSE(commercialPilot->activeSelf());
    EXPECT_FALSE(jetFake->activeSelf());
    EXPECT_FALSE(jetPilot->activeSelf());
}

TEST_F(PilotTest, AToggleMissingItsFieldsLeavesTheSeatAndSaysSo) {
    ABConfigsHandler::planeTestConfig.addCharacter = false;
    // No batch is open here, so the toggle wakes inside AddComponent; the capture must exist
    // before that call to hear the warning.
    LogCapture log;
    GameObject* go = GameObject::Create("Jet");
    go->AddComponent<CE::JetCharacterEnable>();
    EXPECT_TRUE(log.Contains(LogType::Warning, "JetCharacterEnable"));
}

TEST_F(PilotTest, ThePilotLetsGoOfItsJointAtStartAndWavesFromTheSeat) {
    Game::Content::Planes::PlaneParts plane;
    Character* pilot = SeatedPilot(plane);
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(plane.vehicle->character.get(), pilot);
    // A Ref turns false once its object is destroyed, so it can still be asked after the steps; a
    // raw pointer would dangle.
    Engine::Ref<FixedJoint> joint(pilot->GetComponent<FixedJoint>());
    ASSERT_TRUE(joint);
    Step(2);
    EXPECT_FALSE(joint) << "destroyed at start";
    EXPECT_FALSE(pilot->fixedJoint);
    EXPECT_TRUE(pilot->animator->GetBool("Waving"));
    // Its bodies are the pilot's, not the plane's parts.
    for (const auto& body : plane.model->GetAllRigidbodiesList())
        EXPECT_NE(body->gameObject()->layer(), FlightTest::kCharacterLayer);
    // A range, so the ragdoll may gain or lose a small body without failing the test.
    int bodies = static_cast<int>(pilot->GetComponentsInChildren<Rigidbody>(true).size());
    EXPECT_GE(bodies, 9);
    EXPECT_LE(bodies, 12);
}

TEST_F(PilotTest, AtTheCrashThePilotFallsOutWithoutMomentumAndWavesAgainTwoSecondsLater) {
    Game::Content::Planes::PlaneParts plane;
    Character* pilot = SeatedPilot(plane);
    Step(2);
    // The plane must be moving, or the zero speeds checked below would prove nothing about
    // momentum being dropped.
    for (const auto& body : plane.model->GetAllRigidbodiesList()) body->SetVelocity({0.0f, 0.0f, 30.0f});
    Step();
    // The handlers run inside Dispatch, and the speeds are read before another step, since one
    // step of gravity would already exceed 1e-4.
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneCrashedSignal>().Dispatch();
    for (Rigidbody* rb : pilot->GetComponentsInChildren<Rigidbody>(true)) {
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_LT(rb->velocity().magnitude(), 1e-4f);
        EXPECT_LT(rb->angularVelocity().magnitude(), 1e-4f);
    }
    EXPECT_EQ(pilot->ragdollController->state(), RagdollController::State::Ragdoll);
    // 90 steps are 1.8 s, still inside the two seconds; the 15 that follow make it 2.1 s.
    Step(90);
    EXPECT_EQ(pilot->ragdollController->state(), RagdollController::State::Ragdoll);
    Step(15);  // past two seconds
    EXPECT_EQ(pilot->ragdollController->state(), RagdollController::State::Animated);
    EXPECT_TRUE(pilot->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(pilot->animator->GetBool("Waving"));
}

TEST_F(PilotTest, WithoutThePilotSwitchThePlaneSendsItsPilotAway) {
    // addCharacter stays on, so the pilot is still built and found; this switch then makes the
    // plane deactivate it by the end of the first step.
    ABConfigsHandler::characterConfig.showCharacter = false;
    Game::Content::Planes::PlaneParts plane;
    Character* pilot = SeatedPilot(plane);
    Step();
    EXPECT_FALSE(pilot->gameObject()->activeSelf());
}

}  // namespace
