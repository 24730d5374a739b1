/*
 * Turns a set of plane settings into a tree of game objects with physics, control and input wired
 * together. Build makes the root with its vehicle, then the main body, then the parts fixed to it,
 * and collects what it makes in a PlaneParts that later steps and visual passes read. The flight
 * controller is created early but disabled, and gets its references only at the end. Register
 * wraps Build in a factory under the plane's name and runs an optional visual pass on the result.
 */
#include "Game/Content/Planes/PlaneTemplateBuilder.h"

#include <algorithm>

#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneCrashOnWaterBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneGoldenWingsBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneLandPlaneBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneRocketsBehavior.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneSeaPlaneBehavior.h"
#include "Game/Features/PlaneFlight/PlaneFlightController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Markers/FakeWingMarker.h"
#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Markers/WingMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/LightingChanger.h"
#include "Game/Others/Others/BuoyancyPoint.h"
#include "Game/Others/Others/BuoyancySimulator.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickVariantBehaviors.h"
#include "Game/UI/Others/Joystick.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"

namespace Game::Content::Planes {

using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;
using Features::PlaneFlight::PlaneFlightController;
using Features::PlaneFlight::PlaneVehicle;
using Models::PlaneModels::PlaneModel;
using Models::PlaneModels::PlaneModelPoints;

// Each entry gives name, centre in the main body's frame, size, mass, and the wing and fake wing
// flags. Left and Right in the names matter, because the wing-tip trails find their side by them.
std::vector<PlanePartSettings> PlaneTemplateSettings::DefaultParts() {
    // Around a 0.7 x 0.7 x 3 fuselage; 2 cm gaps keep the parts from touching each other.
    std::vector<PlanePartSettings> parts;
    // The centre is half the fuselage width, plus the gap, plus half the part: 0.35 + 0.02 + 1.5 =
    // 1.87. The tails follow the same sum with 0.5 (0.87), and the fin does so upwards with 0.3
    // (0.67). After a change of size the centre has to be worked out again.
    parts.push_back({"WingLeft", {-1.87f, 0.0f, 0.2f}, {3.0f, 0.12f, 1.0f}, 1.0f, true, false});
    parts.push_back({"WingRight", {1.87f, 0.0f, 0.2f}, {3.0f, 0.12f, 1.0f}, 1.0f, true, false});
    parts.push_back({"TailLeft", {-0.87f, 0.0f, -1.2f}, {1.0f, 0.08f, 0.6f}, 0.3f, false, false});
    parts.push_back({"TailRight", {0.87f, 0.0f, -1.2f}, {1.0f, 0.08f, 0.6f}, 0.3f, false, false});
    parts.push_back({"Fin", {0.0f, 0.67f, -1.2f}, {0.08f, 0.6f, 0.6f}, 0.2f, false, false});
    // Here the sum runs downwards, 0.35 + 0.02 + 0.15 = 0.52, so the wheels reach 0.67 below the
    // centre and are the lowest parts.
    parts.push_back({"WheelLeft", {-0.3f, -0.52f, 0.6f}, {0.15f, 0.3f, 0.3f}, 0.2f, false, false});
    parts.push_back({"WheelRight", {0.3f, -0.52f, 0.6f}, {0.15f, 0.3f, 0.3f}, 0.2f, false, false});
    return parts;
}

// Finds a jointed part by its exact name, the first one if names repeat, or null. The main body,
// the engine and the propeller are not in this list.
GameObject* PlaneParts::Part(const std::string& name) const {
    for (GameObject* go : partObjects)
        if (go != nullptr && go->name() == name) return go;
    return nullptr;
}

namespace {

/// The project's Plane layer, or the default layer (logged) when the project has not named it.
int PlaneLayer() {
    int layer = Features::PlaneFlight::Seams::Layers::PLANE();
    if (layer >= 0) return layer;
    Engine::Debug::LogWarning("[Planes] no layer named \"Plane\"; plane parts go on the default layer");
    return 0;
}

/// A box collider on go itself, marked as a plane part, with the contact relay the plane listens to.
void AddPartCollider(GameObject* go, Vector3 size) {
    go->AddComponent<Engine::BoxCollider>(Vector3::zero(), size);
    go->AddComponent<Markers::PlanePartColliderMarker>();
    // AddBehaviours later fetches the main body's listener for the lighting, so this has to run on
    // the main body before the behaviours are added.
    go->AddComponent<Utils::Others::ColliderListener>();
}

// The main body and the parts all go through here with the same spin limit from the settings,
// while mass and drag are their own.
Rigidbody* AddBody(GameObject* go, float mass, float drag, float angularDrag, float maxAngularVelocity) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetDrag(drag);
    rb->SetAngularDrag(angularDrag);
    rb->SetMaxAngularVelocity(maxAngularVelocity);
    return rb;
}

// The position is local to the parent and defaults to its origin.
GameObject* Child(const char* name, GameObject* parent, Vector3 localPosition = Vector3::zero()) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

namespace OB = Features::PlaneFlight::PlaneBehaviors::OtherBehaviors;

/// Four float points under the fuselage's corners, each with a small trigger.
void AddBuoyancy(const PlaneTemplateSettings& settings, PlaneParts& out) {
    // The simulator and its points hang below the main body, so they move and tilt with the
    // fuselage.
    GameObject* simObject = Child("Buoyancy", out.mainBody->gameObject());
    auto* sim = simObject->AddComponent<Others::Others::BuoyancySimulator>();
    sim->depthBeforeSubmerged = 0.5f;
    // Four points, each fully under lifts displacement x g at its spot: 0.7 of the weight each
    // floats the plane about a third of the way into the water.
    sim->displacementAmount = 0.7f;
    sim->waterDrag = 2.0f;
    sim->waterAngularDrag = 2.0f;
    Vector3 half = settings.fuselageSize * 0.5f;
    int i = 0;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            // The points stand 0.6 outside the fuselage's sides, at its underside and at 0.8 of
            // its half length. A 0.7 x 0.7 x 3 fuselage gets x 0.95, y -0.35 and z 1.2 with both
            // signs. Being wider than the hull, they steady the plane against rolling.
            GameObject* point = Child(("BuoyancyPoint" + std::to_string(++i)).c_str(), simObject,
                                      {x * (half.x + 0.6f), -half.y, z * half.z * 0.8f});
            // A trigger, so the point notices the water without bumping into anything.
            point->AddComponent<Engine::SphereCollider>(0.15f)->SetIsTrigger(true);
            auto* listener = point->AddComponent<Utils::Others::ColliderListener>();
            point->AddComponent<Others::Others::BuoyancyPoint>()->triggerListener = listener;
        }
}

