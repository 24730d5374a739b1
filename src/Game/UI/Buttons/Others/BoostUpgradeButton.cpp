#include "Game/UI/Buttons/Others/BoostUpgradeButton.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"

namespace Game::UI::Buttons::Others {

void BoostUpgradeButton::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void BoostUpgradeButton::SubscribeToEvents() {
    if (_click.active()) return;
    if (Engine::UI::Button* b = button.get()) _click = b->onClick.Subscribe([this] { OnClicked(); });
}

void BoostUpgradeButton::OnClicked() {
    Engine::Ref<BoostUpgradeButton> self(this);
    bool asked = Utils::Others::Utils::TryToWatchRewardVideo(
        [self](bool watched) {
            if (BoostUpgradeButton* b = self.get(); b != nullptr && watched) b->GrantUpgrade();
        },
        Type() == Managers::Upgrades::UpgradeType::Rocket ? "rocket_upgrade" : "golden_wings_upgrade", {});
    if (!asked) Engine::Debug::Log("[Upgrades] no video to pay for the boost upgrade right now");
}

void BoostUpgradeButton::GrantUpgrade() {
    if (persistentDataManager == nullptr) {
        Engine::Debug::LogWarning("[Upgrades] boost upgrade skipped: no save-game manager");
        return;
    }
    // Locked is -1: the first level bought unlocks the boost at level 0.
    persistentDataManager->AddCurrentLevelUpgradeLevel(Type(), 1);
    AnnounceUpgrade();
}

}  // namespace Game::UI::Buttons::Others
