/*
 * Starts an endless turning tween at Start when the configuration asks for it.
 */
#include "Game/UI/Hangar/HangarPlane.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"

namespace Game::UI::Hangar {

void HangarPlane::Start() {
    if (!Core::Config::ABConfigsHandler::hangarConfig.planesRotating) return;
    // The 360 degrees are added to the current rotation, and linear easing keeps the speed even
    // where one loop meets the next.
    Engine::Tweening::Tweens::LocalRotate(transform(), Engine::Vector3(0.0f, 360.0f, 0.0f), SpinSeconds,
                                          Engine::Tweening::RotateMode::LocalAxisAdd)
        .SetEase(Engine::Tweening::Ease::Linear)
        .SetLoops(-1);
}

}  // namespace Game::UI::Hangar
