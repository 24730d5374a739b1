#pragma once
// Conversions between screen pixels (origin bottom-left) and RectTransform spaces. Without a
// camera (overlay canvases) a screen point is the world point (x, y, 0) seen straight along +z;
// with a camera it is the camera's ray through the pixel.

#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Math/Vector4.h"

namespace Engine {
struct CameraView;
class Camera;
}  // namespace Engine

namespace Engine::UI {

class RectTransform;

class RectTransformUtility {
public:
    /// The point in rect's local space where the screen point meets its plane; false when the
    /// ray runs parallel to the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    /// Whether the screen point lies inside rect.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    /// The same with rect grown by padding (left, bottom, right, top).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, Vector4 padding,
                                             const Camera* camera = nullptr);
    /// The screen pixel of a world point (x, y without a camera).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    /// Flips a rectangle's layout along an axis (0 horizontal, 1 vertical), as mirrored layouts do.
    static void FlipLayoutOnAxis(RectTransform* rect, int axis, bool keepPositioning, bool recursive);

    /// The camera-view forms the others are built on (null view: no camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const CameraView* view, Vector3& worldPoint);
};

}  // namespace Engine::UI
