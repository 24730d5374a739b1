#pragma once
// GameAdsManager: the ads entry point of the container. Every ad decision lives with its screen
// (rewarded-video buttons, the banner controller); this service only holds the place where a
// game-wide ads policy would start, and does nothing.

#include "engine/Di/Lifecycle.h"

namespace Game::Managers::Ads {

class GameAdsManager final : public Engine::IInitializable, public Engine::IStartable {
public:
    void Initialize() override {}
    void Start() override {}
};

}  // namespace Game::Managers::Ads
