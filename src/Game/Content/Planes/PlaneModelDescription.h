#pragma once
// PlaneModelDescription: one plane of an engine tier as content/Planes/<Name>.json writes it: the
// physical make-up the plane template builder turns into bodies and joints (fuselage, jointed
// parts, engine) and the look drawn on top of it: a palette of named colours, the shapes attached
// to the parts, and the propeller.
//
// Shapes are unit shapes (see ContentMeshes) placed on a part ("MainBody", a jointed part such as
// "WingLeft", "Engine", "Propeller" or "Model") at a local pose and scale. A mirrored shape is drawn
// a second time on the mirror part (Left and Right swapped in the part's name) at x negated. A
// shape with a group goes under a child object of that name on its part ("RocketMount" groups are
// the rocket mounts). Wing shapes are the renderers the golden-wings boost recolours.
//
// Axes: x right, y up, z forward (the nose); metres, kilograms, degrees.

#include <optional>
#include <string>
#include <vector>

#include "Game/Utils/SerializableDictionary.h"
#include "engine/Math/Vector3.h"

namespace Game::Content::Planes {

struct PlaneModelDescription {
    /// One jointed body (see PlanePartSettings).
    struct Part {
        std::string name;
        Engine::Vector3 position;
        Engine::Vector3 size{1.0f, 0.1f, 1.0f};
        float mass = 0.5f;
        bool wing = false;
        bool fakeWing = false;
        float drag = 0.0f;
        float angularDrag = 0.05f;

        static void Fields(auto& self, auto& v) {
            v("name", self.name);
            v("position", self.position);
            v("size", self.size);
            v("mass", self.mass);
            v("wing", self.wing);
            v("fakeWing", self.fakeWing);
            v("drag", self.drag);
            v("angularDrag", self.angularDrag);
        }
    };

    struct Shape {
        std::string part = "MainBody";
        std::string name = "Visual";
        std::string shape = "Cube";
        /// Empty: straight on the part.
        std::string group;
        Engine::Vector3 position;
        /// Euler angles, degrees.
        Engine::Vector3 rotation;
        Engine::Vector3 scale{1.0f, 1.0f, 1.0f};
        /// A palette name or a "#RRGGBB" colour.
        std::string color = "body";
        float smoothness = 0.45f;
        bool mirror = false;
        bool wing = false;
        /// Lit with a glow of its own colour (lamps, exhausts, glass).
        bool glow = false;

        static void Fields(auto& self, auto& v) {
            v("part", self.part);
            v("name", self.name);
            v("shape", self.shape);
            v("group", self.group);
            v("position", self.position);
            v("rotation", self.rotation);
            v("scale", self.scale);
            v("color", self.color);
            v("smoothness", self.smoothness);
            v("mirror", self.mirror);
            v("wing", self.wing);
            v("glow", self.glow);
        }
    };

    /// Blades around the propeller's spin axis (its local z), with a spinner cone over the hub.
    struct Propeller {
        int blades = 2;
        /// Tip to tip, and the width of one blade.
        float diameter = 1.5f;
        float bladeWidth = 0.18f;
        /// Twist of each blade about its own length.
        float pitch = 18.0f;
        std::string color = "dark";
        float spinnerSize = 0.36f;
        std::string spinnerColor = "accent";

        static void Fields(auto& self, auto& v) {
            v("blades", self.blades);
            v("diameter", self.diameter);
            v("bladeWidth", self.bladeWidth);
            v("pitch", self.pitch);
            v("color", self.color);
            v("spinnerSize", self.spinnerSize);
            v("spinnerColor", self.spinnerColor);
        }
    };

    /// The registered template name (the level files name it per engine tier).
    std::string name;
    std::string id;
    int fakeMaxSpeedInKilometersPerHour = 120;
    float engineThrust = 0.0f;
    Engine::Vector3 fuselageSize{0.7f, 0.7f, 3.0f};
    float mainMass = 6.0f;
    Engine::Vector3 enginePosition{0.0f, 0.0f, 1.6f};
    /// Its share of the tier's lift and drag (see PlaneFlightController::planeLiftScale).
    float liftScale = 1.0f;
    float dragScale = 1.0f;
    /// Empty: the builder's default parts.
    std::vector<Part> parts;
    Utils::SerializableDictionary<std::string, std::string> colors;
    std::vector<Shape> shapes;
    Propeller propeller;
    /// The pilot's seat toggle family ("Vintage", "Bi", "Commercial", "Sea", "Solar"); empty: no pilot.
    std::string pilotFamily = "Vintage";
    /// Where the pilot sits on the fuselage; none: on top of it, a little behind the middle.
    std::optional<Engine::Vector3> pilotSeat;
    /// Floats on buoyancy points and comes to rest on water.
    bool seaPlane = false;
    /// "HangGlider" or "Wingsuit": flown by a character (no pilot, no propeller) whose ragdoll
    /// takes over at the crash; empty: an ordinary plane.
    std::string glider;
    /// Where the glider's character lies, in the main body's frame.
    Engine::Vector3 gliderSeat;
    /// Shapes of this name become solar panels: they glow and push the plane on in the light.
    std::string solarPanelShape;

    static void Fields(auto& self, auto& v) {
        v("name", self.name);
        v("id", self.id);
        v("fakeMaxSpeedInKilometersPerHour", self.fakeMaxSpeedInKilometersPerHour);
        v("engineThrust", self.engineThrust);
        v("fuselageSize", self.fuselageSize);
        v("mainMass", self.mainMass);
        v("enginePosition", self.enginePosition);
        v("liftScale", self.liftScale);
        v("dragScale", self.dragScale);
        v("parts", self.parts);
        v("colors", self.colors);
        v("shapes", self.shapes);
        v("propeller", self.propeller);
        v("pilotFamily", self.pilotFamily);
        v("pilotSeat", self.pilotSeat);
        v("seaPlane", self.seaPlane);
        v("glider", self.glider);
        v("gliderSeat", self.gliderSeat);
        v("solarPanelShape", self.solarPanelShape);
    }
};

}  // namespace Game::Content::Planes
