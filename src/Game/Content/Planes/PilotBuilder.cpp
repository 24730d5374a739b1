/*
 * Builds a figure from nested rigid bodies and turns it into a plane's pilot. BuildBody makes the
 * tree, calling MakeBone for the pelvis first and then outwards, so that each new bone can hang
 * from and be jointed to a body that already exists. It leaves the figure kinematic and without a
 * pose driver, in either pose. Build takes that seated figure, fixes it to the fuselage, gives it
 * the animator from WavingController, hands it to the vehicle and then wires the toggle that its
 * family asks for. The bone names are a contract between BuildBody and the animation curves.
 */
#include "Game/Content/Planes/PilotBuilder.h"

#include <memory>

#include "Game/Characters/CharacterEnable/BiCharacterEnable.h"
#include "Game/Characters/CharacterEnable/CommercialCharacterEnable.h"
#include "Game/Characters/CharacterEnable/SeaCharacterEnable.h"
#include "Game/Characters/CharacterEnable/SolarCharacterEnable.h"
#include "Game/Characters/CharacterEnable/VintageCharacterEnable.h"
#include "Game/Content/ContentMeshes.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/Character.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/Primitives.h"

namespace Game::Content::Planes {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// What MakeBone hands back: the object to hang the next bone from and the body to joint it to.
struct Bone {
    GameObject* go;
    Engine::Rigidbody* body;
};

/// A body of the pilot: a box (or a sphere for the head) drawn and collided at the same size.
Bone MakeBone(const char* name, Transform* parent, Vector3 at, Vector3 size, float mass,
              std::shared_ptr<Engine::Material> material, int layer, Engine::Rigidbody* joinTo,
              bool sphere = false) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(layer);
    go->transform()->SetLocalPosition(at);
    auto* rb = go->AddComponent<Engine::Rigidbody>();
    rb->SetMass(mass);
    // Kinematic bones follow their transforms, so the figure keeps its pose and the animation can
    // move it without physics pulling it apart.
    rb->SetIsKinematic(true);
    // A sphere reads only size.x, as its diameter: the head's 0.2 gives a radius of 0.1.
    if (sphere)
        go->AddComponent<Engine::SphereCollider>(size.x * 0.5f);
    else
        go->AddComponent<Engine::BoxCollider>(Vector3::zero(), size);
    // The drawn mesh is the bone's first child, made before any further bone is hung here;
    // BuildBody relies on that when it moves it through GetChild(0).
    GameObject* look = Engine::Primitives::CreateWithMesh(
        "Look", ContentMeshes::Get(sphere ? ContentShape::Sphere : ContentShape::Cube), std::move(material),
        go->transform());
    look->SetLayer(layer);
    // The size goes on the mesh child and not on the bone, because a scaled bone would also scale
    // and shift each bone below it.
    look->transform()->SetLocalScale(size);
    // The root of the figure passes null and gets no joint; the others may swing up to 40 degrees
    // about both swing axes.
    if (joinTo != nullptr) {
        auto* joint = go->AddComponent<Engine::CharacterJoint>();
        joint->SetConnectedBody(joinTo);
        joint->SetSwing1Limit({40.0f});
        joint->SetSwing2Limit({40.0f});
    }
    return {go, rb};
}

// One controller serves all pilots alive at the same time. The cache is a weak pointer, so it does
// not keep the controller alive: once the last owner lets go, the next call builds a new one.
std::shared_ptr<Engine::AnimatorController> WavingController() {
    static std::weak_ptr<Engine::AnimatorController> shared;
    if (auto existing = shared.lock()) return existing;
    auto seated = std::make_shared<Engine::AnimationClip>();
    seated->wrapMode = Engine::WrapMode::Loop;
    // Curve paths start below the animator's own object, the pelvis, so they must spell the bone
    // names of BuildBody exactly. At rest the arm is held at a steady 20 degrees.
    seated->SetCurve("Chest/UpperArmR", Engine::AnimatedProperty::LocalEulerZ,
                     Engine::AnimationCurve::Constant(0.0f, 1.0f, 20.0f));
    auto waving = std::make_shared<Engine::AnimationClip>();
    waving->wrapMode = Engine::WrapMode::Loop;
    // The right arm up and waving to and fro, the forearm swinging with it.
    waving->SetCurve("Chest/UpperArmR", Engine::AnimatedProperty::LocalEulerZ,
                     Engine::AnimationCurve({{0.0f, 140.0f}, {0.3f, 170.0f}, {0.6f, 140.0f}}));
    // The first and last keys are equal, here and in the upper arm's curve, so the 0.6 second loop
    // closes without a jump.
    waving->SetCurve("Chest/UpperArmR/ForearmR", Engine::AnimatedProperty::LocalEulerZ,
                     Engine::AnimationCurve({{0.0f, -20.0f}, {0.3f, 25.0f}, {0.6f, -20.0f}}));
    auto c = std::make_shared<Engine::AnimatorController>();
    c->AddParameter("Waving", Engine::AnimatorControllerParameterType::Bool);
    int sit = c->AddState("Seated", seated), wave = c->AddState("Waving", waving);
    // One bool drives both directions: true leads from seated to waving, false leads back.
    c->AddTransition(sit, wave).AddCondition("Waving", Engine::AnimatorConditionMode::If);
    c->AddTransition(wave, sit).AddCondition("Waving", Engine::AnimatorConditionMode::IfNot);
    shared = c;
    return c;
}

}  // namespace

