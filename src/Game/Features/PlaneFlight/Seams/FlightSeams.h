#pragma once
// Stand-ins for what the plane code reads from branches that are not merged yet: the shared
// physics layers (Constants.Layers), the A/B switches it consults (ABConfigsHandler records) and
// the game signals it sends (SignalHub). Each is one place to replace when those land; nothing
// else of the game should use them.

#include "engine/Core/Event.h"
#include "engine/Physics/LayerMask.h"

namespace Game::Features::PlaneFlight::Seams {

/// The layers named "Plane", "Character" and "Obstacle" (-1 while the project has not named them).
struct Layers {
    static int PLANE() { return Engine::LayerMask::NameToLayer("Plane"); }
    static int CHARACTER() { return Engine::LayerMask::NameToLayer("Character"); }
    static int OBSTACLE() { return Engine::LayerMask::NameToLayer("Obstacle"); }
};

/// The A/B switches read by the plane and its flight model, with the records' defaults.
struct ABSwitches {
    /// enabled of OGOptimizationConfig.
    static inline bool ogOptimizationEnabled = false;
    /// isEnabled of ControlPlaneAfterCollidingConfig.
    static inline bool controlPlaneAfterCollidingEnabled = false;
    static void Reset() {
        ogOptimizationEnabled = false;
        controlPlaneAfterCollidingEnabled = false;
    }
};

/// The game signals sent by the flight code.
struct Signals {
    /// PlaneInitialStabilizationFinishedSignal.
    static inline Engine::Event<> planeInitialStabilizationFinished;
    /// JoystickInteractedSignal.
    static inline Engine::Event<> joystickInteracted;
};

/// Player values the flight code writes (PersistentDataManager in the save branch).
struct Progress {
    /// SecondsSpentUsingJoystick (not saved by itself).
    static inline float secondsSpentUsingJoystick = 0.0f;
};

}  // namespace Game::Features::PlaneFlight::Seams
