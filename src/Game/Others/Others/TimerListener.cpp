/*
 * Derives a countdown's state from a start time stored in the save data, so nothing is counted up
 * from frame to frame. StartTimer makes sure the record exists and then starts it; Update polls
 * until the elapsed time reaches the length and hands the finish to the data manager. Without a
 * manager, starting does nothing and the queries report no elapsed time.
 */
#include "Game/Others/Others/TimerListener.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Utils/Time/ClockRules.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"

namespace Game::Others::Others {

void TimerListener::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

bool TimerListener::LengthUsable() const {
    if (timerSeconds > 0) return true;
    // Update asks this each frame while the timer runs, so the flag limits the error to one per
    // listener.
    if (!_loggedBadLength) {
        _loggedBadLength = true;
        Engine::Debug::LogError("[TimerListener] " + timerPersistentDataId + ": a timer length of " +
                                std::to_string(timerSeconds) + " s; it counts as done at once");
    }
    return false;
}

void TimerListener::StartTimer() {
    if (persistentDataManager == nullptr) return;
    persistentDataManager->GetOrAddTimerPersistentData(timerPersistentDataId);
    persistentDataManager->StartTimer(timerPersistentDataId);
}

bool TimerListener::IsRunning() const {
    if (persistentDataManager == nullptr) return false;
    const auto* record = persistentDataManager->GetTimerPersistentData(timerPersistentDataId);
    return record != nullptr && !record->triggeredFinishedTimerAction;
}

double TimerListener::GetSecondsSinceStartedTimer() const {
    if (persistentDataManager == nullptr) return 0.0;
    const auto* record = persistentDataManager->GetTimerPersistentData(timerPersistentDataId);
    // Zero ticks stand for a start time that was not set; measuring from it would give a huge
    // elapsed time.
    if (record == nullptr || record->startedTimerDateTime.Ticks() == 0) return 0.0;
    return Utils::Time::ClockRules::ElapsedSeconds(record->startedTimerDateTime,
                                                   persistentDataManager->UtcNow());
}

bool TimerListener::TimerFinished() const {
    if (!LengthUsable()) return true;
    return GetSecondsSinceStartedTimer() >= timerSeconds;
}

int TimerListener::GetTimeLapsesPassedSinceTimerStartedAmount() const {
    if (!LengthUsable()) return 0;
    // The fraction is dropped: 150 seconds with a length of 60 gives 2. The check above also rules
    // out dividing by zero.
    return static_cast<int>(GetSecondsSinceStartedTimer() / timerSeconds);
}

void TimerListener::Update() {
    // IsRunning is false without a manager, so the call below needs no null check.
    if (!IsRunning() || !TimerFinished()) return;
    persistentDataManager->FinishTimer(timerPersistentDataId);
}

}  // namespace Game::Others::Others
