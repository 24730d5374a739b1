/*
 * Stores an offset to a target and later places the object at the target's position plus that
 * offset. Setup places the object, takes the target, measures and then moves, in that order; later
 * updates reuse the stored offset without measuring again. With no target, measuring and moving do
 * nothing.
 */
#include "Game/Utils/Others/TransformOffsetFollower.h"

namespace Game::Utils::Others {

void TransformOffsetFollower::Setup(Engine::Transform* target) {
    Setup(transform()->position(), target);
}

void TransformOffsetFollower::Setup(Engine::Vector3 currentPosition, Engine::Transform* target) {
    // Placement comes before measuring, because the offset is the object's position minus the
    // target's.
    transform()->SetPosition(currentPosition);
    transformToFollow = target;
    TryToSetupTransformToFollowOffset();
    TryToUpdatePosition();
}

void TransformOffsetFollower::SetTransformToFollow(Engine::Transform* target) {
    transformToFollow = target;
    TryToSetupTransformToFollowOffset();
}

void TransformOffsetFollower::TryToSetupTransformToFollowOffset() {
    if (setTransformToFollowOffsetManually) return;
    // An object at x 5 and a target at x 2 give an x offset of 3.
    if (Engine::Transform* target = transformToFollow.get())
        transformToFollowOffset = transform()->position() - target->position();
}

void TransformOffsetFollower::TryToUpdatePosition() {
    // GetNewPosition uses the target unchecked, so this test must come first.
    if (transformToFollow) transform()->SetPosition(GetNewPosition());
}

Engine::Vector3 TransformOffsetFollower::GetNewPosition() const {
    Engine::Vector3 own = transform()->position();
    Engine::Vector3 target = transformToFollow->position();
    Engine::Vector3 offset = ResolveOffset();
    return {followX ? target.x + offset.x : own.x, followY ? target.y + offset.y : own.y,
            followZ ? target.z + offset.z : own.z};
}

Engine::Vector3 TransformOffsetFollower::ResolveOffset() const {
    if (useMainCameraSpaceOffset)
        if (Engine::Transform* camera = _mainCamera.get())
            return camera->TransformVector(transformToFollowOffset);
    return transformToFollowOffset;
}

}  // namespace Game::Utils::Others
