#pragma once
// EventSubscriber: the boot-scene component that calls SubscribeToEvents and UnsubscribeFromEvents
// of every game component implementing IEventSubscriberDeclarator as it is enabled and disabled.
// It hooks GameBehaviour's static events in Init, after the scene injector did, so every
// component is injected before it subscribes.

#include "Game/Core/GameBehaviour.h"

namespace Game::Core {

class EventSubscriber : public GameBehaviour {
public:
    /// Adds the handlers; called once by the bootstrapper (a second call subscribes twice).
    void Init();
    void TryToUnsubscribeFromEnableAndDisableActions();
    bool subscribedToEnableAndDisableActions() const { return _subscribedToEnableAndDisableActions; }

protected:
    void OnDestroy() override { TryToUnsubscribeFromEnableAndDisableActions(); }

private:
    void OnGameBehaviourEnabled(GameBehaviour* behaviour);
    void OnGameBehaviourDisabled(GameBehaviour* behaviour);

    bool _subscribedToEnableAndDisableActions = false;
};

}  // namespace Game::Core
