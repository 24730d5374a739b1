/*
 * Copies the camera's rotation in LateUpdate, after the Update calls that may turn it.
 */
#include "Game/Utils/Others/CameraLooker.h"

#include "engine/Rendering/Camera.h"

namespace Game::Utils::Others {

void CameraLooker::LateUpdate() {
    if (const Engine::Camera* camera = Engine::Camera::main())
        transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace Game::Utils::Others
