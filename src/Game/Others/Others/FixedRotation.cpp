/*
 * Converts the Euler angles once in Start, so changing rotation later does not alter what Update
 * applies.
 */
#include "Game/Others/Others/FixedRotation.h"

#include "engine/Core/GameObject.h"

namespace Game::Others::Others {

void FixedRotation::Start() {
    _rotation = Engine::Quaternion::Euler(rotation);
}

void FixedRotation::Update() {
    transform()->SetRotation(_rotation);
}

}  // namespace Game::Others::Others
