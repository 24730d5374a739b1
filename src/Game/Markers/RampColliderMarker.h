#pragma once
// Tags the launch ramp surface the dragged plane sticks to.
// A marker has no state and no behaviour: its presence on an object is what counts.

#include "engine/Core/Component.h"

namespace Game::Markers {

class RampColliderMarker final : public Engine::Clonable<RampColliderMarker, Engine::Component> {};

}  // namespace Game::Markers
