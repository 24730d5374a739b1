#pragma once
// DiscordButton: the community-server button of the settings popup, shown to players whose best
// distance on the active level lies in the record's band (bounds included) and only in the place
// the record names. Its press only dispatches DiscordButtonPressedSignal.

#include "engine/Core/Behaviour.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::UI::Popups::Settings {

class DiscordButton : public Engine::Clonable<DiscordButton, Engine::Behaviour>, public Engine::IInjectable {
public:
    /// Which of the possible places this button occupies.
    int displayIndex = 0;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void UpdateButton();
    bool IsDiscordEnabled() const;
    void OnPressedDiscordButton();
};

}  // namespace Game::UI::Popups::Settings
