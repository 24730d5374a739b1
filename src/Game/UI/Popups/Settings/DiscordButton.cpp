/*
 * Sets the button's game object active or inactive by comparing the player's best distance on the
 * active scene with the limits in the config record. UpdateButton checks the place, then leaves
 * the rest to IsDiscordEnabled. Inject has to run first, since without both managers the answer is
 * no.
 */
#include "Game/UI/Popups/Settings/DiscordButton.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Signals/DiscordButtonPressedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Popups::Settings {

void DiscordButton::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

bool DiscordButton::IsDiscordEnabled() const {
    const auto& config = Core::Config::ABConfigsHandler::discordConfig;
    if (!config.enabled || persistentDataManager == nullptr || scenesManager == nullptr) return false;
    const float best =
        persistentDataManager->GetLevelCurrentBestDistance(scenesManager->GetActiveScenePath());
    // With limits 100 and 500, a best of 100 or 500 shows the button and 99 does not.
    return static_cast<float>(config.minDistanceDisplay) <= best &&
           best <= static_cast<float>(config.maxDistanceDisplay);
}

void DiscordButton::UpdateButton() {
    const auto& config = Core::Config::ABConfigsHandler::discordConfig;
    // Hidden first, so a button in another place needs no branch of its own.
    gameObject()->SetActive(false);
    if (config.enabled && displayIndex == config.indexDiscordPosition)
        gameObject()->SetActive(IsDiscordEnabled());
}

void DiscordButton::OnPressedDiscordButton() {
    Halvorn::SignalHub::SignalHub::Get<Signals::DiscordButtonPressedSignal>().Dispatch();
}

}  // namespace Game::UI::Popups::Settings
