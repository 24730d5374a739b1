#pragma once
// TransformOffsetFollower: after every frame's updates, follows a target at an offset on the
// chosen axes; an unfollowed axis keeps the object's own coordinate. The offset is measured from
// the placement at Setup unless set by hand. With useMainCameraSpaceOffset the offset is read in
// the main camera's space (given by the camera rig through SetMainCameraTransform).

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

namespace Game::Utils::Others {

class TransformOffsetFollower : public Game::Core::GameBehaviour {
public:
    bool followX = true;
    bool followY = true;
    bool followZ = true;
    bool setTransformToFollowOffsetManually = false;
    Engine::Vector3 transformToFollowOffset;
    Engine::Ref<Engine::Transform> transformToFollow;
    bool useMainCameraSpaceOffset = false;

    void Setup(Engine::Transform* target);
    void Setup(Engine::Vector3 currentPosition, Engine::Transform* target);
    /// Takes the target and measures the offset, without moving.
    void SetTransformToFollow(Engine::Transform* target);
    void SetTransformToFollowOffset(Engine::Vector3 offset) { transformToFollowOffset = offset; }
    void SetUseMainCameraSpaceOffset(bool on) { useMainCameraSpaceOffset = on; }
    void Toggle(bool on) { SetEnabled(on); }

    /// The transform of the main camera, for the camera-space offset (none: offsets stay world).
    static void SetMainCameraTransform(Engine::Transform* camera) { _mainCamera = camera; }

protected:
    void Awake() override { Setup(transformToFollow.get()); }
    void LateUpdate() override { TryToUpdatePosition(); }

private:
    void TryToSetupTransformToFollowOffset();
    void TryToUpdatePosition();
    Engine::Vector3 GetNewPosition() const;
    Engine::Vector3 ResolveOffset() const;

    static inline Engine::Ref<Engine::Transform> _mainCamera;
};

}  // namespace Game::Utils::Others
