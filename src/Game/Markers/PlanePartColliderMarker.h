#pragma once
// Tags the colliders of a plane's parts, so touch tests, volumes and ground rays can tell the plane apart.
// A marker has no state and no behaviour: its presence on an object is what counts.

#include "engine/Core/Component.h"

namespace Game::Markers {

class PlanePartColliderMarker final : public Engine::Clonable<PlanePartColliderMarker, Engine::Component> {};

}  // namespace Game::Markers
