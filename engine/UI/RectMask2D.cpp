/*
 * Computes the clip rectangle by shrinking the object's local rectangle by its padding,
 * transforming the four corners and taking their axis-aligned bounds.
 */
#include "engine/UI/RectMask2D.h"

#include <algorithm>

namespace Engine::UI {

Rect RectMask2D::ClipRect() const {
    const RectTransform* rt = rectTransform();
    Rect local = rt->rect();
    local.x += padding.x;
    local.y += padding.y;
    // The left edge has already moved by padding.x, so the width loses both sides.
    local.width -= padding.x + padding.z;
    local.height -= padding.y + padding.w;
    const std::array<Vector3, 4> corners = {
        rt->TransformPoint({local.x, local.y, 0.0f}),
        rt->TransformPoint({local.x, local.y + local.height, 0.0f}),
        rt->TransformPoint({local.x + local.width, local.y + local.height, 0.0f}),
        rt->TransformPoint({local.x + local.width, local.y, 0.0f})};
    // Under rotation or mirroring a different corner can be the extreme one.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace Engine::UI
