/*
 * Turns the angle of a swinging arrow into a launch boost between 1 and 2. Update rereads the
 * arrow every frame until the launch event sets stopped, after which the boost stays fixed.
 * Enabling and disabling add and remove the listeners for the launch and for game-state changes; a
 * launch and a return to Idle both hide the bar.
 */
#include "Game/qmr/PowerBar.h"

#include <algorithm>
#include <cmath>

#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"

namespace Game::qmr {

using Game::UI::Handlers::Others::PlaneDragHandler;
using Halvorn::SignalHub::SignalHub;

float PowerBar::GetArrowCenteredValue(float localZAngleDegrees) {
    // A NaN or infinite angle scores 0, which gives the lowest boost, 1.
    if (!std::isfinite(localZAngleDegrees)) return 0.0f;
    // Angles from 0 to 360 are folded to a signed one: 315 becomes -45 and scores 1 - 45 / 90 =
    // 0.5, the same as 45.
    float a = std::fmod(localZAngleDegrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    a = std::clamp(a, -90.0f, 90.0f);
    return 1.0f - std::abs(a) / 90.0f;
}

void PowerBar::Update() {
    if (stopped) return;
    if (const Engine::Transform* arrow = arrowUI.get())
        boost_amount = 1.0f + GetArrowCenteredValue(arrow->localEulerAngles().z);
}

void PowerBar::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void PowerBar::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void PowerBar::SubscribeToEvents() {
    // The flag makes repeated calls harmless, since these methods are public and also run from
    // OnEnable and OnDisable.
    if (_subscribed) return;
    _subscribed = true;
    PlaneDragHandler::onAboutToLaunchPlane.Subscribe(this, &PowerBar::OnAboutToLaunchedPlane);
    SignalHub::Get<Signals::GameStateChangedSignal>().AddListener(this, &PowerBar::OnBackToUIUpgrades);
}

void PowerBar::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    PlaneDragHandler::onAboutToLaunchPlane.Unsubscribe(this, &PowerBar::OnAboutToLaunchedPlane);
    SignalHub::Get<Signals::GameStateChangedSignal>().RemoveListener(this, &PowerBar::OnBackToUIUpgrades);
}

void PowerBar::OnAboutToLaunchedPlane() {
    if (Seams::AnimationPlayer* arrow = arrowAnimation.get()) arrow->Stop();
    PlayCanvasOff();
    // No method of this class clears stopped, so the boost stays frozen unless the field is reset
    // from outside.
    stopped = true;
}

void PowerBar::OnBackToUIUpgrades(Core::GameStates::GameState, Core::GameStates::GameState next) {
    if (next == Core::GameStates::GameState::Idle) PlayCanvasOff();
}

void PowerBar::PlayCanvasOff() {
    if (Seams::AnimationPlayer* canvas = canvasAnimation.get()) canvas->Play("UIOff");
}

void PowerBar::DestroyObject() {
    Engine::Object::Destroy(gameObject());
}

void PowerBar::OnCloned(const Engine::CloneMap& map) {
    map.Remap(arrowAnimation);
    map.Remap(canvasAnimation);
    map.Remap(arrowUI);
}

}  // namespace Game::qmr
