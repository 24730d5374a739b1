#pragma once
// Base of the controls (buttons, toggles, sliders): interactable only while it and the canvas
// groups above it allow it, and shown through a colour tint of its target graphic per state
// (normal, highlighted, pressed, selected, disabled), faded over fadeDuration of real time.

#include <vector>

#include "engine/Math/Color.h"
#include "engine/UI/EventInterfaces.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// The graphic the tint applies to (defaults to a graphic on the same object).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    /// Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    /// Enabled selectables (the UI system re-checks their groups each frame).
    static const std::vector<Selectable*>& allSelectables() { return _all; }
    /// Re-applies the tint when a canvas group changed what this selectable may do.
    void RefreshState(bool instant);
    /// A copy's target graphic is the copy of the original's (or the original's own when it lies
    /// outside the cloned hierarchy).
    void OnCloned(const CloneMap& map) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }

private:
    void DoStateTransition(SelectionState state, bool instant);
    bool GroupsAllow() const;

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    bool _pointerInside = false;
    bool _pointerDown = false;
    mutable bool _groupsAllow = true;
    mutable uint64_t _checkedVersion = 0;
    SelectionState _shown = SelectionState::Normal;

    static inline std::vector<Selectable*> _all;  // non-owning; removed in OnDisable
};

}  // namespace Engine::UI
