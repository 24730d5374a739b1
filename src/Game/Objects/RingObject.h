#pragma once
// RingObject: the visual of a speed ring, with the same value text and fade-in as a coin visual.

#include "Game/Objects/CurrencyObject.h"

namespace Game::Objects {

class RingObject : public Engine::Clonable<RingObject, CurrencyObject> {};

}  // namespace Game::Objects