// Each bone is a child of the one it is jointed to, so turning a bone carries everything beyond it
// along. Positions are in the parent bone's frame, and neighbours along the trunk are set about 1
// cm apart: half the pelvis (0.06) plus half the chest (0.12) is 0.18, and the chest sits at 0.19.
PilotBuilder::Body PilotBuilder::BuildBody(Transform* parent, Vector3 at, ContentMaterials& materials,
                                           Pose pose) {
    int layer = Engine::LayerMask::NameToLayer("Character");
    // An unnamed layer comes back negative, which is no valid layer, so the bones fall back to
    // layer 0.
    if (layer < 0) layer = 0;
    auto suit = materials.Lit(Color(0.2f, 0.42f, 0.85f), 0.3f);
    auto skin = materials.Lit(Color(1.0f, 0.8f, 0.64f), 0.2f);
    auto helmet = materials.Lit(Color(0.95f, 0.3f, 0.2f), 0.6f);
    bool prone = pose == Pose::Prone;

    Bone pelvis = MakeBone("Pilot", parent, at, {0.26f, 0.12f, 0.18f}, 0.3f, suit, layer, nullptr);
    Transform* p = pelvis.go->transform();
    // Prone: head forward, face down (the body's up along the flight).
    if (prone) p->SetLocalRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Bone chest =
        MakeBone("Chest", p, {0.0f, 0.19f, 0.0f}, {0.28f, 0.24f, 0.16f}, 0.3f, suit, layer, pelvis.body);
    MakeBone("Head", chest.go->transform(), {0.0f, 0.23f, 0.0f}, {0.2f, 0.2f, 0.2f}, 0.15f, helmet, layer,
             chest.body, true);
    // The sign mirrors x and picks the names: -1 is left, 1 is right.
    for (float side : {-1.0f, 1.0f}) {
        const char* arm = side < 0 ? "UpperArmL" : "UpperArmR";
        const char* fore = side < 0 ? "ForearmL" : "ForearmR";
        // The object's origin is the shoulder, not the middle of the arm, so that rotating it
        // swings the arm about the shoulder. Box and mesh are therefore moved down by half the
        // length of 0.16, and the forearm starts at -0.17, just past the end.
        Bone upper = MakeBone(arm, chest.go->transform(), {side * 0.2f, 0.06f, 0.0f}, {0.07f, 0.16f, 0.07f},
                              0.08f, suit, layer, chest.body);
        // The arm hangs from the shoulder: its box below the joint; prone, spread out to the side.
        upper.go->GetComponent<Engine::BoxCollider>()->SetCenter({0.0f, -0.08f, 0.0f});
        upper.go->transform()->GetChild(0)->SetLocalPosition({0.0f, -0.08f, 0.0f});
        // A hanging arm points down, so 100 degrees about z swings it out to its own side and 10
        // degrees past level, towards the head. The sign of side sends the left arm to the left.
        if (prone)
            upper.go->transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, side * 100.0f));
        Bone forearm = MakeBone(fore, upper.go->transform(), {0.0f, -0.17f, 0.0f}, {0.06f, 0.15f, 0.06f},
                                0.06f, skin, layer, upper.body);
        forearm.go->GetComponent<Engine::BoxCollider>()->SetCenter({0.0f, -0.07f, 0.0f});
        forearm.go->transform()->GetChild(0)->SetLocalPosition({0.0f, -0.07f, 0.0f});
        const char* thighName = side < 0 ? "ThighL" : "ThighR";
        const char* shinName = side < 0 ? "ShinL" : "ShinR";
        if (prone) {
            // Legs stretched out behind.
            Bone thigh = MakeBone(thighName, p, {side * 0.08f, -0.17f, 0.0f}, {0.09f, 0.22f, 0.09f}, 0.1f,
                                  suit, layer, pelvis.body);
            MakeBone(shinName, thigh.go->transform(), {0.0f, -0.22f, 0.0f}, {0.08f, 0.22f, 0.08f}, 0.08f,
                     suit, layer, thigh.body);
        } else {
            // Seated: thighs forward along the fuselage, shins down in front.
            Bone thigh = MakeBone(thighName, p, {side * 0.08f, -0.02f, 0.15f}, {0.09f, 0.09f, 0.22f}, 0.1f,
                                  suit, layer, pelvis.body);
            // The shin's parent is the thigh, whose front end lies at z 0.11; at 0.13 the shin
            // hangs from the knee.
            MakeBone(shinName, thigh.go->transform(), {0.0f, -0.06f, 0.13f}, {0.08f, 0.14f, 0.08f}, 0.08f,
                     suit, layer, thigh.body);
        }
    }
    // Added when the whole tree already stands below the pelvis. Its pose driver stays unset here;
    // a caller that wants an animated figure sets it, as Build does.
    auto* ragdoll = pelvis.go->AddComponent<Engine::RagdollController>();
    return {pelvis.go, pelvis.body, ragdoll};
}

