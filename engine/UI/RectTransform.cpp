/*
 * Places a rectangle against its parent's from anchors, pivot, size delta and anchored position,
 * and keeps those fields in step with a local position that others may write. Setters run Sync,
 * which adopts an outside move against the old reference point, then change fields, then run
 * Apply, which recomputes the rectangle and local position. When the rectangle changes, Apply
 * tells the UI components and then the child rectangles, so a change travels down the tree until a
 * rectangle stays the same. First use of an unplaced rectangle triggers Apply through
 * EnsurePlaced.
 */
#include "engine/UI/RectTransform.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

RectTransform::RectTransform() = default;

// _ui is not copied: its pointers belong to the source object's components.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _sizeDelta(other._sizeDelta),
      _anchoredPosition(other._anchoredPosition),
      _syncedLocal(other._syncedLocal),
      _reference(other._reference),
      _rect(other._rect),
      _placed(other._placed) {}

RectTransform* RectTransform::parentRectTransform() const {
    return Cast(parent());
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = parentRectTransform();
    return p != nullptr ? p->rect() : Rect();
}

// Anchors 0 and 1 with pivot 0.25 on a parent with x -50 and width 200 give -50 + 200 * 0.25 = 0.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    return {p.x + p.width * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x),
            p.y + p.height * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y)};
}

void RectTransform::EnsurePlaced() const {
    if (_placed || gameObject() == nullptr) return;
    auto* self = const_cast<RectTransform*>(this);
    // Set before Apply, because placing the parent can call back into this object through
    // OnParentRectChanged.
    self->_placed = true;
    self->Apply();
}

void RectTransform::Sync() const {
    EnsurePlaced();
    const Vector3 lp = localPosition();
    // A difference means the transform was moved from outside: with the reference at 100, a
    // position now at 130 becomes anchored position 30.
    if (lp.x != _syncedLocal.x || lp.y != _syncedLocal.y) {
        _anchoredPosition = Vector2(lp.x, lp.y) - _reference;
        _syncedLocal = Vector2(lp.x, lp.y);
    }
}

void RectTransform::Apply() {
    _placed = true;
    const Rect p = parentRect();
    // Parent width 800, anchors 0.25 and 0.75 and size delta 20 give 400 + 20 = 420.
    const Vector2 size{(_anchorMax.x - _anchorMin.x) * p.width + _sizeDelta.x,
                       (_anchorMax.y - _anchorMin.y) * p.height + _sizeDelta.y};
    const Rect fresh(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
    _reference = AnchorReference(p);
    const Vector2 target = _reference + _anchoredPosition;
    const Vector3 lp = localPosition();
    if (lp.x != target.x || lp.y != target.y) SetLocalPosition({target.x, target.y, lp.z});
    // Reads back what the transform really holds, or Sync could take a difference for an outside
    // move.
    const Vector3 now = localPosition();
    _syncedLocal = Vector2(now.x, now.y);
    const bool changed = !SameRect(fresh, _rect);
    // Stored before anyone is told, so listeners and children read the new rectangle.
    _rect = fresh;
    // A pure move ends here, as children are placed against this rectangle, which is relative to
    // the pivot.
    if (!changed) return;
    NotifyDimensions();
    if (GameObject* go = gameObject()) {
        const auto& children = go->children();
        for (size_t i = 0; i < children.size(); ++i) {
            if (auto* child = Cast(children[i]->transform())) child->OnParentRectChanged();
        }
    }
}

void RectTransform::OnParentRectChanged() {
    if (!_placed) {
        EnsurePlaced();
        return;
    }
    // Sync has to come first: it needs the old reference, which Apply replaces.
    Sync();
    Apply();
}

void RectTransform::OnChildrenChanged() {
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnParentChanged() {
    Canvas::BumpHierarchyVersion();
    if (!_placed) {
        EnsurePlaced();
        return;
    }
    const Vector3 lp = localPosition();
    if (lp.x != _syncedLocal.x || lp.y != _syncedLocal.y) {
        // The world pose was kept (or the position was set from outside): adopt it, and keep the
        // rectangle's size too, so its corners stay where they were on screen.
        const Rect p = parentRect();
        _reference = AnchorReference(p);
        _anchoredPosition = Vector2(lp.x, lp.y) - _reference;
        _syncedLocal = Vector2(lp.x, lp.y);
        // Inverts the size formula in Apply: width 100 with anchors 0 and 1 under a new parent 300
        // wide gives -200.
        _sizeDelta = Vector2(_rect.width - (_anchorMax.x - _anchorMin.x) * p.width,
                             _rect.height - (_anchorMax.y - _anchorMin.y) * p.height);
    }
    // Otherwise the local pose was kept: keep the anchored position against the new parent.
    Apply();
}

void RectTransform::NotifyDimensions() {
    // Components may add or remove themselves while being told; removal leaves a hole.
    for (size_t i = 0; i < _ui.size(); ++i) {
        if (UIBehaviour* ui = _ui[i]) ui->OnRectTransformDimensionsChange();
    }
    std::erase(_ui, nullptr);
}

void RectTransform::AddUIComponent(UIBehaviour* component) {
    if (component != nullptr && std::find(_ui.begin(), _ui.end(), component) == _ui.end())
        _ui.push_back(component);
}

// Leaves a null instead of erasing so that indices hold during NotifyDimensions, which drops the
// nulls afterwards; until then readers of uiComponents() can meet them.
void RectTransform::RemoveUIComponent(UIBehaviour* component) {
    for (auto& c : _ui) {
        if (c == component) c = nullptr;
    }
}

Rect RectTransform::rect() const {
    EnsurePlaced();
    return _rect;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    return {_anchoredPosition.x, _anchoredPosition.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    _anchoredPosition = v;
    Apply();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Sync();
    _anchoredPosition = Vector2(v.x, v.y);
    Vector3 lp = localPosition();
    // z goes in before Apply, which carries over the z it finds.
    if (lp.z != v.z) SetLocalPosition({lp.x, lp.y, v.z});
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    _anchorMin = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    _anchorMax = v;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    _pivot = v;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    _sizeDelta = v;
    Apply();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    Sync();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Apply();
}

Vector2 RectTransform::offsetMin() const {
    Sync();
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    Sync();
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    // Size and position change together so the upper-right corner stays: with anchored position
    // 10, size delta 100 and pivot 0.5, moving offsetMin from -40 to -20 gives size delta 80 and
    // anchored position 20, and offsetMax remains 60. offsetMin() has already synced.
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::one() - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const int i = static_cast<int>(axis);
    const Rect p = parentRect();
    const float parentSize = i == 0 ? p.width : p.height;
    // Parent 800, anchors 0 and 0.5 and size 300 give 300 - 400 = -100.
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    _anchorMin[i] = anchor;
    _anchorMax[i] = anchor;
    _sizeDelta[i] = size;
    // Offsets from the far edge run negative: inset 10, size 50 and pivot 0.5 give -35, leaving
    // the rectangle's far side at -10.
    _anchoredPosition[i] = end ? -inset - size * (1.0f - _pivot[i]) : inset + size * _pivot[i];
    Apply();
}

void RectTransform::ForceUpdateRectTransforms() {
    Sync();
    Apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.y + r.height, 0.0f),
            Vector3(r.x + r.width, r.y + r.height, 0.0f), Vector3(r.x + r.width, r.y, 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& m = localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

}  // namespace Engine::UI
