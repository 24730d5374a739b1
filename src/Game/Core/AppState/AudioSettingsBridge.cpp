#include "Game/Core/AppState/AudioSettingsBridge.h"

#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Audio/AudioListener.h"

namespace Game::Core::AppState {

AudioSettingsBridge::AudioSettingsBridge(Engine::Resolver& resolver)
    : _audioManager(resolver.Resolve<Halvorn::AudioFramework::AudioManager>()) {}

void AudioSettingsBridge::Start() {
    // With the save-game manager: apply its AudioOn, then follow OnAudioOnChanged.
}

void AudioSettingsBridge::Dispose() {
    // With the save-game manager: unsubscribe from OnAudioOnChanged.
}

void AudioSettingsBridge::ApplyAudioSetting(bool on) {
    if (_audioManager != nullptr) {
        if (on) {
            _audioManager->TurnOnSounds();
            _audioManager->TurnOnMusic(true);
        } else {
            _audioManager->TurnOffSounds();
            _audioManager->TurnOffMusic();
        }
    }
    Engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

}  // namespace Game::Core::AppState
