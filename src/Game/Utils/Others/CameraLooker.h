#pragma once
// CameraLooker: a billboard. After every frame's updates it takes the main camera's world
// rotation, so it faces the screen the way the camera does; without a main camera it keeps its
// rotation.

#include "Game/Core/GameBehaviour.h"

namespace Game::Utils::Others {

class CameraLooker : public Engine::Clonable<CameraLooker, Game::Core::GameBehaviour> {
protected:
    void LateUpdate() override;
};

}  // namespace Game::Utils::Others
