#pragma once
// Stand-ins for what the plane code needs from a branch that is not merged yet: the shared
// physics layers (Constants.Layers) and the game signals it sends through the SignalHub. Each is
// one place to replace when that lands; nothing else of the game should use them.

#include "engine/Core/Event.h"
#include "engine/Physics/LayerMask.h"

namespace Game::Features::PlaneFlight::Seams {

/// The layers named "Plane", "Character" and "Obstacle" (-1 while the project has not named them).
struct Layers {
    static int PLANE() { return Engine::LayerMask::NameToLayer("Plane"); }
    static int CHARACTER() { return Engine::LayerMask::NameToLayer("Character"); }
    static int OBSTACLE() { return Engine::LayerMask::NameToLayer("Obstacle"); }
};

/// The game signals sent by the flight code.
struct Signals {
    /// PlaneInitialStabilizationFinishedSignal.
    static inline Engine::Event<> planeInitialStabilizationFinished;
    /// JoystickInteractedSignal.
    static inline Engine::Event<> joystickInteracted;
};

}  // namespace Game::Features::PlaneFlight::Seams
