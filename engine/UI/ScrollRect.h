#pragma once
// A scroll view: dragging moves its content inside the viewport (its own rectangle when none is
// set) along the enabled axes. Elastic lets the content be pulled past its edges and springs it
// back over `elasticity` seconds; Clamped stops it at the edges; with inertia the content keeps
// moving after a drag and slows by decelerationRate per second. It runs on real time, so it
// scrolls while the game is paused. normalizedPosition is 0 at the left/bottom end, 1 at the
// right/top end.

#include "engine/Core/Event.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/EventInterfaces.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

class ScrollRect : public Clonable<ScrollRect, UIBehaviour>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* content) { _content = content; }
    /// The viewport (own rectangle when none was set).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = Vector2(); }
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }
    bool isDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    /// A copy scrolls its own content inside its own viewport.
    void OnCloned(const CloneMap& map) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Box {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box& o) const { return min == o.min && max == o.max; }
    };
    void UpdateBounds();
    Box ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    float Normalized(int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Box _viewBounds;
    Box _contentBounds;
    Box _prevView;
    Box _prevContent;
    Vector2 _prevPosition;
    bool _hasPrev = false;
};

}  // namespace Engine::UI
