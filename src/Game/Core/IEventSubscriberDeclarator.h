#pragma once
// A component that implements this has its event subscriptions made and dropped with its enabled
// state by the EventSubscriber, always after it was injected.

namespace Game::Core {

class IEventSubscriberDeclarator {
public:
    virtual ~IEventSubscriberDeclarator() = default;
    virtual void SubscribeToEvents() = 0;
    virtual void UnsubscribeFromEvents() = 0;
};

}  // namespace Game::Core
