/*
 * Listens to the plane's physics mode changes and fades one canvas group to match. Subscribing and
 * unsubscribing are guarded by a flag, so repeated calls are harmless and the handler is
 * registered at most once.
 */
#include "Game/Content/LiveOps/FloatingButtonsVisibility.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Content::LiveOps {

using Features::PlaneFlight::PlaneVehicle;

bool FloatingButtonsVisibility::ShownFor(int physicsMode) {
    return physicsMode == static_cast<int>(PlaneVehicle::PhysicsMode::Attached);
}

void FloatingButtonsVisibility::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    PlaneVehicle::onChangedPhysicsMode.Subscribe(this, &FloatingButtonsVisibility::OnChangedPhysicsMode);
}

void FloatingButtonsVisibility::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    PlaneVehicle::onChangedPhysicsMode.Unsubscribe(this);
}

void FloatingButtonsVisibility::OnCloned(const Engine::CloneMap& map) {
    map.Remap(group);
}

void FloatingButtonsVisibility::OnChangedPhysicsMode(PlaneVehicle* plane) {
    if (plane != nullptr) Show(ShownFor(static_cast<int>(plane->physicsMode)));
}

void FloatingButtonsVisibility::Show(bool on) {
    // Repeated modes with the same answer stop here and do not restart the fade. The state starts
    // as shown, so a first change to Attached does nothing.
    if (on == _shown) return;
    _shown = on;
    Engine::UI::CanvasGroup* g = group.get();
    if (g == nullptr) return;
    // Taps stop at once; the look follows in a short fade.
    g->SetInteractable(on);
    g->SetBlocksRaycasts(on);
    // A fade still running the other way would fight the new one over the alpha, so it is ended
    // first.
    Engine::Tweening::Tweens::Kill(g);
    Engine::Tweening::Tweens::Fade(g, on ? 1.0f : 0.0f, FadeSeconds).SetLink(this);
}

}  // namespace Game::Content::LiveOps
