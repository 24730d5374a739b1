#pragma once
// PropKinds: the prop kinds authored as data (content/Levels/PropKinds.json, {"<Kind>": {...}}):
// each a few unit shapes with a pose, a size and a colour, an optional box collider and an
// optional small behaviour (lit windows that pulse, islands that float). Levels scatter them by
// name like the built-in trees and rocks.
//
// A part's colour is "#RRGGBB", a colour of the level's look ("@leaves" in its two shades,
// "@trunk", "@rock", "@cloud"), or a list of them of which each prop draws one.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Game::Content::Levels {

struct PropKindDescription {
    struct Part {
        std::string shape = "Cube";
        Engine::Vector3 position;
        Engine::Vector3 size{1.0f, 1.0f, 1.0f};
        /// Euler angles, degrees.
        Engine::Vector3 rotation;
        std::vector<std::string> colors{"#FFFFFF"};
        /// "Lit", "Glowing" (emission = its colour times glow), "Windows" (the lit windows that
        /// ActivateEmission pulses) or "Unlit".
        std::string material = "Lit";
        float glow = 0.6f;
        float smoothness = 0.1f;
        bool castShadows = true;

        static void Fields(auto& self, auto& v) {
            v("shape", self.shape);
            v("position", self.position);
            v("size", self.size);
            v("rotation", self.rotation);
            v("colors", self.colors);
            v("material", self.material);
            v("glow", self.glow);
            v("smoothness", self.smoothness);
            v("castShadows", self.castShadows);
        }
    };

    struct Box {
        Engine::Vector3 center;
        Engine::Vector3 size{1.0f, 1.0f, 1.0f};

        static void Fields(auto& self, auto& v) {
            v("center", self.center);
            v("size", self.size);
        }
    };

    std::vector<Part> parts;
    std::optional<Box> collider;
    /// "", "FloatingPlane", "ActivateEmission" or "FixedRotation".
    std::string behaviour;
    /// FloatingPlane.
    float floatAmplitude = 10.0f;
    float floatFrequency = 1.0f;
    float rotationAmplitude = 5.0f;
    float rotationFrequency = 1.5f;
    /// ActivateEmission (the window glow: "#RRGGBB").
    std::string emissionColor = "#00FFFF";
    float pulseSpeed = 2.0f;
    float minEmission = 0.2f;
    float maxEmission = 1.5f;
    /// Turned to a random heading (off for things that face the flight, like gates).
    bool randomYaw = true;
    /// Metres (at scale 1) it is sunk into the ground so that slopes show no gap under it.
    float sink = 0.15f;
    /// A tree: on the ground of the level itself it is one of the terrain's tree instances (its
    /// "@leaves" parts take each tree's shade), with a still shadow in the decal-shadow mode.
    bool tree = false;

    static void Fields(auto& self, auto& v) {
        v("parts", self.parts);
        v("collider", self.collider);
        v("behaviour", self.behaviour);
        v("floatAmplitude", self.floatAmplitude);
        v("floatFrequency", self.floatFrequency);
        v("rotationAmplitude", self.rotationAmplitude);
        v("rotationFrequency", self.rotationFrequency);
        v("emissionColor", self.emissionColor);
        v("pulseSpeed", self.pulseSpeed);
        v("minEmission", self.minEmission);
        v("maxEmission", self.maxEmission);
        v("randomYaw", self.randomYaw);
        v("sink", self.sink);
        v("tree", self.tree);
    }
};

class PropKinds {
public:
    static constexpr const char* Resource = "Levels/PropKinds";

    /// The kinds of the resource, read once; a kind that does not read is logged and left out.
    static const std::map<std::string, PropKindDescription>& All();
    /// The kind of that name, or null.
    static const PropKindDescription* Find(const std::string& name);
    /// Reads kinds from JSON text (where names it in messages); bad kinds are logged and skipped.
    static std::map<std::string, PropKindDescription> Parse(const std::string& text,
                                                            const std::string& where);
};

}  // namespace Game::Content::Levels
