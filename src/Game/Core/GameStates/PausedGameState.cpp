/*
 * Freezes game time during a pause and keeps the audio switches from entry to exit, so that
 * leaving restores only what was on.
 */
#include "Game/Core/GameStates/PausedGameState.h"

#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "platform/Haptics/Haptics.h"

namespace Game::Core::GameStates {

void PausedGameState::Inject(Engine::Resolver& resolver) {
    _audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void PausedGameState::OnStateEnter(GameState) {
    Engine::Time::SetTimeScale(0.0f);
    if (_audioManager != nullptr) {
        // Must be read before the switch-off below. The machine refuses Paused → Paused, so a
        // second entry cannot overwrite the saved values.
        _wasMusicEnabled = _audioManager->IsMusicEnabled();
        _wasSoundEnabled = _audioManager->IsSoundEnabled();
        _audioManager->TurnOffMusic();
        _audioManager->TurnOffSounds();
    }
    Platform::Haptics::Haptics::Stop();
}

void PausedGameState::OnStateExit(GameState) {
    Engine::Time::SetTimeScale(1.0f);
    if (_audioManager == nullptr) return;
    // With music on and sounds off before the pause, only the music comes back.
    if (_wasMusicEnabled) _audioManager->TurnOnMusic(true);
    if (_wasSoundEnabled) _audioManager->TurnOnSounds();
}

}  // namespace Game::Core::GameStates
