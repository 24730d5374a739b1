#pragma once
// Tags the launch-platform colliders the plane is tested against before its flight model starts.
// A marker has no state and no behaviour: its presence on an object is what counts.

#include "engine/Core/Component.h"

namespace Game::Markers {

class LaunchPlatformColliderMarker final
    : public Engine::Clonable<LaunchPlatformColliderMarker, Engine::Component> {};

}  // namespace Game::Markers
