#pragma once
// SurveyManager: invites the player, once a milestone is reached, to answer an outside survey (a
// link opened in the browser) and rewards an answer through CollectRewardsSignal. An ignored
// invitation comes back after some flights, a limited number of times. The answer pays once: the
// answered flag is set before the rewards go out and lands in the save that credits them.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Game/Core/GameStates/GameState.h"
#include "Game/Data/RewardData.h"
#include "Halvorn/SignalHub/ASignal.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Di/Resolver.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::Features::Surveys::Config {
class SurveyConfig;
}

namespace Game::Features::Surveys {

class SurveyManager : public Engine::IInitializable, public Engine::IDisposable {
public:
    /// Opens the popup with (link, rewards, closed(answered)).
    using PopupOpener = std::function<void(const std::string&, const std::vector<Data::RewardData>&,
                                           std::function<void(bool answered)>)>;

    explicit SurveyManager(Engine::Resolver& resolver);
    SurveyManager(Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs,
                  Managers::PersistentDataManager* persistentData,
                  Managers::Upgrades::IUpgradesManager* upgrades, PopupOpener openPopup);
    ~SurveyManager() override;

    void Initialize() override;
    void Dispose() override;

    const Config::SurveyConfig* ConfigRecord() const;
    bool IsEligibleForSurvey() const;
    bool CanTriggerSurveyPopup() const;
    bool IsMilestoneMet() const;
    bool IsListening() const { return _stateListener.has_value(); }

    void OnGameStateChanged(Core::GameStates::GameState previous, Core::GameStates::GameState next);
    void OnPlaneTierUpgraded(bool started);
    void OnPopupClosed(bool answered);

    /// The default popup: the plain survey canvas of content/.
    static PopupOpener DefaultPopup();

private:
    void TrySurvey();
    void RemoveListeners();

    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    PopupOpener _openPopup;
    std::optional<Halvorn::SignalHub::ListenerId> _stateListener;
    std::optional<Halvorn::SignalHub::ListenerId> _tierListener;
    bool _popupOpen = false;
};

}  // namespace Game::Features::Surveys
