#pragma once
// BoostUpgradeButton: what the rocket and golden-wings buy buttons share in their plain form: a
// click pays with a rewarded video (an interstitial when none is ready) and, when it was watched,
// grants one level of the boost on the current level and announces it. Coins never pay for it.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/Button.h"

namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::UI::Buttons::Others {

class BoostUpgradeButton : public Core::GameBehaviour,
                           public Core::IEventSubscriberDeclarator,
                           public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Button> button;
    /// Not owned; from the container.
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    BoostUpgradeButton() = default;
    BoostUpgradeButton(const BoostUpgradeButton& other)
        : Core::GameBehaviour(other),
          Core::IEventSubscriberDeclarator(other),
          Engine::IInjectable(other),
          button(other.button) {}

    /// The click: asks for a video; the level is granted when it was watched.
    void OnClicked();
    /// Grants one level on the current level (from locked -1 that unlocks at 0) and announces it.
    void GrantUpgrade();

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override { _click.Reset(); }
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(button); }

protected:
    virtual Managers::Upgrades::UpgradeType Type() const = 0;
    virtual void AnnounceUpgrade() = 0;

private:
    Engine::Subscription _click;
};

}  // namespace Game::UI::Buttons::Others
