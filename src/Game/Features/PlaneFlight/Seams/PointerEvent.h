#pragma once
// Stand-in for the engine UI's pointer event data until the UI canvas is merged: the joystick only
// reads the pointer's screen position (pixels, origin bottom-left).

#include "engine/Math/Vector2.h"

namespace Game::Features::PlaneFlight::Seams {

struct PointerEvent {
    Engine::Vector2 position;
};

}  // namespace Game::Features::PlaneFlight::Seams
