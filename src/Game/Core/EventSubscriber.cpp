/*
 * Listens to the static enable and disable events and forwards each one to the behaviour
 * concerned, if it declares event subscriptions.
 */
#include "Game/Core/EventSubscriber.h"

#include "Game/Core/IEventSubscriberDeclarator.h"

namespace Game::Core {

void EventSubscriber::Init() {
    onEnabled.Subscribe(this, &EventSubscriber::OnGameBehaviourEnabled);
    onDisabled.Subscribe(this, &EventSubscriber::OnGameBehaviourDisabled);
    _subscribedToEnableAndDisableActions = true;
}

void EventSubscriber::TryToUnsubscribeFromEnableAndDisableActions() {
    // The flag makes a repeated call harmless, as when OnDestroy follows an explicit unsubscribe.
    if (!_subscribedToEnableAndDisableActions) return;
    onEnabled.Unsubscribe(this, &EventSubscriber::OnGameBehaviourEnabled);
    onDisabled.Unsubscribe(this, &EventSubscriber::OnGameBehaviourDisabled);
    _subscribedToEnableAndDisableActions = false;
}

void EventSubscriber::OnGameBehaviourEnabled(GameBehaviour* behaviour) {
    // The cast gives null for a behaviour without the interface, and for a null behaviour, so both
    // are passed over.
    if (auto* declarator = dynamic_cast<IEventSubscriberDeclarator*>(behaviour))
        declarator->SubscribeToEvents();
}

void EventSubscriber::OnGameBehaviourDisabled(GameBehaviour* behaviour) {
    if (auto* declarator = dynamic_cast<IEventSubscriberDeclarator*>(behaviour))
        declarator->UnsubscribeFromEvents();
}

}  // namespace Game::Core
