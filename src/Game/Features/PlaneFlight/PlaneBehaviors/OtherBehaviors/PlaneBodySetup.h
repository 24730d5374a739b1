#pragma once
// PlaneBodySetup: what the land and sea set-ups share: the reset of the main body before a mode's
// own settings, and the lookup of the behaviour's own plane. The reset goes back to the body's
// own drag of the template (taken when the behaviour wakes), which the flight tuning counts on.

#include "engine/Physics/PhysicsTypes.h"

namespace Engine {
class Component;
class Rigidbody;
}  // namespace Engine
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

struct PlaneBodySetup {
    /// The template's own drag and angular drag.
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool taken = false;

    /// Takes the body's drag values once.
    void Take(Engine::Rigidbody* body);
    /// The template's drag, gravity on, no constraints, discrete collision detection.
    void ResetMainBody(Engine::Rigidbody& body) const;
    /// The plane's main body, or null without a model or body.
    static Engine::Rigidbody* MainBody(PlaneVehicle* plane);
    /// The PlaneVehicle on the component's object or above it.
    static PlaneVehicle* OwnPlane(const Engine::Component& component);
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
