#pragma once
// RectTransform: a Transform that is also a rectangle placed against its parent's rectangle.
// Per axis, the anchors are fractions of the parent rectangle; the pivot is the fraction of this
// rectangle that sits at the anchored position, measured from the pivot-weighted point between
// the anchors; sizeDelta is the size beyond the anchors' span. Units are canvas units (pixels of
// the reference resolution); y grows upwards.
//
// The local position stays the truth the Transform keeps: the anchored position is the local
// position minus the anchor reference point. When the parent's rectangle changes, children keep
// their anchored position and size delta (their local positions move), like a mainstream engine's
// UI. Re-parenting that keeps the world pose keeps the rectangle's corners on screen (anchored
// position and size delta are recomputed); keeping the local pose keeps anchored position and
// size delta. A parent that is no RectTransform counts as a zero rectangle at its origin.

#include <array>
#include <typeinfo>
#include <vector>

#include "engine/Core/Transform.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"

namespace Engine::UI {

class UIBehaviour;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    RectTransform(const RectTransform& other);

    /// t as a RectTransform, or null (cheaper than dynamic_cast on the hot paths).
    static RectTransform* Cast(Transform* t) {
        if (t == nullptr) return nullptr;
        if (typeid(*t) == typeid(RectTransform)) return static_cast<RectTransform*>(t);
        return dynamic_cast<RectTransform*>(t);
    }

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return _pivot; }
    /// Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    /// Position of the pivot relative to the anchor reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    /// Anchors, pivot, size delta and anchored position at once (one recalculation).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    /// The rectangle in local space (x, y = the lower-left corner relative to the pivot).
    Rect rect() const;
    /// The anchors' span in the parent's space plus sizeDelta: rect().size().
    Vector2 size() const { return rect().size(); }
    /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The same corners in world space (screen pixels for an overlay canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Size along an axis, whatever the anchors (sizeDelta absorbs the anchors' span).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge and places the rectangle inset from it with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Re-reads the parent's rectangle (after changes this transform could not see).
    void ForceUpdateRectTransforms();

    /// The UI components on this object, told of dimension changes (they register themselves).
    void AddUIComponent(UIBehaviour* component);
    void RemoveUIComponent(UIBehaviour* component);
    const std::vector<UIBehaviour*>& uiComponents() const { return _ui; }

    /// The parent's rectangle, or a zero rectangle when the parent is no RectTransform.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

protected:
    void OnParentChanged() override;
    /// Children added, removed or reordered: the layout above may need redoing.
    void OnChildrenChanged() override;

private:
    /// A fresh RectTransform (replacing a Transform) places itself against its parent once.
    void EnsurePlaced() const;
    /// Adopts a local position set from outside (tweens, SetPosition) as the anchored position.
    void Sync() const;
    Vector2 AnchorReference(const Rect& parent) const;
    /// Recomputes the rectangle and local position from the fields; tells children and listeners.
    void Apply();
    /// The parent's rectangle changed.
    void OnParentRectChanged();
    void NotifyDimensions();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _anchoredPosition;
    /// The local position (x, y) last derived from _anchoredPosition.
    mutable Vector2 _syncedLocal;
    /// The anchor reference point against the parent rectangle it was last computed from.
    Vector2 _reference;
    Rect _rect{-50.0f, -50.0f, 100.0f, 100.0f};
    bool _placed = false;
    std::vector<UIBehaviour*> _ui;  // non-owning; removed by the components before they go
};

}  // namespace Engine::UI
