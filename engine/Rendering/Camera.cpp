/*
 * Keeps one shared list of enabled cameras and turns a camera's settings and pose into plain data
 * for drawing. OnEnable and OnDisable maintain the list that main and allCameras read. Pixel
 * sizes, aspect and view are derived from pixelRect on each call, so a change of screen size needs
 * no notification.
 */
#include "engine/Rendering/Camera.h"

#include <algorithm>

#include "engine/Rendering/Screen.h"

namespace Engine {

namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Remove(Camera* c) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

// The copy is not listed yet; it enters through its own OnEnable.
Camera::Camera(const Camera& other) = default;

// Removal here as well keeps a dangling pointer out of the list if OnDisable did not run first.
Camera::~Camera() {
    Remove(this);
}

void Camera::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() {
    Remove(this);
}

// This is the live list: enabling or disabling a camera while looping over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

Camera* Camera::main() {
    for (Camera* c : Enabled()) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(Screen::width());
    auto h = static_cast<float>(Screen::height());
    // Edges are clamped, not the width: x 0.5 with width 1 covers only the right half.
    float x0 = Mathf::Clamp01(rect.xMin()), y0 = Mathf::Clamp01(rect.yMin());
    float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}
int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    v.fieldOfView = fieldOfView;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.pixelRect = pixelRect();
    return v;
}

CameraDraw Camera::ToDraw() const {
    CameraDraw d;
    d.view = view();
    d.clearFlags = clearFlags;
    d.backgroundColor = backgroundColor;
    d.cullingMask = cullingMask;
    d.depth = depth;
    d.renderShadows = renderShadows;
    return d;
}

}  // namespace Engine
