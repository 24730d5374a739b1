#pragma once
// SpeedometerUseGoldenWingsButtonBehavior: the look of the golden-wings button on the speedometer,
// the same as the rocket one there: pressed it dims, its ring drains over the wings' boost, and
// then it is gone for the rest of the flight.

#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/UI/Utils/SpeedometerBoostButtonLook.h"
#include "engine/Core/Ref.h"

namespace Game::UI::Buttons::Others {

class UseGoldenWingsButton;

class SpeedometerUseGoldenWingsButtonBehavior
    : public Engine::Clonable<SpeedometerUseGoldenWingsButtonBehavior, Utils::SpeedometerBoostButtonLook>,
      public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<UseGoldenWingsButton> useGoldenWingsButton;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool _subscribed = false;
};

}  // namespace Game::UI::Buttons::Others
