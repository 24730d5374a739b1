/*
 * Measures what a target draws and sets an orthographic camera to show it. Refresh does the work
 * and can be repeated: position and clip planes are set anew, while the size is kept from the
 * first successful measurement.
 */
#include "Game/Shop/PreviewCameraFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/MeshRenderer.h"

namespace Game::Shop {

using Engine::Bounds;
using Engine::Transform;

void PreviewCameraFitter::Awake() {
    _cam = GetComponent<Engine::Camera>();
}

void PreviewCameraFitter::Start() {
    Refresh();
}

float PreviewCameraFitter::OrthoSizeFor(const Bounds& bounds, float padding, float aspect) {
    const Engine::Vector3 e = bounds.extents;
    // The diagonal of width and depth is the radius swept when the model turns about its vertical
    // axis, so no angle sticks out sideways. Extents (3, 1, 4) give 5; padding 1.05 and aspect 1.5
    // make it 3.5.
    const float half = std::max(e.y, std::sqrt(e.x * e.x + e.z * e.z));
    return padding * half / std::max(aspect, 1e-3f);
}

bool PreviewCameraFitter::DrawnBounds(Transform* root, const std::vector<Engine::Ref<Transform>>& excluded,
                                      Bounds& bounds) {
    if (root == nullptr) return false;
    bool any = false;
    for (auto* renderer : root->gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(false)) {
        if (!renderer->enabled()) continue;
        bool skip = false;
        for (const auto& ex : excluded) {
            const Transform* t = ex.get();
            if (t != nullptr && (renderer->transform() == t || renderer->transform()->IsChildOf(t)))
                skip = true;
        }
        if (skip) continue;
        // The first box replaces the caller's value; merging into a default box could stretch the
        // result towards the origin.
        if (!any) {
            bounds = renderer->bounds();
            any = true;
        } else {
            bounds.Encapsulate(renderer->bounds());
        }
    }
    return any;
}

void PreviewCameraFitter::Refresh() {
    if (!_cam) _cam = GetComponent<Engine::Camera>();
    Engine::Camera* cam = _cam.get();
    Transform* t = target.get();
    if (cam == nullptr || t == nullptr) return;
    Bounds bounds;
    // With nothing drawn yet the size stays unlocked, so a later call can still measure.
    if (!DrawnBounds(t, excludeRoots, bounds)) return;
    if (_baseOrtho < 0.0f) _baseOrtho = OrthoSizeFor(bounds, padding, cam->aspect());
    cam->orthographic = true;
    cam->orthographicSize = _baseOrtho;
    const Transform* centre = centerOverride ? centerOverride.get() : t;
    transform()->SetPosition(centre->position() - transform()->forward() * cameraDistance);
    cam->nearClipPlane = nearClip;
    cam->farClipPlane = farClip;
}

}  // namespace Game::Shop
