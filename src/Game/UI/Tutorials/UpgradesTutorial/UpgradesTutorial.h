#pragma once
// UpgradesTutorial: on the first level, while the player stands on the upgrade screen, points
// after a short delay at the cheapest upgrade card the coins can buy (one of the cheapest, picked
// evenly). Any touch restarts the delay; a screen opening or closing reconsiders it; leaving Idle
// drops it until Idle returns. At most ReplayTutorialCountPerFlight + 1 pointers per level set-up,
// and none once slingshot + engine + income levels reach UpgradesCountToStopShowing.
//
// A plain component of the level scene; it listens from its injection (before any Start), since
// the set-up signal it waits for is sent from the gameplay handler's Start.

#include <optional>
#include <utility>
#include <vector>

#include "Game/Core/GameStates/GameState.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "Game/UI/Tutorials/SignalListeners.h"
#include "Game/UI/Tutorials/UpgradesTutorial/Config/TutorialPointerAnimationType.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/CancellationToken.h"
#include "engine/Core/RandomStream.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Task.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::UI::Panel::Upgrades {
class UpgradesPanel;
}
namespace Game::UI::Tutorials::UpgradesTutorial::Config {
struct UpgradesTutorialConfig;
}

namespace Game::UI::Tutorials::UpgradesTutorial {

class UpgradesTutorial : public Engine::Behaviour, public Engine::IInjectable {
public:
    using UpgradeType = Managers::Upgrades::UpgradeType;
    using Affordable = std::vector<std::pair<UpgradeType, Engine::BigInteger>>;

    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Engine::Ref<Panel::Upgrades::UpgradesPanel> upgradesPanel;

    void Inject(Engine::Resolver& resolver) override;
    /// Listens to the level set-ups when the configuration is Enabled (idempotent).
    void StartListening();

    bool ShouldTryToShowTutorial() const;
    void TryShowTutorial();
    void CancelTutorial();
    float GetPointerAngle() const;
    Config::TutorialPointerAnimationType GetPointerAnimationType() const;

    /// One of the lowest-priced upgrades among slingshot, engine and income, picked evenly with
    /// random; none for an empty list.
    static std::optional<UpgradeType> PickCheapest(const Affordable& affordable,
                                                   Engine::RandomStream& random);

    int shownCount() const { return _shownCount; }
    bool isListening() const { return _listeningToSetup; }
    bool isWaitingToShowTutorial() const { return _isWaitingToShowTutorial; }
    /// The upgrade the pending or last pointer was for.
    std::optional<UpgradeType> chosenUpgrade() const { return _chosen; }
    /// The picks are seeded, so a scripted run points the same way each time.
    void SetRandomSeed(int seed) { _random.InitState(seed); }

    void OnGameplaySetup();
    void OnGameStateChanged(Core::GameStates::GameState previous, Core::GameStates::GameState next);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    const Config::UpgradesTutorialConfig* ConfigRecord() const;
    bool CanPointNow() const;
    void OnScreenChanged();
    void OnUpgradeLevelChanged(UpgradeType type);
    void AddScreenListeners();
    void RemoveScreenListeners();
    void StopForGood();
    void CancelPending();
    Engine::Task<> ShowAfterDelay(UpgradeType type, float seconds, Engine::CancellationToken token);

    bool _listeningToSetup = false;
    bool _stoppedForGood = false;
    bool _listeningToStates = false;
    int _shownCount = 0;
    bool _isWaitingToShowTutorial = false;
    std::optional<UpgradeType> _chosen;
    std::optional<Engine::CancellationTokenSource> _tutorialPointerCts;
    Engine::RandomStream _random{20240101};
    SignalListeners _setupListener;
    SignalListeners _stateListener;
    std::vector<Engine::Subscription> _screenListeners;
};

}  // namespace Game::UI::Tutorials::UpgradesTutorial
