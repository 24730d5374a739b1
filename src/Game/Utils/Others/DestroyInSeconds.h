#pragma once
// DestroyInSeconds: destroys its object `time` seconds of game time after its first frame; it
// waits while the time scale is 0.

#include "engine/Core/Behaviour.h"

namespace Game::Utils::Others {

class DestroyInSeconds : public Engine::Clonable<DestroyInSeconds, Engine::Behaviour> {
public:
    float time = 0.0f;

protected:
    void Start() override;
};

}  // namespace Game::Utils::Others
