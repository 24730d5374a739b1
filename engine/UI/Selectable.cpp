/*
 * Derives one visual state from pointer flags, the control's own switch and canvas-group
 * permission, then fades the target graphic's colour to match. Pointer handlers update a flag and
 * call RefreshState, which works the state out afresh and passes it to DoStateTransition. The
 * group answer is cached under a version key, so asking for the state repeatedly stays cheap.
 * Enabled objects sit as raw pointers in a shared list, so each OnEnable must be paired with an
 * OnDisable.
 */
#include "engine/UI/Selectable.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/UISystem.h"

namespace Engine::UI {

// Pointer flags and the shown state are left at their defaults, so a copy made during a press
// doesn't start out pressed.
Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      transition(other.transition),
      colors(other.colors),
      _interactable(other._interactable),
      _targetGraphic(other._targetGraphic) {}

void Selectable::OnCloned(const CloneMap& map) {
    UIBehaviour::OnCloned(map);
    map.Remap(_targetGraphic);
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = _targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // Dropping the press keeps a control that is switched back on before the release from showing
    // Pressed. Hover is kept, so it can return straight to Highlighted.
    if (!value) _pointerDown = false;
    RefreshState(false);
}

bool Selectable::GroupsAllow() const {
    // Folds both counters into one key: versions 3 and 2 give 3 ^ (2 << 20) = 2097155. The groups
    // are asked again only when the key differs from the stored one.
    const uint64_t version = CanvasGroup::interactionVersion() ^ (Canvas::hierarchyVersion() << 20);
    if (version != _checkedVersion) {
        _checkedVersion = version;
        _groupsAllow = CanvasGroup::AllowsInteraction(gameObject());
    }
    return _groupsAllow;
}

bool Selectable::IsInteractable() const {
    return _interactable && GroupsAllow();
}

// The order of the tests is the priority: a disabled control never looks pressed, and a press that
// slides off the control stays Pressed until it is released.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnEnable() {
    UISystem::EnsureInstalled();
    _all.push_back(this);
    _checkedVersion = 0;
    RefreshState(true);
}

void Selectable::OnDisable() {
    std::erase(_all, this);
    _pointerDown = false;
    _pointerInside = false;
    // Goes to Normal directly, because currentSelectionState could still answer Disabled here.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    _checkedVersion = 0;
}

void Selectable::RefreshState(bool instant) {
    const SelectionState state = currentSelectionState();
    // Skipping an unchanged state keeps repeated calls from restarting the fade; instant reapplies
    // the tint regardless.
    if (state != _shown || instant) DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Recorded before the early returns, so RefreshState compares correctly even when nothing is
    // tinted.
    _shown = state;
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (g == nullptr) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // A press counts only if the control is interactable when it begins, whereas OnPointerUp
    // clears the flag unconditionally.
    if (IsInteractable()) _pointerDown = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _pointerDown = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    RefreshState(false);
}

}  // namespace Engine::UI