// Needs the vehicle and the main body with its listener to exist, so Build calls it after both are
// made.
void AddBehaviours(const PlaneTemplateSettings& settings, PlaneParts& out) {
    GameObject* root = out.root;
    // A plane is either one that floats or one for land. Only the land plane gets the crash on
    // water, so a sea plane can touch down there.
    if (settings.seaPlane) {
        root->AddComponent<OB::PlaneSeaPlaneBehavior>()->plane = out.vehicle;
        AddBuoyancy(settings, out);
    } else {
        auto* land = root->AddComponent<OB::PlaneLandPlaneBehavior>();
        land->plane = out.vehicle;
        // The pitch holds on the ramp and through the launch: the plane leaves the lip level and
        // the flight model takes it from there.
        land->freezeRotationXBeforeFlying = true;
        root->AddComponent<OB::PlaneCrashOnWaterBehavior>();
    }
    root->AddComponent<OB::PlaneRocketsBehavior>()->plane = out.vehicle;
    // The lighting areas follow the fuselage's own contacts.
    out.root->AddComponent<Objects::Others::LightingChanger>()->colliderListener =
        out.mainBody->GetComponent<Utils::Others::ColliderListener>();
    // AttachGoldenWings looks this component up on the root to give it the gold material.
    root->AddComponent<OB::PlaneGoldenWingsBehavior>()->plane = out.vehicle;
}

}  // namespace

