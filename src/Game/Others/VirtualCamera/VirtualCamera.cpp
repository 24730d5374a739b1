/*
 * Wraps a rig camera and looks up its transform and stages on each call rather than caching them,
 * so a change of the wrapped camera takes effect at once. Each accessor tolerates a missing
 * camera, so callers need only check the result for null.
 */
#include "Game/Others/VirtualCamera/VirtualCamera.h"

#include "engine/CameraRig/ComposerAim.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/NoiseComponent.h"
#include "engine/Core/GameObject.h"

namespace Game::Others::VirtualCamera {

void VirtualCamera::Toggle(bool on) {
    if (Engine::RigCamera* cam = rig()) cam->SetEnabled(on);
}

// A handle without a rig camera counts as off.
bool VirtualCamera::IsOn() const {
    Engine::RigCamera* cam = rig();
    return cam != nullptr && cam->enabled();
}

void VirtualCamera::Setup() {
    onSettingUp.Invoke(this);
}

Engine::Transform* VirtualCamera::rigTransform() const {
    Engine::RigCamera* cam = rig();
    return cam != nullptr ? cam->transform() : nullptr;
}

Engine::FollowBody* VirtualCamera::body() const {
    Engine::RigCamera* cam = rig();
    return cam != nullptr ? cam->GetComponent<Engine::FollowBody>() : nullptr;
}

Engine::ComposerAim* VirtualCamera::composer() const {
    Engine::RigCamera* cam = rig();
    return cam != nullptr ? cam->GetComponent<Engine::ComposerAim>() : nullptr;
}

Engine::LookAtAim* VirtualCamera::lookAtAim() const {
    Engine::RigCamera* cam = rig();
    if (cam == nullptr) return nullptr;
    // A camera may carry several of these aims; the first enabled one wins, and disabled ones are
    // treated as missing.
    for (Engine::LookAtAim* aim : cam->GetComponents<Engine::LookAtAim>())
        if (aim->enabled()) return aim;
    return nullptr;
}

Engine::NoiseComponent* VirtualCamera::noise() const {
    Engine::RigCamera* cam = rig();
    return cam != nullptr ? cam->GetComponent<Engine::NoiseComponent>() : nullptr;
}

}  // namespace Game::Others::VirtualCamera
