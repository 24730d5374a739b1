#pragma once
// Tags a part body that produces lift (the flight model's wing list, the real-wing test).
// A marker has no state and no behaviour: its presence on an object is what counts.

#include "engine/Core/Component.h"

namespace Game::Markers {

class WingMarker final : public Engine::Clonable<WingMarker, Engine::Component> {};

}  // namespace Game::Markers
