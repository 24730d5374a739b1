/*
 * Keeps an on/off state, shows it by fading a graphic and coordinates it with an optional group.
 * Clicks and both public setters end in Set, which may refuse the change, then stores it, tells
 * the group, starts the fade and last invokes the callback. The toggle is registered with its
 * group only while active and enabled.
 */
#include "engine/UI/Toggle.h"

#include <algorithm>

#include "engine/UI/ToggleGroup.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    PlayEffect(true);
}

// Leaves the old group before joining the new one. A disabled toggle only remembers the group, and
// OnEnable registers it later.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.get()) old->UnregisterToggle(this);
    _group = group;
    if (group != nullptr && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(_graphic);
    // Goes through SetGroup instead of just replacing the reference, so that the registration
    // moves to the copied group as well.
    if (ToggleGroup* copied = map.Map(_group.get()); copied != _group.get()) SetGroup(copied);
    PlayEffect(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.get()) {
        g->RegisterToggle(this);
        // A toggle that is already on when enabled switches the others in its group off, and their
        // callbacks run.
        if (_isOn) g->NotifyToggleOn(this);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) return;
    ToggleGroup* g = _group.get();
    // The group's last toggle stays on unless the group allows none.
    if (!value && g != nullptr && isActiveAndEnabled() && !g->allowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
        if (!othersOn) return;
    }
    // Stored before anyone is told, so listeners read the new state. Callbacks of toggles the
    // group switches off run before this one's.
    _isOn = value;
    if (g != nullptr && isActiveAndEnabled() && value) g->NotifyToggleOn(this, sendCallback);
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = _graphic.get();
    if (g == nullptr) return;
    g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

}  // namespace Engine::UI
