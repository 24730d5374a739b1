#pragma once
// A value between minValue and maxValue, shown by a fill rectangle that stretches along the
// slider (its anchors track the normalised value) and a handle that slides; pressing or dragging
// inside the handle's (or the fill's) container sets the value from the pointer.

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace Engine::UI {

class Slider : public Clonable<Slider, Selectable>,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d);
    float value() const { return _value; }
    /// Clamped to the range (and rounded with wholeNumbers); raises onValueChanged on change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    RectTransform* fillRect() const { return _fill.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handle.get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        eventData.useDragThreshold = false;
    }
    void OnDrag(PointerEventData& eventData) override;
    /// A copy drives its own fill and handle, not the original's.
    void OnCloned(const CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const {
        return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
    }
    bool reversed() const {
        return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    }

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    float _value = 0.0f;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

}  // namespace Engine::UI
