/*
 * Keeps a value between two limits and mirrors it in the anchors of the fill and handle. Setters
 * and pointer input both end in Set, which limits the value, stores it, moves the visuals and then
 * notifies. A press or drag reaches it through UpdateDrag, which turns the screen position into a
 * fraction of the container.
 */
#include "engine/UI/Slider.h"

#include <cmath>

#include "engine/UI/RectTransformUtility.h"

namespace Engine::UI {

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
    // Needed even when Set finds the value unchanged, because the fraction depends on the limits:
    // 5 in 0..10 sits at 0.5, but at 0.25 once the maximum is 20. SetMinValue needs it for the
    // same reason.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // A range of no length has no meaningful fraction, so it counts as 0.
    if (Mathf::Approximately(_min, _max)) return 0.0f;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(_min, _max, v));
}

void Slider::SetFillRect(RectTransform* rect) {
    _fill = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = rect;
    UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    // Both references are remapped before the redraw; otherwise UpdateVisuals could move the
    // original's rectangles.
    map.Remap(_fill);
    map.Remap(_handle);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the value into range without raising the event, since enabling is not a change by the
    // user.
    Set(_value, false);
    UpdateVisuals();
}

void Slider::Set(float v, bool sendCallback) {
    // The limits may be given in reverse, such as 10 and 0, but the clamp needs them in order.
    const float lo = std::min(_min, _max);
    const float hi = std::max(_min, _max);
    float clamped = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) clamped = Mathf::Round(clamped);  // half to even, like the engine
    // An unchanged value ends here, which also stops a listener that sets the same value again
    // from recursing.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    // Raised last, so listeners read the new value and find the visuals already moved.
    if (sendCallback) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = _fill.get()) {
        Vector2 min = fill->anchorMin();
        Vector2 max = fill->anchorMax();
        // A reversed fill grows from the far end: a fraction of 0.3 spans anchors 0.7 to 1.
        // Anchors on the other axis keep their values.
        if (reversed()) {
            min[a] = 1.0f - n;
            max[a] = 1.0f;
        } else {
            min[a] = 0.0f;
            max[a] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.get()) {
        Vector2 min = handle->anchorMin();
        Vector2 max = handle->anchorMax();
        min[a] = max[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = _handle.get();
    // The handle's parent takes precedence as the track; the fill's parent serves only when there
    // is no handle or it has no parent rectangle.
    RectTransform* container = handle != nullptr ? handle->parentRectTransform() : nullptr;
    if (container == nullptr && _fill) container = _fill->parentRectTransform();
    if (container == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, eventData.position, nullptr,
                                                                  local))
        return;
    const Rect r = container->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // Measured from the container's lower edge on the axis: with r.x = -100, width 200 and local.x
    // = 50 the result is 150 / 200 = 0.75, or 0.25 when reversed. Positions outside stop at the
    // ends.
    float n = Mathf::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / size);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(eventData);
}

}  // namespace Engine::UI
