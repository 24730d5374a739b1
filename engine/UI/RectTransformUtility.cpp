/*
 * Screen points reach a rectangle by intersecting a ray with the rectangle's plane, and the other
 * queries are layered on that single step. The containment test calls the local-point conversion,
 * which calls the world-point conversion and then moves the hit into the rectangle's own space.
 * Out parameters are written only when a conversion succeeds, so callers must check the result
 * first. Layout flipping is separate and changes the transforms it is given.
 */
#include "engine/UI/RectTransformUtility.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/CameraView.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const CameraView* view, Vector3& worldPoint) {
    if (rect == nullptr) return false;
    const Quaternion rotation = rect->rotation();
    // A rotated rectangle without a view skips this shortcut, because its depth varies across the
    // screen and needs the full intersection below.
    if (view == nullptr && rotation == Quaternion::identity()) {
        // The common overlay case: the plane faces the screen.
        worldPoint = Vector3(screenPoint.x, screenPoint.y, rect->position().z);
        return true;
    }
    // The default ray runs straight along +z, so for a tilted rectangle the hit keeps the screen
    // point's x and y and only z has to be solved.
    Vector3 origin(screenPoint.x, screenPoint.y, -1.0e5f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (view != nullptr) {
        Ray ray = view->ScreenPointToRay(screenPoint);
        origin = ray.origin;
        direction = ray.direction;
    }
    const Vector3 normal = rotation * Vector3::forward();
    const float denom = Vector3::Dot(direction, normal);
    // Near zero the ray is parallel to the plane, and the division below would blow up.
    if (std::fabs(denom) < 1e-8f) return false;
    // With origin z -100, plane z 0 and both vectors (0, 0, 1), t is 100 / 1. A direction that is
    // not unit length still works, since denom scales with it.
    const float t = Vector3::Dot(rect->position() - origin, normal) / denom;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (camera == nullptr) {
        // The cast selects the CameraView overload; a bare nullptr would be ambiguous between the
        // two pointer types.
        return ScreenPointToWorldPointInRectangle(rect, screenPoint, static_cast<const CameraView*>(nullptr),
                                                  worldPoint);
    }
    const CameraView view = camera->view();
    return ScreenPointToWorldPointInRectangle(rect, screenPoint, &view, worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    return RectangleContainsScreenPoint(rect, screenPoint, Vector4{}, camera);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        Vector4 padding, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect->rect();
    // Edges count as inside. With r.x = -50 and padding.x = 10 the left limit is -60; negative
    // padding shrinks the area.
    return local.x >= r.x - padding.x && local.x <= r.x + r.width + padding.z && local.y >= r.y - padding.y &&
           local.y <= r.y + r.height + padding.w;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (camera == nullptr) return {worldPoint.x, worldPoint.y};
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int axis, bool keepPositioning,
                                            bool recursive) {
    if (rect == nullptr || axis < 0 || axis > 1) return;
    if (recursive) {
        for (int i = 0; i < rect->childCount(); ++i) {
            if (auto* child = dynamic_cast<RectTransform*>(rect->GetChild(i))) {
                // Children always mirror their position too, even when the top rectangle keeps its
                // own.
                FlipLayoutOnAxis(child, axis, false, true);
            }
        }
    }
    Vector2 pivot = rect->pivot();
    pivot[axis] = 1.0f - pivot[axis];
    Vector2 min = rect->anchorMin();
    Vector2 max = rect->anchorMax();
    // The mirrored anchors swap roles so that min stays below max: 0.1 and 0.3 become 0.7 and 0.9.
    // The old min is saved because the next line overwrites it.
    const float tmp = min[axis];
    min[axis] = 1.0f - max[axis];
    max[axis] = 1.0f - tmp;
    Vector2 pos = rect->anchoredPosition();
    if (!keepPositioning) pos[axis] = -pos[axis];
    rect->Set(min, max, pivot, pos, rect->sizeDelta());
}

}  // namespace Engine::UI
