#pragma once
// The one active live event and its funnel steps.

namespace Game::Data::Others {
class LiveEventData;
}

namespace Game::Managers::LiveEvent {

class ILiveEventManager {
public:
    virtual ~ILiveEventManager() = default;

    virtual bool EventDataFound() const = 0;
    /// The chosen event, or null.
    virtual Data::Others::LiveEventData* LiveEventData() const = 0;
    /// Marks the saved event completed and saves (call it with the reward's save).
    virtual void CompleteEvent() = 0;
    virtual bool IsEventCompleted() const = 0;
    /// The event-start funnel step; nothing once the event is over.
    virtual void EventStarts() = 0;
    virtual void OnCollectedTriggerEvents() = 0;
    /// The event was found and its finish date has not passed: it may be started.
    virtual bool CanStartEvent() const = 0;
};

}  // namespace Game::Managers::LiveEvent
