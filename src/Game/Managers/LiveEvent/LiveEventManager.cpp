/*
 * Picks the live event named by the remote configuration and reports its progress as funnel steps.
 * ChooseEvent does the setup: it finds the event data, reads the finish date, registers the level,
 * starts the saved event if its key is new and copies the remote numbers into the event data. The
 * other methods build on the liveEventData, eventDataFound and _finishUtc it leaves behind. An
 * event past its finish date is still chosen; only CanStartEvent and EventStarts turn it down.
 */
#include "Game/Managers/LiveEvent/LiveEventManager.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/Others/LiveEventData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "Game/Utils/Time/ClockRules.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"

namespace Game::Managers::LiveEvent {

using Core::Config::ABConfigsHandler;
using Halvorn::Utility::LogWrapper::GameLog;

namespace {
constexpr const char* Funnel = "event_funnel";
}

std::optional<Engine::DateTime> LiveEventManager::ParseFinishDate(const std::string& text) {
    return Utils::Time::ClockRules::ParseStoredText(text, Utils::Time::ClockRules::ZonelessText::Utc);
}

void LiveEventManager::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<PersistentDataManager>();
}

void LiveEventManager::Start() {
    ChooseEvent();
}

void LiveEventManager::ChooseEvent() {
    if (_chosen) return;
    // Set before the checks, so an attempt that ends early is not repeated by a later call.
    _chosen = true;
    const auto& config = ABConfigsHandler::seasonalEventConfig;
    if (!config.enabled) return;
    Data::Others::LiveEventData* chosen = nullptr;
    // Empty references are skipped, and the first entry with the key wins.
    for (const auto& data : liveEventsDatas)
        if (auto* d = data.get(); d != nullptr && d->key == config.eventKey) {
            chosen = d;
            break;
        }
    if (chosen == nullptr) {
        GameLog::LogError("Key wasnt found on live event data List");
        return;
    }
    // The date is read before any member is set or the save touched, so an unreadable one leaves
    // no half-chosen event.
    auto finish = ParseFinishDate(config.finishDate);
    if (!finish) {
        GameLog::LogError("LiveEvent", "The finish date \"" + config.finishDate + "\" of live event \"" +
                                           config.eventKey + "\" cannot be read; the event stays off");
        return;
    }
    _finishUtc = *finish;
    liveEventData = chosen;
    eventDataFound = true;
    if (scenesManager != nullptr && chosen->eventLevelData)
        scenesManager->AddEventSceneData(chosen->eventLevelData);
    // The same key means the player is continuing this event, so the saved progress is kept; only
    // a different key starts afresh.
    if (persistentDataManager != nullptr && persistentDataManager->GetEventKey() != chosen->key) {
        persistentDataManager->StartNewEvent(chosen->key, chosen->coinType);
        persistentDataManager->Save();
    }
    chosen->collectablesToWin = config.collectablesToWin;
    chosen->coinsReward = config.coinsReward;
    // With gems switched off the reward is 0 whatever the record says, so a configured 50 becomes
    // 0.
    chosen->gemsReward = ABConfigsHandler::gemConfig.useGems ? config.gemsReward : 0;
    chosen->ticketsReward = config.ticketsReward;
    chosen->canClaimRewardsMultipleTimes = config.canClaimRewardsMultipleTimes;
    chosen->finishDate = config.finishDate;
    chosen->showAfterLevel = config.showAfterLevel;
    chosen->eventDurationInDays = config.eventDurationInDays;
    chosen->showAfterMeters = config.showAfterMeters;
    chosen->usePlaneTickets = config.usePlaneTickets;
    Engine::Debug::Log("[LiveEvent] live event \"" + chosen->key + "\" until " +
                       Utils::Time::ClockRules::ToStoredText(_finishUtc));
}

bool LiveEventManager::CanStartEvent() const {
    // The flag comes first because _finishUtc has no meaning until an event is chosen. The
    // comparison is strict: at the finish moment itself the event can no longer start.
    return eventDataFound && Engine::Clock::UtcNow() < _finishUtc;
}

void LiveEventManager::CompleteEvent() {
    if (persistentDataManager == nullptr || !liveEventData) return;
    persistentDataManager->CompleteEvent();
    persistentDataManager->Save();
    Utils::LiveOps::LiveOpsReports::ReportFunnelStep(Funnel, liveEventData->key + "_event_completed");
}

bool LiveEventManager::IsEventCompleted() const {
    return persistentDataManager != nullptr && persistentDataManager->IsEventCompleted();
}

void LiveEventManager::EventStarts() {
    // Passing this check also means that ChooseEvent has set liveEventData, which the report below
    // dereferences.
    if (!CanStartEvent()) {
        GameLog::Log("LiveEvent", "The live event is over; it cannot be started");
        return;
    }
    Utils::LiveOps::LiveOpsReports::ReportFunnelStep(Funnel, liveEventData->key + "_start");
}

void LiveEventManager::OnCollectedTriggerEvents() {
    if (!liveEventData || persistentDataManager == nullptr) return;
    int count = 0;
    // Only flags equal to 1 count as collected: 1, 0, 1 gives 2 and the step name ends in
    // "_collectable_picked_2".
    for (int32_t flag : persistentDataManager->CollectablesCollected()) count += flag == 1 ? 1 : 0;
    Utils::LiveOps::LiveOpsReports::ReportFunnelStep(
        Funnel, liveEventData->key + "_collectable_picked_" + std::to_string(count));
}

}  // namespace Game::Managers::LiveEvent
