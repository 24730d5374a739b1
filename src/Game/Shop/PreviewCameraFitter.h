#pragma once
// PreviewCameraFitter: frames the pilot shop's preview with its orthographic camera. The size is
// taken once from the target's drawn bounds and then locked until ResetSizeLock, so turning the
// plane or toggling the pilot never changes the framing.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Bounds.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Game::Shop {

class PreviewCameraFitter : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> target;
    float padding = 1.05f;
    /// Renderers on or below these do not count.
    std::vector<Engine::Ref<Engine::Transform>> excludeRoots;
    /// Metres behind the centre, along the camera's forward axis.
    float cameraDistance = 100.0f;
    float nearClip = 0.01f;
    float farClip = 2000.0f;
    Engine::Ref<Engine::Transform> centerOverride;

    void SetTarget(Engine::Transform* t) { target = t; }
    void SetCenter(Engine::Transform* t) { centerOverride = t; }
    void SetExcludes(std::vector<Engine::Ref<Engine::Transform>> roots) { excludeRoots = std::move(roots); }
    void ResetSizeLock() { _baseOrtho = -1.0f; }
    void Refresh();
    float lockedSize() const { return _baseOrtho; }

    /// padding × max(half height, √(half width² + half depth²)) ÷ aspect.
    static float OrthoSizeFor(const Engine::Bounds& bounds, float padding, float aspect);
    /// The combined bounds of the enabled, active mesh renderers under root, outside excluded.
    static bool DrawnBounds(Engine::Transform* root,
                            const std::vector<Engine::Ref<Engine::Transform>>& excluded,
                            Engine::Bounds& bounds);

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::Camera> _cam;
    float _baseOrtho = -1.0f;
};

}  // namespace Game::Shop
