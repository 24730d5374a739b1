#pragma once
// A control switched on and off by clicks; its graphic (a check mark) shows while on, faded over
// 0.1 s of real time. In a group, switching one on switches the others off.

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace Engine::UI {

class ToggleGroup;

class Toggle : public Clonable<Toggle, Selectable>, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* graphic() const { return _graphic.get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    /// A copy shows its own check mark; a group outside the cloned hierarchy stays shared.
    void OnCloned(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

}  // namespace Engine::UI
