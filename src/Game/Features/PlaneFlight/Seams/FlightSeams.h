#pragma once
// Stand-in for the shared physics layers (Constants.Layers), which the constants do not hold yet:
// the one place to replace when they do; nothing else of the game should use it.

#include "engine/Physics/LayerMask.h"

namespace Game::Features::PlaneFlight::Seams {

/// The layers named "Plane", "Character" and "Obstacle" (-1 while the project has not named them).
struct Layers {
    static int PLANE() { return Engine::LayerMask::NameToLayer("Plane"); }
    static int CHARACTER() { return Engine::LayerMask::NameToLayer("Character"); }
    static int OBSTACLE() { return Engine::LayerMask::NameToLayer("Obstacle"); }
};

}  // namespace Game::Features::PlaneFlight::Seams