Objects::Others::Character* PilotBuilder::Build(const PlaneParts& parts, ContentMaterials& materials,
                                                Vector3 seat, const std::string& family) {
    // Checked before anything is made, so a refused call leaves the plane as it was.
    if (parts.mainBody == nullptr || parts.vehicle == nullptr) return nullptr;
    // The batch lives until the function returns and so spans all the wiring below.
    Engine::ActivationBatch batch;
    Transform* body = parts.mainBody->transform();
    Body built = BuildBody(body, seat, materials, Pose::Seated);
    Bone pelvis{built.pelvis, built.pelvisBody};
    auto* ragdoll = built.ragdoll;

    // Held to the plane until it lets go at start.
    pelvis.go->AddComponent<Engine::FixedJoint>()->SetConnectedBody(parts.mainBody);
    auto* animator = pelvis.go->AddComponent<Engine::Animator>();
    animator->SetController(WavingController());
    // The animator moves the bones while the ragdoll is not in charge.
    ragdoll->poseDriver = animator;
    auto* character = pelvis.go->AddComponent<Objects::Others::Character>();
    character->ragdollController = ragdoll;
    character->animator = animator;
    parts.vehicle->character = character;
    // Called only after the character has its ragdoll and animator and the vehicle points to it.
    parts.vehicle->SetupCharacter();

    // The family's toggle, on the model.
    GameObject* model = parts.model != nullptr ? parts.model->gameObject() : parts.root;
    namespace CE = Characters::CharacterEnable;
    // Each toggle receives the pelvis object; the other bones hang below it, so this one object
    // stands for the whole pilot.
    if (family == "Vintage") {
        model->AddComponent<CE::VintageCharacterEnable>()->character = pelvis.go;
    } else if (family == "Bi") {
        model->AddComponent<CE::BiCharacterEnable>()->character = pelvis.go;
    } else if (family == "Commercial") {
        // Where the pilot sits, a stand-in volume keeps the cabin's shape without one.
        GameObject* fake = GameObject::Create("FakeCollider", body);
        // Centred 0.2 above the seat and 0.45 tall, the volume reaches from just under the seat
        // (-0.025) to 0.425 above it.
        fake->transform()->SetLocalPosition(seat + Vector3(0.0f, 0.2f, 0.0f));
        // As a trigger it reports overlaps but pushes nothing, so it cannot shove the pilot or the
        // plane.
        fake->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3(0.3f, 0.45f, 0.3f))
            ->SetIsTrigger(true);
        auto* toggle = model->AddComponent<CE::CommercialCharacterEnable>();
        toggle->fakeCollider = fake;
        toggle->character = pelvis.go;
    } else if (family == "Sea" || family == "Solar") {
        // Both families get the same stretched glass bubble over the seat; they differ in the
        // toggle that controls it.
        GameObject* window = Engine::Primitives::CreateWithMesh(
            "Window", ContentMeshes::Get(ContentShape::Sphere),
            materials.Glowing(Color(0.55f, 0.8f, 1.0f), Color(0.1f, 0.16f, 0.2f), 0.9f), body);
        window->transform()->SetLocalPosition(seat + Vector3(0.0f, 0.12f, 0.0f));
        window->transform()->SetLocalScale({0.32f, 0.22f, 0.45f});
        if (family == "Sea") {
            auto* toggle = model->AddComponent<CE::SeaCharacterEnable>();
            toggle->window = window;
            toggle->character = pelvis.go;
        } else {
            auto* toggle = model->AddComponent<CE::SolarCharacterEnable>();
            toggle->cockpit = window;
            // Both states use the same sphere, so swapping one for the other does not change the
            // outline.
            toggle->seatMesh = ContentMeshes::Get(ContentShape::Sphere);
            toggle->noSeatMesh = ContentMeshes::Get(ContentShape::Sphere);
            toggle->character = pelvis.go;
        }
    } else {
        // Only the toggle is left out: the pilot is complete by now and is still returned.
        Engine::Debug::LogWarning("[Planes] plane " + parts.root->name() + ": unknown pilot family \"" +
                                  family + "\"; the pilot sits without a toggle");
    }
    return character;
}

}  // namespace Game::Content::Planes