// The order matters: parts need the main body to be fixed to, the points and the engine hang from
// it, and the controller is wired when everything it refers to exists.
PlaneParts PlaneTemplateBuilder::Build(const PlaneTemplateSettings& settings) {
    // Spans the whole build and ends when the function returns, which is before Register runs the
    // visual pass.
    Engine::ActivationBatch batch;
    PlaneParts out;
    int layer = PlaneLayer();

    out.root = GameObject::Create(settings.name);
    out.vehicle = out.root->AddComponent<PlaneVehicle>();
    out.vehicle->id = settings.id;
    out.vehicle->fakeMaxSpeedInKilometersPerHour = settings.fakeMaxSpeedInKilometersPerHour;

    GameObject* controllerObject = Child("FlightController", out.root);
    out.controller = controllerObject->AddComponent<PlaneFlightController>();
    // Kept off here because its plane, joystick and engines are still unset; this function does
    // not turn it on again.
    out.controller->SetEnabled(false);

    GameObject* modelObject = Child("Model", out.root);
    out.model = modelObject->AddComponent<PlaneModel>();

    GameObject* mainObject = Child("MainBody", modelObject);
    mainObject->SetLayer(layer);
    out.mainBody = AddBody(mainObject, settings.mainMass, settings.mainDrag, settings.mainAngularDrag,
                           settings.maxAngularVelocity);
    // The fuselage moves fast, and checking only at the end of each step could let it pass through
    // something thin. The parts are left at the default mode.
    out.mainBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
    AddPartCollider(mainObject, settings.fuselageSize);

    // Parts are children of the main body, so their positions are in its frame. The joint is added
    // after the part has been placed, and it holds the part in that pose.
    for (const PlanePartSettings& part : settings.parts) {
        GameObject* go = Child(part.name.c_str(), mainObject, part.localPosition);
        go->SetLayer(layer);
        AddBody(go, part.mass, part.drag, part.angularDrag, settings.maxAngularVelocity);
        AddPartCollider(go, part.size);
        // The markers are how other code tells wings from other parts; the wing-tip trails look
        // for this one.
        if (part.wing) go->AddComponent<Markers::WingMarker>();
        if (part.fakeWing) go->AddComponent<Markers::FakeWingMarker>();
        go->AddComponent<Engine::FixedJoint>()->SetConnectedBody(out.mainBody);
        // Keeps the order of the settings, which decides the match when names repeat.
        out.partObjects.push_back(go);
    }

    // The engine is a plain child without a body of its own, so it adds no mass and cannot break
    // off as a jointed part could.
    out.engineRoot = Child("Engine", mainObject, settings.enginePosition);
    out.propeller = Child("Propeller", out.engineRoot);

    // The anchor points ride on the main body: the Model object itself stays where the plane was
    // made, so a point under it would test the deck (and hold the ropes) there for ever.
    GameObject* pointsObject = Child("Points", mainObject);
    auto* points = pointsObject->AddComponent<PlaneModelPoints>();
    Vector3 halfFuselage = settings.fuselageSize * 0.5f;
    // At the middle of the underside, half the fuselage height below the centre.
    points->overLaunchPlatformCheckPoint =
        Child("LaunchCheckPoint", pointsObject, {0.0f, -halfFuselage.y, 0.0f})->transform();
    points->cameraFollowPoint = Child("CameraFollowPoint", pointsObject)->transform();
    // At the middle of the tail end, half the length behind the centre: z -1.5 for a 3 m fuselage.
    points->connectionPoint =
        Child("ConnectionPoint", pointsObject, {0.0f, 0.0f, -halfFuselage.z})->transform();

    out.model->planeModelPoints = points;
    out.model->mainRigidbody = out.mainBody;
    // The Propeller object exists in any case; without this entry the model just has no blades to
    // handle.
    if (settings.propeller) out.model->bladeParentsList.emplace_back(out.propeller->transform());

    out.vehicle->planeController = out.controller;
    out.vehicle->partsParent = mainObject->transform();
    out.vehicle->engineTierUpgradeParticleSystemPoint = mainObject->transform();
    // One blob shadow under the fuselage, its size (the origin's scale x) the plane's span.
    GameObject* shadowOrigin = Child("DecalShadowOrigin", pointsObject);
    // A 3 m fuselage gives 1.8. The lower bound takes over below about 0.83 m, so a tiny plane
    // still has a visible shadow.
    shadowOrigin->transform()->SetLocalScale(Vector3::one() * std::max(settings.fuselageSize.z * 0.6f, 0.5f));
    out.vehicle->decalShadowOrigins.emplace_back(shadowOrigin->transform());

    // The plane's own joystick, switched on by the gameplay handler at the launch: a floating stick
    // that appears under the finger and lets go to neutral.
    GameObject* joystickObject = Child("Joystick", out.root);
    // The handler sits on the outer object and the variant on its child. The four touch behaviours
    // share the child with the variant and each point to it, so together they make up one stick.
    auto* handler = joystickObject->AddComponent<UI::Handlers::JoystickHandler::JoystickHandler>();
    GameObject* variantObject = Child("Control", joystickObject);
    auto* variant = variantObject->AddComponent<UI::Handlers::JoystickHandler::JoystickHandlerBehavior>();
    namespace JH = UI::Handlers::JoystickHandler;
    variantObject->AddComponent<JH::ShowOnTouchJoystickHandlerBehavior>()->joystickHandlerBehavior = variant;
    variantObject->AddComponent<JH::HideOnReleaseJoystickHandlerBehavior>()->joystickHandlerBehavior =
        variant;
    variantObject->AddComponent<JH::MoveToTouchPositionJoystickHandlerBehavior>()->joystickHandlerBehavior =
        variant;
    variantObject->AddComponent<JH::ResetHandleOnReleasedJoystickHandlerBehavior>()->joystickHandlerBehavior =
        variant;
    auto* stick = Child("Graphic", variantObject)->AddComponent<UI::Others::Joystick>();
    stick->deadZone = 0.1f;
    stick->borderSize = {300.0f, 300.0f};
    // Both levels are switched off, so activating the outer object alone does not bring up the
    // stick: the child has to be activated as well.
    variantObject->SetActive(false);
    joystickObject->SetActive(false);

    // With behaviours off the plane still has its bodies, model, controller and joystick, but no
    // rocket, golden-wings, lighting, landing or water behaviour.
    if (settings.behaviours) AddBehaviours(settings, out);

    out.controller->plane = out.vehicle;
    // These scale this plane's lift and drag in the controller and leave the bodies' own drag
    // alone.
    out.controller->planeLiftScale = settings.liftScale;
    out.controller->planeDragScale = settings.dragScale;
    out.controller->joystickHandler = handler;
    // One engine, tied to the transform at the engine position, so the place of the thrust follows
    // the fuselage as it turns.
    out.controller->engines.push_back({out.engineRoot->transform(), settings.engineThrust});
    return out;
}

// The factory holds its own copies of the settings and the pass, so the caller's objects may be
// gone or changed by the time it runs. Each run builds a new, separate plane.
void PlaneTemplateBuilder::Register(const PlaneTemplateSettings& settings, VisualPass visualPass) {
    Engine::Templates::Register(settings.name, [settings, visualPass]() -> GameObject* {
        PlaneParts parts = Build(settings);
        // An empty pass is allowed and leaves the bare physical plane. Otherwise it runs on the
        // finished parts, so it can rely on the bodies, the model and the vehicle being there.
        if (visualPass) visualPass(parts);
        return parts.root;
    });
}

}  // namespace Game::Content::Planes
