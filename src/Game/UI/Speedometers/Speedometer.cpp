/*
 * Draws a needle and a number from the plane's speed, and handles the gauge's fades, its rocket
 * elements and the boost animation. Each plane update runs UpdateSpeed, which scales the speed,
 * adds two fake extras and writes the result. BoostRoutine touches only those extras, so its
 * effect shows at the next plane update. UpdateSpeed also stores the display maximum, which the
 * boost falls back on when it finds no plane.
 */
#include "Game/UI/Speedometers/Speedometer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneRocketsBehavior.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Signals/FlagPoleCreatedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::UI::Speedometers {

using Features::PlaneFlight::PlaneVehicle;
using Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneRocketsBehavior;
using Halvorn::SignalHub::SignalHub;
namespace Ext = Utils::Others::Extensions;

// At 2250 km/h on a scale of 300 this is 225 / 450 = 0.5, so 150 is shown. The clamp holds speeds
// above 4500 km/h at the maximum and negative ones at 0.
float Speedometer::DisplayedSpeed(float kmh, int maximum) {
    return std::clamp(kmh * 0.1f / 450.0f, 0.0f, 1.0f) * static_cast<float>(maximum);
}

// A fill of 0 gives 125 degrees, 0.5 gives 25 and 1 gives -75. Anything above 1 stays at -75, so
// the boost's push cannot carry the needle past the end of the scale.
float Speedometer::NeedleAngle(float q) {
    if (q < 0.0f) return EmptyAngle;
    return EmptyAngle - SweepAngle * std::min(q, 1.0f);
}

// The format is chosen from the value before rounding: 9.96 becomes "10.0", while 10.4 becomes
// "10".
std::string Speedometer::SpeedText(float n) {
    char text[32];
    std::snprintf(text, sizeof text, n < 10.0f ? "%.1f" : "%.0f", static_cast<double>(n));
    return text;
}

void Speedometer::Awake() {
    Setup();
}

// Writes the hidden state directly instead of calling Toggle, so that no fade-out is seen when the
// gauge is created.
void Speedometer::Setup() {
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        group->SetAlpha(0.0f);
    }
    ToggleRocketElements(false);
}

void Speedometer::ToggleRocketElements(bool on) {
    if (Engine::GameObject* meter = rocketMeter.get()) meter->SetActive(on);
    if (Engine::GameObject* button = speedometerUseRocketButton.get()) button->SetActive(on);
    Engine::Debug::Log("ToggleUseRocketButton");
}

void Speedometer::Toggle(bool on, float fadeSeconds) {
    if (on)
        Ext::FadeInAndEnableInteractable(canvasGroup.get(), fadeSeconds);
    else
        Ext::FadeOutAndDisableInteractable(canvasGroup.get(), fadeSeconds, true);
}

void Speedometer::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    // Exactly one of the two plane events drives the gauge. The setting is read only here, so a
    // later change to it counts from the next subscription.
    _perFrame = Core::Config::ABConfigsHandler::oGOptimizationConfig.enabled;
    (_perFrame ? PlaneVehicle::onUpdate : PlaneVehicle::onFixedUpdate).Subscribe(this, &Speedometer::UpdateSpeed);
    SignalHub::Get<Signals::FlagPoleCreatedSignal>().AddListener(this, &Speedometer::OnFlagPoleCreated);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().AddListener(this, &Speedometer::OnReachedFinishLine);
    PlaneRocketsBehavior::onSpawnedRockets.Subscribe(this, &Speedometer::OnSpawnedRockets);
    PlaneRocketsBehavior::onAboutToStartRocketsBoostTimer.Subscribe(this,
                                                                    &Speedometer::OnAboutToStartRocketsBoostTimer);
    Handlers::JoystickHandler::JoystickHandler::onPointerDown.Subscribe(this, &Speedometer::OnJoystickPointerDown);
}

void Speedometer::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    // Removed from both events, which covers whichever one was chosen at the subscription.
    PlaneVehicle::onUpdate.Unsubscribe(this, &Speedometer::UpdateSpeed);
    PlaneVehicle::onFixedUpdate.Unsubscribe(this, &Speedometer::UpdateSpeed);
    SignalHub::Get<Signals::FlagPoleCreatedSignal>().RemoveListener(this, &Speedometer::OnFlagPoleCreated);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().RemoveListener(this, &Speedometer::OnReachedFinishLine);
    PlaneRocketsBehavior::onSpawnedRockets.Unsubscribe(this, &Speedometer::OnSpawnedRockets);
    PlaneRocketsBehavior::onAboutToStartRocketsBoostTimer.Unsubscribe(this,
                                                                      &Speedometer::OnAboutToStartRocketsBoostTimer);
    Handlers::JoystickHandler::JoystickHandler::onPointerDown.Unsubscribe(this, &Speedometer::OnJoystickPointerDown);
}

void Speedometer::SetNeedleAnglePercentage(float p) {
    Engine::Transform* needle = needleTransform.get();
    if (needle == nullptr) return;
    // Only z is replaced; the needle keeps its x and y rotation.
    Engine::Vector3 euler = needle->eulerAngles();
    euler.z = NeedleAngle(p);
    needle->SetEulerAngles(euler);
}

