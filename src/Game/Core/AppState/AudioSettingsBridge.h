#pragma once
// AudioSettingsBridge: applies the player's saved sound setting to the audio player at start and
// whenever the setting changes. Off silences the game through the listener volume even without
// an audio player; on turns sounds and then music back on, whatever the game state.
//
// Without a save-game manager in the container the bridge applies nothing at start.

#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Di/Resolver.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::Core::AppState {

class AudioSettingsBridge final : public Engine::IStartable, public Engine::IDisposable {
public:
    explicit AudioSettingsBridge(Engine::Resolver& resolver);
    AudioSettingsBridge(Managers::PersistentDataManager* persistentDataManager,
                        Halvorn::AudioFramework::AudioManager* audioManager)
        : _persistentDataManager(persistentDataManager), _audioManager(audioManager) {}

    /// Applies the saved setting and follows its changes (with a save-game manager).
    void Start() override;
    void Dispose() override;

    /// Sounds then music on, or sounds then music off; the listener volume 1 or 0 in every case.
    void ApplyAudioSetting(bool on);

private:
    Managers::PersistentDataManager* _persistentDataManager = nullptr;
    Halvorn::AudioFramework::AudioManager* _audioManager = nullptr;
    Engine::Subscription _audioOnChanged;
};

}  // namespace Game::Core::AppState
