#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).

#include <vector>

#include "engine/Core/Ref.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

class Toggle;

class ToggleGroup : public Clonable<ToggleGroup, UIBehaviour> {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    /// Switches the others off (without their callbacks when sendCallback is false).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    /// Switches one on when none is and switching off is not allowed.
    void EnsureValidState();

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine::UI
