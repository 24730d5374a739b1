/*
 * Carries the saved sound setting to the audio manager and the listener volume, once in Start and
 * again on each change until Dispose.
 */
#include "Game/Core/AppState/AudioSettingsBridge.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Audio/AudioListener.h"

namespace Game::Core::AppState {

AudioSettingsBridge::AudioSettingsBridge(Engine::Resolver& resolver)
    : _persistentDataManager(resolver.Resolve<Managers::PersistentDataManager>()),
      _audioManager(resolver.Resolve<Halvorn::AudioFramework::AudioManager>()) {}

void AudioSettingsBridge::Start() {
    if (_persistentDataManager == nullptr) return;
    // Applied directly first, because the subscription below reports later changes, not the
    // current value.
    ApplyAudioSetting(_persistentDataManager->AudioOn());
    // The handler captures this, so the subscription must not outlive the bridge. It reads the
    // setting afresh each time.
    _audioOnChanged = _persistentDataManager->OnAudioOnChanged.Subscribe(
        [this] { ApplyAudioSetting(_persistentDataManager->AudioOn()); });
}

void AudioSettingsBridge::Dispose() {
    // Later changes are no longer followed; the volume last applied stays as it is.
    _audioOnChanged.Reset();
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
