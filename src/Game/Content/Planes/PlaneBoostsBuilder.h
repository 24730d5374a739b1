#pragma once
// PlaneBoostsBuilder: the boosts' side of a plane template's visual pass.
//
// Rockets: each drawn "RocketMount..." group on a wing becomes a real mount (RocketsGroup) with
// one rocket per rocket upgrade level, each a kinematic body carried by the wing with its own
// collider, flame and appearance puff; the drawn rocket shapes become the first level's model and
// later levels are longer and change colour. The pylon stays on the wing.
//
// Golden wings: the plane's golden-wings behaviour gets the gold material, and the model a
// sparkle that shows while the wings are golden.
//
// Flight effects: line trails and particle trails from the wing tips (the A/B record picks one)
// and speed streaks along the fuselage, on the model's PlaneModelFxController.

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/Planes/PlaneTemplateBuilder.h"

namespace Game::Content::Planes {

class PlaneBoostsBuilder {
public:
    /// Rocket upgrade levels (0 to 4): one model each per mount.
    static constexpr int kRocketLevels = 5;

    /// Turns the drawn rocket groups into mounts; returns the number of mounts made.
    static int AttachRockets(const PlaneParts& parts, ContentMaterials& materials);
    /// The gold material and the sparkle.
    static void AttachGoldenWings(const PlaneParts& parts, ContentMaterials& materials);
    /// The wind and speed trails.
    static void AttachFlightEffects(const PlaneParts& parts);
};

}  // namespace Game::Content::Planes
