/*
 * Listens for game state changes and plane tier upgrades and turns them into survey invitations.
 * Initialize subscribes while an invitation is still possible; both signals lead to TrySurvey,
 * which checks the milestone and the waiting time, counts the showing and opens the popup. The
 * popup reports back to OnPopupClosed, which pays for an answer. The counts and the answered flag
 * live in the persistent data, so the decisions build on them rather than on this object, which
 * keeps just its listener ids and whether a popup is open.
 */
#include "Game/Features/Surveys/SurveyManager.h"

#include "Game/Features/Surveys/Config/SurveyConfig.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Signals/CollectRewardsSignal.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "UI/Popups/Survey/SurveyPopup.h"

namespace Game::Features::Surveys {

using Core::GameStates::GameState;
using Halvorn::SignalHub::SignalHub;

SurveyManager::SurveyManager(Engine::Resolver& resolver)
    : SurveyManager(resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>(),
                    resolver.Resolve<Managers::PersistentDataManager>(),
                    resolver.Resolve<Managers::Upgrades::IUpgradesManager>(), DefaultPopup()) {}

SurveyManager::SurveyManager(Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs,
                             Managers::PersistentDataManager* persistentData,
                             Managers::Upgrades::IUpgradesManager* upgrades, PopupOpener openPopup)
    : remoteConfigsManager(remoteConfigs),
      persistentDataManager(persistentData),
      upgradesManager(upgrades),
      _openPopup(std::move(openPopup)) {}

SurveyManager::~SurveyManager() {
    // The listeners capture this, so they must be gone before the object is. After Dispose this
    // does nothing, as the ids are already cleared.
    RemoveListeners();
}

SurveyManager::PopupOpener SurveyManager::DefaultPopup() {
    return [](const std::string& url, const std::vector<Data::RewardData>& rewards,
              std::function<void(bool)> onClosed) {
        ::UI::Popups::Survey::SurveyPopup::Open(
            ::UI::Popups::Survey::SurveyPopupProperties(url, rewards, std::move(onClosed)));
    };
}

// The pointer is borrowed from the configs manager; the methods here fetch it again instead of
// storing it.
const Config::SurveyConfig* SurveyManager::ConfigRecord() const {
    return remoteConfigsManager != nullptr ? remoteConfigsManager->SurveyConfig().get() : nullptr;
}

bool SurveyManager::IsEligibleForSurvey() const {
    const auto* config = ConfigRecord();
    if (config == nullptr || persistentDataManager == nullptr) return false;
    // With a limit of 3, the survey stays eligible after 0, 1 or 2 showings and stops at 3.
    return !persistentDataManager->IsSurveyAnswered() &&
           persistentDataManager->TimesSurveyShown() < config->maxTimesToShowIfIgnored;
}

bool SurveyManager::CanTriggerSurveyPopup() const {
    const auto* config = ConfigRecord();
    if (config == nullptr || persistentDataManager == nullptr) return false;
    // The first invitation needs no wait. After that, a setting of 5 blocks at 4 completed flights
    // and allows at 5.
    return persistentDataManager->TimesSurveyShown() == 0 ||
           persistentDataManager->FlightsCompletedSinceSurveyShown() >=
               config->flightsCountToShowAgainIfIgnored;
}

bool SurveyManager::IsMilestoneMet() const {
    const auto* config = ConfigRecord();
    if (config == nullptr || persistentDataManager == nullptr) return false;
    switch (config->ConditionType) {
        case Config::SurveyConditionType::AfterXAmountOfFlights:
            return persistentDataManager->GetCurrentLevelAttemptCount() >= config->ConditionValue;
        case Config::SurveyConditionType::AtXLevel:
            // The counter is raised by one before comparing, so a ConditionValue of 5 is met from
            // counter 4 on.
            return persistentDataManager->CurrentLevelCounter() + 1 >= config->ConditionValue;
        case Config::SurveyConditionType::PlaneUpgradedXTimes:
            // Without an upgrades manager this milestone counts as not met.
            return upgradesManager != nullptr &&
                   upgradesManager->GetCurrentLevelUpgradeTier(Managers::Upgrades::UpgradeType::Engine) >=
                       config->ConditionValue;
        case Config::SurveyConditionType::None:
            break;
    }
    return false;
}

void SurveyManager::Initialize() {
    if (!IsEligibleForSurvey()) return;
    _stateListener = SignalHub::Get<Signals::GameStateChangedSignal>().AddListener(
        nullptr, [this](GameState previous, GameState next) { OnGameStateChanged(previous, next); });
    // The record can be used without a null check because IsEligibleForSurvey has just returned
    // true, which requires one. The tier signal is needed for this condition alone; the others are
    // checked on state changes.
    if (ConfigRecord()->ConditionType == Config::SurveyConditionType::PlaneUpgradedXTimes)
        _tierListener = SignalHub::Get<Signals::PlaneTierUpgradedSignal>().AddListener(
            nullptr, [this](bool started) { OnPlaneTierUpgraded(started); });
}

void SurveyManager::Dispose() {
    RemoveListeners();
}

// Clearing the ids makes repeated calls harmless and turns IsListening false.
void SurveyManager::RemoveListeners() {
    if (_stateListener) SignalHub::Get<Signals::GameStateChangedSignal>().RemoveListener(*_stateListener);
    if (_tierListener) SignalHub::Get<Signals::PlaneTierUpgradedSignal>().RemoveListener(*_tierListener);
    _stateListener.reset();
    _tierListener.reset();
}

void SurveyManager::OnGameStateChanged(GameState previous, GameState next) {
    if (!IsEligibleForSurvey()) {
        RemoveListeners();
        return;
    }
    // The invitation is tried when loading gives way to idle, not during a flight.
    if (previous == GameState::Loading && next == GameState::Idle) TrySurvey();
    // Flights count towards the wait once a first invitation has been shown, whether they fail or
    // complete.
    if (previous == GameState::InFlight && (next == GameState::Failed || next == GameState::Completed) &&
        persistentDataManager->TimesSurveyShown() > 0)
        persistentDataManager->SetFlightsCompletedSinceSurveyShown(
            persistentDataManager->FlightsCompletedSinceSurveyShown() + 1);
}

void SurveyManager::OnPlaneTierUpgraded(bool started) {
    // Waits for the signal that carries false; the one with true is ignored.
    if (!started) TrySurvey();
}

void SurveyManager::TrySurvey() {
    if (IsEligibleForSurvey() && !_popupOpen && IsMilestoneMet() && CanTriggerSurveyPopup()) {
        const auto* config = ConfigRecord();
        // Set before the popup opens, so a callback that runs at once finds the flag up and can
        // lower it again.
        _popupOpen = true;
        // Restarts the wait from this showing. The showing is counted now, not on closing, so a
        // popup left unanswered uses up one of the allowed times.
        persistentDataManager->SetFlightsCompletedSinceSurveyShown(0);
        persistentDataManager->SetTimesSurveyShown(persistentDataManager->TimesSurveyShown() + 1);
        if (_openPopup)
            _openPopup(config->Url, config->Rewards, [this](bool answered) { OnPopupClosed(answered); });
    }
    // Drops the listeners when no further invitation can come. While a popup is open this is left
    // to OnPopupClosed: with a limit of 1, the count is already 1 here but the answer is still
    // pending.
    if (!IsEligibleForSurvey() && !_popupOpen) RemoveListeners();
}

void SurveyManager::OnPopupClosed(bool answered) {
    _popupOpen = false;
    if (!answered || persistentDataManager == nullptr) {
        // An ignored invitation keeps the listeners as long as another showing is allowed.
        if (!IsEligibleForSurvey()) RemoveListeners();
        return;
    }
    // A second answered report ends here, before the rewards are dispatched again.
    if (persistentDataManager->IsSurveyAnswered()) return;  // paid already
    RemoveListeners();
    // The flag goes into the record first, so the save that credits the rewards carries it too.
    persistentDataManager->persistentData().isSurveyAnswered = true;
    const auto* config = ConfigRecord();
    if (config != nullptr) SignalHub::Get<Signals::CollectRewardsSignal>().Dispatch(config->Rewards);
    // Stores the flag even when the reward list is empty and nothing was credited.
    persistentDataManager->Save();
}

}  // namespace Game::Features::Surveys
