#pragma once
// Tags water trigger volumes (on the trigger collider or a parent).
// A marker has no state and no behaviour: its presence on an object is what counts.

#include "engine/Core/Component.h"

namespace Game::Markers {

class WaterTriggerMarker final : public Engine::Clonable<WaterTriggerMarker, Engine::Component> {};

}  // namespace Game::Markers