void Speedometer::UpdateSpeed(PlaneVehicle* plane) {
    if (plane == nullptr) return;
    _maximum = plane->fakeMaxSpeedInKilometersPerHour;
    const float s = DisplayedSpeed(plane->GetSpeedInKilometersPerHour(), _maximum);
    // A maximum of 0 would mean a division by zero, so the needle rests at the empty end instead.
    float q = _maximum == 0 ? 0.0f : std::clamp(s / static_cast<float>(_maximum), 0.0f, 1.0f);
    // Added after the clamp, so the sum may pass 1: 0.9 with a push of 0.2 makes 1.1, which
    // NeedleAngle caps. The number below has no such cap: at full speed on a scale of 300, a full
    // boost shows 375.
    q += currentFakeExtraNeedleAnglePercentage;
    SetNeedleAnglePercentage(q);
    if (Engine::UI::Text* text = speedNumberText.get())
        text->SetText(SpeedText(s + currentFakeExtraSpeedInKilometerPerHour));
}

void Speedometer::OnFlagPoleCreated(Objects::Others::FlagPole* /*pole*/) {
    // The action runs a second later, when the gauge may already be destroyed; the Ref then yields
    // null and nothing is done.
    Engine::Ref<Speedometer> self(this);
    InvokeActionAfterSeconds(
        [self] {
            if (Speedometer* s = self.get()) s->Toggle(false, 0.5f);
        },
        1.0f, false);
}

void Speedometer::OnReachedFinishLine(int /*distance*/) {
    Toggle(false, 0.5f);
}

void Speedometer::OnSpawnedRockets() {
    ToggleRocketElements(true);
}

void Speedometer::OnAboutToStartRocketsBoostTimer(PlaneRocketsBehavior* behaviour, float seconds) {
    // The fallback is the scale of the last drawn plane. It is 0 before the first UpdateSpeed, and
    // the number then gets no push.
    float maximum = static_cast<float>(_maximum);
    if (behaviour != nullptr)
        if (auto* plane = behaviour->GetComponentInParent<PlaneVehicle>())
            maximum = static_cast<float>(plane->fakeMaxSpeedInKilometersPerHour);
    // An earlier routine that is still waiting would otherwise start its decay in the middle of
    // the new boost.
    StopRoutine(_boost);
    _boost = StartRoutine(BoostRoutine(seconds, maximum));
}

// With a maximum of 400 the needle's extra rises to 0.2, which is 40 degrees of the sweep, and the
// number's extra to 100, both over the given seconds. Both then fall back to 0 within 5 seconds.
Engine::Routine Speedometer::BoostRoutine(float seconds, float maximum) {
    using Engine::Tweening::Tweens;
    Engine::Ref<Speedometer> self(this);
    // The getters and setters go through a Ref, so a tween that runs on after the gauge is gone
    // reads 0 and writes nothing.
    auto angle = [self] { return self.get() != nullptr ? self.get()->currentFakeExtraNeedleAnglePercentage : 0.0f; };
    auto setAngle = [self](float v) {
        if (Speedometer* s = self.get()) s->currentFakeExtraNeedleAnglePercentage = v;
    };
    auto speed = [self] { return self.get() != nullptr ? self.get()->currentFakeExtraSpeedInKilometerPerHour : 0.0f; };
    auto setSpeed = [self](float v) {
        if (Speedometer* s = self.get()) s->currentFakeExtraSpeedInKilometerPerHour = v;
    };
    Tweens::To(angle, setAngle, 0.2f, seconds).SetEase(Engine::Tweening::Ease::Linear).SetLink(gameObject());
    Tweens::To(speed, setSpeed, maximum * 0.25f, seconds).SetEase(Engine::Tweening::Ease::Linear).SetLink(gameObject());
    // Waits as long as the rise takes, so that the fall begins where the rise ends.
    co_await Engine::WaitForSeconds{seconds};
    Tweens::To(angle, setAngle, 0.0f, 5.0f).SetEase(Engine::Tweening::Ease::Linear).SetLink(gameObject());
    Tweens::To(speed, setSpeed, 0.0f, 5.0f).SetEase(Engine::Tweening::Ease::Linear).SetLink(gameObject());
}

// Records the first joystick press under RocketTutorialKey. Later presses return early, which
// spares a save on each touch.
void Speedometer::OnJoystickPointerDown(const Features::PlaneFlight::Seams::PointerEvent& /*e*/) {
    if (Engine::PlayerPrefs::GetInt(RocketTutorialKey, 0) == 1) return;
    Engine::PlayerPrefs::SetInt(RocketTutorialKey, 1);
    Engine::PlayerPrefs::Save();
}

void Speedometer::OnCloned(const Engine::CloneMap& map) {
    map.Remap(needleTransform);
    map.Remap(canvasGroup);
    map.Remap(speedometerUseRocketButton);
    map.Remap(speedNumberText);
    map.Remap(rocketMeter);
    // The clone has made no subscriptions yet; a copied true would stop it from making its own.
    _subscribed = false;
}

// There is no flag here as in Speedometer, so the caller pairs this with UnsubscribeFromEvents.
void GoodSpeedometer::SubscribeToEvents() {
    Handlers::Others::PlaneDragHandler::onLaunchedPlane.Subscribe(this, &GoodSpeedometer::OnLaunchedPlane);
}

void GoodSpeedometer::UnsubscribeFromEvents() {
    Handlers::Others::PlaneDragHandler::onLaunchedPlane.Unsubscribe(this, &GoodSpeedometer::OnLaunchedPlane);
}

void GoodSpeedometer::OnLaunchedPlane() {
    if (Speedometer* s = speedometer.get()) s->Toggle(true, 0.5f);
}

}  // namespace Game::UI::Speedometers
