/*
 * Connects the inherited button look to two static events: a press of the referenced button
 * switches the look to pressed, and the wings' announcement of their start passes its seconds to
 * DrainAndRemove. _subscribed keeps subscribing and unsubscribing paired.
 */
#include "Game/UI/Buttons/Others/SpeedometerUseGoldenWingsButtonBehavior.h"

#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneGoldenWingsBehavior.h"
#include "Game/UI/Buttons/Others/UseGoldenWingsButton.h"

namespace Game::UI::Buttons::Others {

using Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneGoldenWingsBehavior;

void SpeedometerUseGoldenWingsButtonBehavior::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    UseGoldenWingsButton::onPressed.Subscribe(this, [this](UseGoldenWingsButton* b) {
        // onPressed is shared by all golden-wings buttons, so presses of other instances are
        // filtered out by pointer.
        if (b != nullptr && b == useGoldenWingsButton.get()) TogglePressed(true);
    });
    PlaneGoldenWingsBehavior::OnAboutToStart.Subscribe(this,
                                                       [this](float seconds) { DrainAndRemove(seconds); });
}

void SpeedometerUseGoldenWingsButtonBehavior::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    UseGoldenWingsButton::onPressed.Unsubscribe(this);
    PlaneGoldenWingsBehavior::OnAboutToStart.Unsubscribe(this);
}

void SpeedometerUseGoldenWingsButtonBehavior::OnCloned(const Engine::CloneMap& map) {
    SpeedometerBoostButtonLook::OnCloned(map);
    map.Remap(useGoldenWingsButton);
    // A flag left true here would make the copy's SubscribeToEvents return before it added any
    // listener.
    _subscribed = false;
}

}  // namespace Game::UI::Buttons::Others
