#pragma once
// Reads the sizes the layout elements of an object report. Per property the enabled element with
// the highest layoutPriority wins (the largest value among equal priorities); negative values
// count as "not set". Preferred sizes are at least the min sizes.

#include "engine/UI/RectTransform.h"

namespace Engine::UI {

class ILayoutElement;

/// What an object's layout elements report along one axis.
struct LayoutSizes {
    float min = 0.0f;
    /// At least min.
    float preferred = 0.0f;
    float flexible = 0.0f;
};

class LayoutUtility {
public:
    /// Min, preferred and flexible size along an axis in one pass over the elements.
    static LayoutSizes GetSizes(const RectTransform* rect, int axis);
    /// axis 0 horizontal, 1 vertical.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    using Property = float (*)(const ILayoutElement&);
    /// The winning value of property among the object's elements, or defaultValue.
    static float GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue);
    /// Whether the object asks layout groups to leave it alone.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace Engine::UI
