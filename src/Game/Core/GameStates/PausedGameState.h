#pragma once
// The paused state: game time stands still, music and sounds go quiet and haptics stop; leaving
// it puts time back to 1 and turns on again what was on before.

#include "Game/Core/GameStates/AGameState.h"
#include "engine/Di/Lifecycle.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}

namespace Game::Core::GameStates {

class PausedGameState final : public AGameState, public Engine::IInjectable {
public:
    GameState State() const override { return GameState::Paused; }
    void Inject(Engine::Resolver& resolver) override;
    void OnStateEnter(GameState previousState) override;
    void OnStateExit(GameState nextState) override;

private:
    Halvorn::AudioFramework::AudioManager* _audioManager = nullptr;
    bool _wasMusicEnabled = false;
    bool _wasSoundEnabled = false;
};

}  // namespace Game::Core::GameStates
