#pragma once
// PartnerPromotionExtraReward: the game's side of the publisher's partner promotion. It shows
// the reward's size and, once the SDK reports the promotion completed, hands out a chest of coins
// and tickets through the chest panel and marks the promotion claimed in the save game. It pays
// once: a claimed promotion pays nothing again, and a reward reported while no chest panel is
// there waits until one is.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::Others::Others {

/// The reward's size, the SDK's remote item "PartnerPromotionChestRewardConfig" or these defaults.
struct PartnerPromotionChestRewardConfig {
    int coinsReward = 1000;
    int ticketsReward = 20;
};

class PartnerPromotionExtraReward : public Engine::Clonable<PartnerPromotionExtraReward, Core::GameBehaviour>,
                                    public Engine::IInjectable {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Engine::UI::Text> coinsCounter;
    Engine::Ref<Engine::UI::Text> ticketsCounter;
    /// Shown while the promotion is unclaimed (the button that opens it) and once it is claimed.
    Engine::Ref<Engine::GameObject> offerObject;
    Engine::Ref<Engine::GameObject> claimedObject;
    PartnerPromotionChestRewardConfig config;

    void Inject(Engine::Resolver& resolver) override;
    void OnSdkInitialized();
    void OnPromotionRewarded();
    bool rewardWaiting() const { return _waiting; }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool TryPay();
    void ShowClaimState();

    bool _waiting = false;
};

}  // namespace Game::Others::Others
