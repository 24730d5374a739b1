#pragma once
// Marks the root of a coin-group template (a cluster of coin pickups created as one).

#include "engine/Core/Component.h"

namespace Game::Objects::Others {

class CurrencyCollectiblesGroup final
    : public Engine::Clonable<CurrencyCollectiblesGroup, Engine::Component> {};

}  // namespace Game::Objects::Others
