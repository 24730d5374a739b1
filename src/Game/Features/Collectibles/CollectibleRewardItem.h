#pragma once
// Marks the visual of a collectible's reward (no behaviour of its own).

#include "engine/Core/Component.h"

namespace Game::Features::Collectibles {

class CollectibleRewardItem final : public Engine::Clonable<CollectibleRewardItem, Engine::Component> {};

}  // namespace Game::Features::Collectibles
