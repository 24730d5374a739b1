/*
 * Converts points between world, viewport and screen space using a pose and projection settings
 * held by value. The way to the screen runs through the view and projection matrices; the way back
 * needs no matrix inverse, as it scales by the view's half extents at the given distance. Rays are
 * built on that way back. Nothing is cached, so field changes count at the next call.
 */
#include "engine/Rendering/CameraView.h"

namespace Engine {

Matrix4x4 CameraView::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(position, rotation, Vector3::one());
}

Matrix4x4 CameraView::worldToCameraMatrix() const {
    // Inverse of a rigid transform: transpose the rotation, rotate back the translation.
    Quaternion inv = Quaternion::Inverse(rotation.normalized());
    Matrix4x4 m = Matrix4x4::Rotate(inv);
    // A camera at (0, 0, -10) without rotation gets t.z 10, so the world origin lies 10 m in
    // front.
    Vector3 t = inv * -position;
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

Matrix4x4 CameraView::projectionMatrix() const {
    float n = Mathf::Max(nearClipPlane, 1e-4f);
    // Far is pushed beyond near, since an empty depth range would make the projection divide by
    // zero: near 0.3 with far 0 gives far 0.301.
    float f = Mathf::Max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 0.01f, 179.0f), aspect(), n, f);
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(v, 1.0f);
    // In perspective, w is 0 for a point in the camera's own plane; the tiny substitute avoids the
    // division by zero.
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // z is the view-space distance, not clip depth, so ViewportToWorldPoint can take the result
    // back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, v.z};
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 vp) const {
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
    } else {
        // Half the view's height at 1 m, with the same clamp as projectionMatrix so both
        // directions agree. At 90 degrees t is 1, so at 10 m the top edge is 10 m above the axis.
        float t = Mathf::Tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f);
        view = {nx * t * aspect() * vp.z, ny * t * vp.z, vp.z};
    }
    return position + rotation * view;
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 CameraView::ScreenToViewportPoint(Vector3 s) const {
    float w = pixelRect.width != 0.0f ? pixelRect.width : 1.0f;
    float h = pixelRect.height != 0.0f ? pixelRect.height : 1.0f;
    return {(s.x - pixelRect.x) / w, (s.y - pixelRect.y) / h, s.z};
}

Vector3 CameraView::ViewportToScreenPoint(Vector3 v) const {
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

Ray CameraView::ViewportPointToRay(Vector2 vp) const {
    Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    // Orthographic rays are parallel; only their origins differ.
    if (orthographic) return Ray(nearPoint, forward());
    Vector3 farPoint = ViewportToWorldPoint({vp.x, vp.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray CameraView::ScreenPointToRay(Vector2 screen) const {
    Vector3 vp = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({vp.x, vp.y});
}

}  // namespace Engine
