#pragma once
// ParticlesReplayWhenEnabled: an effect that starts over each time its object is shown and is
// cleared away when it is hidden (a burst on a panel that opens again and again).

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Game::Others::Others {

class ParticlesReplayWhenEnabled : public Engine::Clonable<ParticlesReplayWhenEnabled, Engine::Behaviour> {
public:
    /// Found on the same object when the component wakes.
    Engine::Ref<Engine::ParticleSystem> particles;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Game::Others::Others
