/*
 * Scrolling works by comparing two boxes in the viewport's local space, the view and the content,
 * and moving the content's transform. Pointer events place the content directly, while LateUpdate
 * applies spring-back and inertia, measures drag speed and reports changes. The boxes are cached,
 * so UpdateBounds has to run after the content moves and before CalculateOffset or the normalized
 * values use them. Velocity is shared between the phases: a drag builds it up and the frames after
 * release use it up.
 */
#include "engine/UI/ScrollRect.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/UI/RectTransformUtility.h"

namespace Engine::UI {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = _viewport.get()) return v;
    return rectTransform();
}

// All corners are converted to viewport space and enclosed in an axis-aligned box, so rotated or
// scaled content is measured by what it covers. Without content the box is default-constructed.
ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* c = _content.get();
    RectTransform* view = viewport();
    if (c == nullptr || view == nullptr) return {};
    const auto corners = c->GetWorldCorners();
    Box b;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 p = view->InverseTransformPoint(corners[i]);
        const Vector2 q(p.x, p.y);
        b.min = i == 0 ? q : Vector2::Min(b.min, q);
        b.max = i == 0 ? q : Vector2::Max(b.max, q);
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    const Rect r = view->rect();
    _viewBounds = {r.min(), r.max()};
    _contentBounds = ContentBounds();
    if (!_content) return;
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = _contentBounds.size();
    Vector2 center = (_contentBounds.min + _contentBounds.max) * 0.5f;
    const Vector2 pivot = _content->pivot();
    const Vector2 excess = _viewBounds.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.0f) {
            // Grows the box around the content's pivot. In a view from 0 to 100, content from 60
            // to 100 with pivot 1 has an excess of 60, so its centre moves from 80 to 50 and the
            // box becomes 0 to 100, which needs no correction.
            center[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = _viewBounds.size()[a];
        }
    }
    _contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that closes any gap at the view's edges once the content has moved by
// delta. Since UpdateBounds makes the content box at least view-sized, a gap can exist on one side
// only. With the view starting at 0 and the content at 10, the result is -10. Disabled axes and
// unrestricted movement give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = _contentBounds.min;
    Vector2 max = _contentBounds.max;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        min[a] += delta[a];
        max[a] += delta[a];
        const float maxOffset = _viewBounds.max[a] - max[a];
        const float minOffset = _viewBounds.min[a] - min[a];
        // The small tolerance keeps rounding noise from counting as a gap.
        if (minOffset < -0.001f) {
            offset[a] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[a] = maxOffset;
        }
    }
    return offset;
}

// Resistance grows with the pull, and the result approaches viewSize without reaching it. Pulling
// 100 past the edge of a 100-unit view gives about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = _content.get();
    if (c == nullptr) return;
    const Vector2 current = c->anchoredPosition();
    // A disabled axis keeps its current value, so callers may pass a full position without masking
    // it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing on content that is still gliding stops it, even if no drag follows.
    _velocity = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !_content) return;
    UpdateBounds();
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), eventData.position, nullptr, local);
    _pointerStartLocal = local;
    // Drags are measured from these starting values and not from the previous event, so edge
    // corrections do not accumulate and the content follows the pointer again when it returns.
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !_content)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), eventData.position, nullptr,
                                                                  local)) {
        return;
    }
    UpdateBounds();
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The boxes describe the content where it is now, so the candidate position is passed as a
    // difference from it.
    const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a) {
            // The content has just been put back on the edge; subtracting the damped overshoot
            // lets it pass by a reduced amount. An offset of -100 in a 100-unit view leaves it
            // about 35.5 beyond.
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], _viewBounds.size()[a]);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept so that LateUpdate can carry the motion on.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !_content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1.0f;  // wheel up shows what is above
    // With a single enabled axis, the stronger wheel direction drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    Vector2 position = _content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - _content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnCloned(const CloneMap& map) {
    UIBehaviour::OnCloned(map);
    map.Remap(_content);
    map.Remap(_viewport);
}

void ScrollRect::OnDisable() {
    // A drag interrupted by disabling does not resume; OnDrag ignores events until a new
    // OnBeginDrag.
    _dragging = false;
    _velocity = Vector2();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = _content.get();
    if (c == nullptr) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2());
    if (!_dragging && dt > 0.0f && (offset != Vector2() || _velocity != Vector2())) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = _velocity[a];
                // The target is the nearest edge position, and the present velocity feeds the
                // spring, so a fling past the edge slows down before it returns.
                position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                _velocity[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // half a second leaves about 37% of the speed. Speeds under 1 are cut to zero so
                // that the motion ends.
                _velocity[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(_velocity[a]) < 1.0f) _velocity[a] = 0.0f;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0.0f) {
        // This must run before _prevPosition is updated below, since it measures the movement
        // since the last recorded position. Blending by dt * 10 smooths uneven pointer input; a
        // 0.02 second frame takes 20% of the new value.
        const Vector2 fresh = (c->anchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, fresh, dt * 10.0f);
    }
    if (!_hasPrev || !(_viewBounds == _prevView) || !(_contentBounds == _prevContent) ||
        c->anchoredPosition() != _prevPosition) {
        // The first pass only records a baseline and raises no event.
        const bool notify = _hasPrev;
        _prevView = _viewBounds;
        _prevContent = _contentBounds;
        _prevPosition = c->anchoredPosition();
        _hasPrev = true;
        // The stored values are updated before the call, so a listener that moves the content
        // causes a fresh notification on the next pass.
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

float ScrollRect::Normalized(int axis) {
    UpdateBounds();
    const float contentSize = _contentBounds.size()[axis];
    const float viewSize = _viewBounds.size()[axis];
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) {
        // Content that fits has no scroll range to divide by, so the result is simply one end or
        // the other.
        return _viewBounds.min[axis] > _contentBounds.min[axis] ? 1.0f : 0.0f;
    }
    return (_viewBounds.min[axis] - _contentBounds.min[axis]) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() {
    return Normalized(0);
}
float ScrollRect::verticalNormalizedPosition() {
    return Normalized(1);
}

Vector2 ScrollRect::normalizedPosition() {
    return {Normalized(0), Normalized(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = _content.get();
    if (c == nullptr) return;
    UpdateBounds();
    const float hidden = _contentBounds.size()[axis] - _viewBounds.size()[axis];
    // Where the content's lower edge has to be. With a view from 0 to 100, content 300 long and
    // value 0.25, 200 is hidden and the edge goes to -50, which Normalized reads back as 0.25.
    const float minPosition = _viewBounds.min[axis] - value * hidden;
    Vector3 local = c->localPosition();
    const float fresh = local[axis] + minPosition - _contentBounds.min[axis];
    if (std::fabs(local[axis] - fresh) > 0.01f) {
        local[axis] = fresh;
        c->SetLocalPosition(local);
        // Leftover inertia on this axis would otherwise carry the content away from the requested
        // position.
        _velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

}  // namespace Engine::UI
