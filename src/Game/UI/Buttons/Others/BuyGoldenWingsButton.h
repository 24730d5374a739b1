#pragma once
// BuyGoldenWingsButton: sells one golden-wings level on the current level for a rewarded video (never for
// coins); the static event onUpgradedGoldenWings tells the plane, which shows the new level at once.

#include "Game/UI/Buttons/Others/BoostUpgradeButton.h"
#include "engine/Core/Event.h"

namespace Game::UI::Buttons::Others {

class BuyGoldenWingsButton final : public Engine::Clonable<BuyGoldenWingsButton, BoostUpgradeButton> {
public:
    /// Raised after a level was granted.
    static inline Engine::Event<> onUpgradedGoldenWings;

protected:
    Managers::Upgrades::UpgradeType Type() const override {
        return Managers::Upgrades::UpgradeType::GoldenWings;
    }
    void AnnounceUpgrade() override { onUpgradedGoldenWings.Invoke(); }
};

}  // namespace Game::UI::Buttons::Others
