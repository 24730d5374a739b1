#pragma once
// PlaceholderLevelStart: what a placeholder level scene does in place of the level's own start,
// until the level builders and the gameplay deliver it: the loading bar is completed and removed
// and the iris opens, so the player is never left behind a loading screen.

#include "Game/Core/GameBehaviour.h"

namespace Game::Content::Levels {

class PlaceholderLevelStart : public Core::GameBehaviour {
protected:
    void Start() override;
};

}  // namespace Game::Content::Levels
