/*
 * Runs two independent animations on the text: a wave that scales the transform, and a fade of the
 * canvas group that signals switch on and off. Enabling subscribes to the signals and disabling
 * undoes that, while Start records the resting scale that the wave begins from and returns to.
 * Because that scale is unknown before Start, the first wave begins there and later ones begin in
 * OnEnable.
 */
#include "Game/UI/Others/TapToFlyText.h"

#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/IncomeTierUpgradedSignal.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Game/Signals/SlingshotTierUpgradedSignal.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::UI::Others {

using Halvorn::SignalHub::SignalHub;
namespace Ext = Utils::Others::Extensions;

void TapToFlyText::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
    // The handler switches the button off and on between flights; each return breathes anew.
    if (_started) DoWaveSequence();
}

void TapToFlyText::OnDisable() {
    UnsubscribeFromEvents();
    // The wave has to die before the scale is restored, or its next step could overwrite the
    // resting size.
    _wave.Kill();
    transform()->SetLocalScale(Engine::Vector3(_startScale, _startScale, _startScale));
    GameBehaviour::OnDisable();
}

void TapToFlyText::Start() {
    GameBehaviour::Start();
    // One axis stands for all three, so the text is expected to be scaled uniformly. This must be
    // read before the first wave changes the scale.
    _startScale = transform()->localScale().x;
    _started = true;
    DoWaveSequence();
}

void TapToFlyText::SubscribeToEvents() {
    // The flag makes a repeated call harmless; without it a listener could be added twice.
    if (_subscribed) return;
    _subscribed = true;
    SignalHub::Get<Signals::GameStateChangedSignal>().AddListener(this, &TapToFlyText::OnGameStateChanged);
    SignalHub::Get<Signals::SlingshotTierUpgradedSignal>().AddListener(this, &TapToFlyText::OnTierSequence);
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().AddListener(this, &TapToFlyText::OnTierSequence);
    SignalHub::Get<Signals::IncomeTierUpgradedSignal>().AddListener(this, &TapToFlyText::OnTierSequence);
}

void TapToFlyText::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    SignalHub::Get<Signals::GameStateChangedSignal>().RemoveListener(this, &TapToFlyText::OnGameStateChanged);
    SignalHub::Get<Signals::SlingshotTierUpgradedSignal>().RemoveListener(this,
                                                                          &TapToFlyText::OnTierSequence);
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().RemoveListener(this, &TapToFlyText::OnTierSequence);
    SignalHub::Get<Signals::IncomeTierUpgradedSignal>().RemoveListener(this, &TapToFlyText::OnTierSequence);
}

void TapToFlyText::Toggle(bool on) {
    // A fade still running would compete with the new one for the same canvas group.
    _toggleTween.Kill();
    _toggleTween = Ext::DoToggleFadeAndInteractableTween(canvasGroup.get(), on, FadeSeconds, true);
}

void TapToFlyText::DoWaveSequence() {
    _wave.Kill();
    // Starting from the resting scale keeps a wave cut off in mid-breath from becoming the base of
    // the next one.
    transform()->SetLocalScale(Engine::Vector3(_startScale, _startScale, _startScale));
    _wave = Ext::DoWaveSequence(transform(), WaveScale, WaveSeconds);
}

// States other than Launch and Idle leave the text as it is.
void TapToFlyText::OnGameStateChanged(Core::GameStates::GameState, Core::GameStates::GameState next) {
    if (next == Core::GameStates::GameState::Launch)
        Toggle(false);
    else if (next == Core::GameStates::GameState::Idle)
        Toggle(true);
}

void TapToFlyText::OnTierSequence(bool active) {
    Toggle(!active);
}

void TapToFlyText::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasGroup);
    // The original's running fades stay the original's.
    _toggleTween = {};
    _wave = {};
    // Cleared flags let the clone subscribe for itself and wait for its own Start before it
    // breathes.
    _subscribed = false;
    _started = false;
}

}  // namespace Game::UI::Others
