#pragma once
// Tags a wing part that must not count as a real wing (it still looks like one).
// A marker has no state and no behaviour: its presence on an object is what counts.

#include "engine/Core/Component.h"

namespace Game::Markers {

class FakeWingMarker final : public Engine::Clonable<FakeWingMarker, Engine::Component> {};

}  // namespace Game::Markers
