/*
 * Puts a prone ragdoll pilot on a glider plane and wires it for one of two crash behaviours.
 * PilotBuilder makes the body, the GliderCharacter goes on its pelvis, and the behaviour that
 * drives the character goes on the plane's root. The branches fill different fields of the
 * character, so each behaviour depends on its own branch.
 */
#include "Game/Content/Planes/GliderBuilder.h"

#include "Game/Characters/GliderCharacter.h"
#include "Game/Content/Planes/PilotBuilder.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/GliderPlanesBehaviors/GliderPlaneHangingGliderCharacterBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/GliderPlanesBehaviors/GliderPlaneWingsuitGliderCharacterBehavior.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/FixedJoint.h"

namespace Game::Content::Planes {

namespace GB = Features::PlaneFlight::PlaneBehaviors::GliderPlanesBehaviors;

Characters::GliderCharacter* GliderBuilder::Build(const PlaneParts& parts, ContentMaterials& materials,
                                                  const std::string& kind, Engine::Vector3 seat) {
    if (parts.mainBody == nullptr || parts.root == nullptr) return nullptr;
    // Checked before anything is created, so a bad kind leaves the plane without a half-built
    // pilot.
    if (kind != "HangGlider" && kind != "Wingsuit") {
        Engine::Debug::LogWarning("[Planes] plane " + parts.root->name() + ": unknown glider \"" + kind +
                                  "\"; no character");
        return nullptr;
    }
    // Lives until the function returns, so it spans both adding the components and filling in
    // their fields.
    Engine::ActivationBatch batch;
    PilotBuilder::Body body =
        PilotBuilder::BuildBody(parts.mainBody->transform(), seat, materials, PilotBuilder::Pose::Prone);
    auto* character = body.pelvis->AddComponent<Characters::GliderCharacter>();
    character->ragdollController = body.ragdoll;
    if (kind == "HangGlider") {
        // Let go until the crash; then it holds the ragdoll's pelvis to the keel.
        auto* joint = body.pelvis->AddComponent<Engine::FixedJoint>();
        // Starts disabled; the body it will hold to is passed to the behaviour below and not set
        // on the joint here.
        joint->SetEnabled(false);
        character->ragdollFixedJoint = joint;
        auto* behaviour = parts.root->AddComponent<GB::GliderPlaneHangingGliderCharacterBehavior>();
        behaviour->gliderCharacter = character;
        behaviour->ragdollFixedJointRigidbodyToConnect = parts.mainBody;
    } else {
        // The wingsuit never switches the ragdoll's mode: a ragdoll of it is always free.
        body.ragdoll->SetMode(Engine::RagdollController::Mode::Active);
        // The fields come in pairs: with the ragdoll on, the pelvis stands in as main body and as
        // parent of the model points; with it off, the plane's main body and the points' usual
        // parent do.
        character->ragdollOnMainRigidbody = body.pelvisBody;
        character->ragdollOffMainRigidbody = parts.mainBody;
        character->ragdollOnPlaneModelPointsParent = body.pelvis->transform();
        Engine::Transform* points = parts.model != nullptr && parts.model->planeModelPoints
                                        ? parts.model->planeModelPoints->transform()
                                        : nullptr;
        // Takes the parent of the points, not the points themselves, so they can go back where
        // they hung. A plane without a model or points falls back to the main body.
        character->ragdollOffPlaneModelPointsParent =
            points != nullptr ? points->parent() : parts.mainBody->transform();
        auto* behaviour = parts.root->AddComponent<GB::GliderPlaneWingsuitGliderCharacterBehavior>();
        behaviour->plane = parts.vehicle;
        behaviour->gliderCharacter = character;
    }
    return character;
}

}  // namespace Game::Content::Planes
