#pragma once
// Tags a rope-release trigger volume.
// A marker has no state and no behaviour: its presence on an object is what counts.

#include "engine/Core/Component.h"

namespace Game::Markers {

class ReleaseConnectionTriggerMarker final
    : public Engine::Clonable<ReleaseConnectionTriggerMarker, Engine::Component> {};

}  // namespace Game::Markers
