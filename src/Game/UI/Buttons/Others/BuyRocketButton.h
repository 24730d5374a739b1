#pragma once
// BuyRocketButton: sells one rocket level on the current level for a rewarded video or gems
// (never for coins); the static event onUpgradedRocket tells the plane, which shows the new level at once.

#include "Game/UI/Buttons/Others/BoostUpgradeButton.h"
#include "engine/Core/Event.h"

namespace Game::UI::Buttons::Others {

class BuyRocketButton final : public Engine::Clonable<BuyRocketButton, BoostUpgradeButton> {
public:
    /// Raised after a level was granted.
    static inline Engine::Event<> onUpgradedRocket;

protected:
    Managers::Upgrades::UpgradeType Type() const override { return Managers::Upgrades::UpgradeType::Rocket; }
    void AnnounceUpgrade() override { onUpgradedRocket.Invoke(); }
    /// Two gems above the rocket level; the gem button's own rise keeps it there.
    int StartingGemPrice(int level) const override { return level + 2; }
};

}  // namespace Game::UI::Buttons::Others
