#pragma once
// Camera: draws the scene from its object's pose into its part of the screen. Every enabled
// camera on an active object draws, in ascending depth. Screen points are game-screen pixels with
// the origin at the bottom-left (the space of Input's pointer positions and the 2D layer);
// viewport points run 0..1 over the camera's rect; z is metres in front of the camera.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Rendering/CameraView.h"
#include "engine/Rendering/RenderBackend.h"

namespace Engine {

class Camera : public Clonable<Camera, Behaviour> {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    /// Vertical, degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view's height in metres, when orthographic.
    float orthographicSize = 5.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f);
    /// Bit n set: objects on layer n are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Lower draws first; a higher camera draws over it.
    float depth = 0.0f;
    /// The part of the screen, normalised 0..1.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Whether this camera's view uses the sun's shadow map.
    bool renderShadows = true;

    /// The camera's rect in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Pose and projection as plain data.
    CameraView view() const;

    Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return view().WorldToViewportPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return view().ViewportToWorldPoint(viewport); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return view().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return view().ViewportToScreenPoint(viewport); }
    Ray ScreenPointToRay(Vector2 screen) const { return view().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(Vector2 viewport) const { return view().ViewportPointToRay(viewport); }

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    /// What the renderer needs of this camera this frame.
    CameraDraw ToDraw() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
