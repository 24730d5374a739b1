/*
 * Holds references to the registered toggles and enforces exclusivity from two sides: a toggle
 * switched on calls NotifyToggleOn to clear the others, and Toggle::Set reads allowSwitchOff and
 * ActiveToggles before letting one go off.
 */
#include "engine/UI/ToggleGroup.h"

#include <algorithm>

#include "engine/UI/Toggle.h"

namespace Engine::UI {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle == nullptr) return;
    // Registering twice is harmless, so callers need not check first.
    for (auto& t : _toggles) {
        if (t.get() == toggle) return;
    }
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also sweeps out references whose toggle no longer exists.
    std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (auto& ref : _toggles) {
        Toggle* t = ref.get();
        if (t == nullptr || t == toggle || !t->_isOn) continue;
        // Writes the state directly instead of calling Set, so the check for the last toggle plays
        // no part, and does so before the callback.
        t->_isOn = false;
        t->PlayEffect(t->toggleTransition == Toggle::ToggleTransition::None);
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : _toggles) {
        if (t && t->isOn()) out.push_back(t.get());
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle that is on.
    allowSwitchOff = true;
    for (auto& ref : _toggles) {
        if (Toggle* t = ref.get()) t->Set(false, sendCallback);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn() || _toggles.empty()) return;
    // The earliest registered toggle is chosen, and its callback runs.
    if (Toggle* t = _toggles.front().get()) t->SetIsOn(true);
}

}  // namespace Engine::UI
