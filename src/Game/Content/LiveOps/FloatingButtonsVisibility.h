#pragma once
// FloatingButtonsVisibility: the live-ops floating buttons (income offer, piggy bank) belong to
// the upgrade screen. They fade in while the plane rests on the slingshot and fade out as soon as
// the player grabs it, staying away through the flight, the crash and the finish, so nothing
// covers the flag pole's sign or the after-crash panel.
//
// The group sits over the buttons' own groups: their reveal fades keep working underneath.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class CanvasGroup;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Content::LiveOps {

class FloatingButtonsVisibility final
    : public Engine::Clonable<FloatingButtonsVisibility, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    /// Seconds of a full fade either way.
    static constexpr float FadeSeconds = 0.2f;

    Engine::Ref<Engine::UI::CanvasGroup> group;

    /// Whether the buttons belong on screen for a plane in this physics mode (the int value of
    /// PlaneVehicle::PhysicsMode): only resting on the slingshot.
    static bool ShownFor(int physicsMode);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

    bool shown() const { return _shown; }

private:
    void OnChangedPhysicsMode(Features::PlaneFlight::PlaneVehicle* plane);
    void Show(bool on);

    bool _subscribed = false;
    bool _shown = true;
};

}  // namespace Game::Content::LiveOps
