#pragma once
// PlaneTemplateBuilder: builds the physical plane the flight code expects, from a settings struct:
//
//   <name>                     PlaneVehicle
//     FlightController         PlaneFlightController (disabled until the plane leaves the platform)
//     Model                    PlaneModel
//       MainBody               Rigidbody, BoxCollider (fuselage), markers, ColliderListener
//         <part> ...           Rigidbody, BoxCollider, FixedJoint to its parent body, markers
//         Engine               where the thrust acts (the nose)
//           Propeller          blade parent
//         Points               PlaneModelPoints: LaunchCheckPoint, CameraFollowPoint,
//                              ConnectionPoint (they move with the main body)
//
// On the root sit the plane behaviours: the land set-up and the crash on water (or the sea set-up
// with a BuoyancySimulator on the main body), the rocket and golden-wings boosts.
//
// Every collider is on the Plane layer, carries PlanePartColliderMarker and a ColliderListener on
// its own object, so the plane can tell its parts from the world. Parts never overlap each other,
// so the plane holds together without switching off collisions between its own parts.
//
// Visuals stay out: Build returns every object it made (PlaneParts), and a registered template
// runs the visual pass handed to Register on them, so the render side can attach meshes to the
// same objects later. Axes: x right, y up, z forward (the nose); metres, kilograms.

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Math/Vector3.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
class PlaneFlightController;
}  // namespace Game::Features::PlaneFlight
namespace Game::Models::PlaneModels {
class PlaneModel;
}
namespace Engine {
class Rigidbody;
}

namespace Game::Content::Planes {

/// One jointed body of the plane.
struct PlanePartSettings {
    std::string name;
    /// Centre of the part relative to the main body, metres.
    Engine::Vector3 localPosition;
    /// Full edge lengths of its box.
    Engine::Vector3 size{1.0f, 0.1f, 1.0f};
    float mass = 0.5f;
    /// Produces lift (WingMarker); a fake wing also carries FakeWingMarker.
    bool wing = false;
    bool fakeWing = false;
    /// Linear damping of the part (a little on the tail keeps the nose into the wind).
    float drag = 0.0f;
    float angularDrag = 0.05f;
};

struct PlaneTemplateSettings {
    std::string name = "Plane";
    std::string id = "Plane";
    int fakeMaxSpeedInKilometersPerHour = 120;
    /// The fuselage box and its mass.
    Engine::Vector3 fuselageSize{0.7f, 0.7f, 3.0f};
    float mainMass = 6.0f;
    float mainDrag = 0.0f;
    float mainAngularDrag = 0.5f;
    /// Every body spins at most this fast (radians per second): a tumbling part stays sane.
    float maxAngularVelocity = 12.0f;
    /// Thrust of the one engine at the nose before any remote tuning (newtons).
    float engineThrust = 0.0f;
    Engine::Vector3 enginePosition{0.0f, 0.0f, 1.6f};
    /// The plane's share of its tier's lift and drag.
    float liftScale = 1.0f;
    float dragScale = 1.0f;
    std::vector<PlanePartSettings> parts = DefaultParts();
    /// A sea plane floats on buoyancy points and comes to rest on water; a land plane crashes
    /// when it touches water.
    bool seaPlane = false;
    /// Without one the model has no blade parent (gliders): no spin, no propeller sound.
    bool propeller = true;
    /// Without behaviours the plane is the bare physical plane (the flight model's own tests).
    bool behaviours = true;

    /// Two wings, a tail plane in two halves, a fin and two wheels: eight bodies with the fuselage.
    static std::vector<PlanePartSettings> DefaultParts();
};

/// Everything Build made, for tests and for the visual pass.
struct PlaneParts {
    Engine::GameObject* root = nullptr;
    Features::PlaneFlight::PlaneVehicle* vehicle = nullptr;
    Features::PlaneFlight::PlaneFlightController* controller = nullptr;
    Models::PlaneModels::PlaneModel* model = nullptr;
    Engine::Rigidbody* mainBody = nullptr;
    /// The part objects in settings order (each has its Rigidbody and collider).
    std::vector<Engine::GameObject*> partObjects;
    Engine::GameObject* engineRoot = nullptr;
    Engine::GameObject* propeller = nullptr;

    /// The part object of this name, or null.
    Engine::GameObject* Part(const std::string& name) const;
};

class PlaneTemplateBuilder {
public:
    using VisualPass = std::function<void(const PlaneParts&)>;

    /// Builds the plane in the active scene (inside an activation batch: behaviours wake once the
    /// whole plane exists). An unknown Plane layer is logged and the default layer used.
    static PlaneParts Build(const PlaneTemplateSettings& settings);
    /// Registers a template of settings.name that builds the plane and then runs visualPass.
    static void Register(const PlaneTemplateSettings& settings, VisualPass visualPass = {});
};

}  // namespace Game::Content::Planes
