#pragma once
// FreeChestRV: the shop's daily free chests: maxAds chests per local day, each paid by a
// rewarded video and growing with the chests already taken that day. The day begins when the
// first scene of a fresh save starts (no chest is spent for it) and turns at the next local
// midnight, whether or not the chests were all taken. A chest's coins are a multiple of one
// flight's reward of the level (the economy's LevelRewardFormula), never of the whole wallet.

#include <functional>
#include <memory>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::qmr {
class ChestTierDataConfig;
}

namespace Game::Others::Others {

class FreeChestRV : public Engine::Clonable<FreeChestRV, Core::GameBehaviour>, public Engine::IInjectable {
public:
    struct Chest {
        Engine::BigInteger coins;
        int gems = 0;
        int tickets = 0;
    };

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    std::vector<std::shared_ptr<qmr::ChestTierDataConfig>> chestTiers;
    Engine::Ref<Engine::UI::Button> rvButton;
    Engine::Ref<Engine::UI::Text> adCounter;
    Engine::Ref<Engine::UI::Text> timerCounter;
    Engine::Ref<Engine::GameObject> counterContainer;
    Engine::Ref<Engine::GameObject> notification;
    Engine::Ref<Engine::GameObject> freeButton;
    /// Chests left today.
    int adsToWatch = 0;
    /// One flight's reward the coins are drawn against; LevelRewardFormula when not set.
    std::function<Engine::BigInteger()> flightReward;

    void Inject(Engine::Resolver& resolver) override;
    void Refresh();
    /// The tier of the next chest.
    std::shared_ptr<qmr::ChestTierDataConfig> GetChest() const;
    /// The video was watched: draws the chest, counts it, and hands it to the chest panel.
    Chest OnChestVideoWatched();
    /// Starts a new day when the day of the last one has ended; true when it did.
    bool TurnDayIfOver();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::BigInteger FlightReward() const;
    void Redraw();

    double _nextCountdown = 0.0;
};

}  // namespace Game::Others::Others
