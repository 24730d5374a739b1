/*
 * Runs two looks of the rocket button from the same pair of static events: a press and the start
 * of a boost timer. The floating one swaps its pressed and unpressed objects, loops an outline
 * colour tween while unpressed, and on the timer starts a fill that ends in a fade. The
 * speedometer one hands both events to its inherited look. Presses are matched against the
 * referenced button, but timer events are not, so a boost begun by another button reaches both
 * looks.
 */
#include "Game/UI/Buttons/UseRocketButton/FloatingUseRocketButtonBehavior.h"

#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneRocketsBehavior.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "Game/UI/Utils/FillImageTimeFiller.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"

namespace Game::UI::Buttons::UseRocketButton {

using Engine::Tweening::Tweens;
using Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneRocketsBehavior;

namespace {

// Accepts an empty reference and calls the object only when its state really changes.
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.get(); g != nullptr && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

// --- floating ---------------------------------------------------------------------------------

void FloatingUseRocketButtonBehavior::Start() {
    // Besides showing the unpressed object, this starts the outline's colour loop.
    TogglePressedVisuals(false);
}

void FloatingUseRocketButtonBehavior::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    UseRocketButton::onPressed.Subscribe(this, &FloatingUseRocketButtonBehavior::OnPressed);
    PlaneRocketsBehavior::onAboutToStartRocketsBoostTimer.Subscribe(
        this, &FloatingUseRocketButtonBehavior::OnBoostTimer);
}

void FloatingUseRocketButtonBehavior::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    UseRocketButton::onPressed.Unsubscribe(this);
    PlaneRocketsBehavior::onAboutToStartRocketsBoostTimer.Unsubscribe(this);
}

void FloatingUseRocketButtonBehavior::OnPressed(UseRocketButton* button) {
    if (button == nullptr || button != useRocketButton.get()) return;
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->SetInteractable(false);
    TogglePressedVisuals(true);
}

void FloatingUseRocketButtonBehavior::TogglePressedVisuals(bool pressed) {
    SetActive(pressedButtonObject, pressed);
    SetActive(unpressedButtonObject, !pressed);
    // The old loop is killed before any recolouring: left running, it would overwrite the pressed
    // colour, or compete with a new loop for the same image.
    if (unpressedOutlineColorWaveSequence.IsActive()) unpressedOutlineColorWaveSequence.Kill();
    Engine::UI::Image* outline = outlineImage.get();
    if (outline == nullptr) return;
    if (pressed) {
        outline->SetColor(pressedOutlineColor);
        return;
    }
    outline->SetColor(unpressedOutlineColorA);
    // One cycle goes from A to B and back in 0.5 + 0.5 = 1 second, and -1 repeats it without end.
    // The outline is set to A first, so neither the start nor the repeat jumps in colour. The link
    // ties the endless sequence to the life of the outline's object.
    unpressedOutlineColorWaveSequence = Tweens::NewSequence();
    unpressedOutlineColorWaveSequence.Append(Tweens::ColorTo(outline, unpressedOutlineColorB, 0.5f))
        .Append(Tweens::ColorTo(outline, unpressedOutlineColorA, 0.5f))
        .SetLoops(-1)
        .SetLink(outline->gameObject());
}

void FloatingUseRocketButtonBehavior::OnBoostTimer(PlaneRocketsBehavior* /*b*/, float seconds) {
    Utils::FillImageTimeFiller* filler = fillImageTimeFiller.get();
    if (filler == nullptr) return;
    // The callback captures a copy of this reference instead of this, and checks it again when the
    // fill completes.
    Engine::Ref<Engine::UI::CanvasGroup> group = canvasGroup;
    filler->DoFillTween(seconds, 0.0f, 1.0f).OnComplete([group] {
        // The rockets are spent: the button leaves the screen.
        if (Engine::UI::CanvasGroup* g = group.get())
            Game::Utils::Others::Extensions::DoFullFadeTween(g, false, 0.4f);
    });
}

void FloatingUseRocketButtonBehavior::OnCloned(const Engine::CloneMap& map) {
    map.Remap(useRocketButton);
    map.Remap(canvasGroup);
    map.Remap(fillImageTimeFiller);
    map.Remap(unpressedButtonObject);
    map.Remap(pressedButtonObject);
    map.Remap(timerFillImage);
    map.Remap(outlineImage);
    // Cleared so that the copy does not hold the source's loop, which its own TogglePressedVisuals
    // would otherwise kill.
    unpressedOutlineColorWaveSequence = {};
    _subscribed = false;
}

// --- on the speedometer -----------------------------------------------------------------------

void SpeedometerUseRocketButtonBehavior::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    UseRocketButton::onPressed.Subscribe(this, [this](UseRocketButton* b) {
        if (b != nullptr && b == useRocketButton.get()) TogglePressed(true);
    });
    // Any rocket boost, a speed ring's as well.
    PlaneRocketsBehavior::onAboutToStartRocketsBoostTimer.Subscribe(
        this, [this](PlaneRocketsBehavior*, float seconds) { DrainAndRemove(seconds); });
}

void SpeedometerUseRocketButtonBehavior::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    UseRocketButton::onPressed.Unsubscribe(this);
    PlaneRocketsBehavior::onAboutToStartRocketsBoostTimer.Unsubscribe(this);
}

void SpeedometerUseRocketButtonBehavior::OnCloned(const Engine::CloneMap& map) {
    // The base override has to run as well, since this one handles only the button reference and
    // the flag.
    SpeedometerBoostButtonLook::OnCloned(map);
    map.Remap(useRocketButton);
    _subscribed = false;
}

}  // namespace Game::UI::Buttons::UseRocketButton
