#pragma once
// Where a camera is and how it projects: the maths behind the Camera component, usable without a
// scene. Screen points are pixels with the origin at the bottom-left of the game screen and z the
// distance in metres in front of the camera; viewport points run 0..1 over the camera's pixel rect.

#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Ray.h"
#include "engine/Math/Rect.h"
#include "engine/Rendering/Frustum.h"

namespace Engine {

struct CameraView {
    Vector3 position;
    Quaternion rotation;
    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the vertical extent in metres, for orthographic cameras.
    float orthographicSize = 5.0f;
    /// The part of the screen drawn to, in pixels.
    Rect pixelRect{0.0f, 0.0f, 1080.0f, 1920.0f};

    float aspect() const { return pixelRect.height > 0.0f ? pixelRect.width / pixelRect.height : 1.0f; }
    Vector3 forward() const { return rotation * Vector3::forward(); }
    Vector3 up() const { return rotation * Vector3::up(); }
    Vector3 right() const { return rotation * Vector3::right(); }

    /// World to view space (left-handed, +z in front of the camera).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    /// View to clip space, depth in [-1, 1].
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToClipMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum frustum() const { return Frustum::FromMatrix(worldToClipMatrix()); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// screen.z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// Ray from the near plane through the point, direction away from the camera.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;
};

}  // namespace Engine
