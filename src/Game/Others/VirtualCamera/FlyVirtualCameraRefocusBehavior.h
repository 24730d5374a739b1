#pragma once
// FlyVirtualCameraRefocusBehavior: turns the fly camera to the framing of the refocus zone the
// plane last entered: its local rotation and its body follow offset move there over 1 s with an
// in-out sine ease. Entering the current zone again does nothing; a new zone's moves start without
// stopping an earlier zone's. Nothing brings the camera back from a refocus.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "engine/Core/Ref.h"

namespace Game::Others::VirtualCamera {

class FlyVirtualCameraRefocusTrigger;

class FlyVirtualCameraRefocusBehavior
    : public Engine::Clonable<FlyVirtualCameraRefocusBehavior, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    static constexpr float REFOCUS_SECONDS = 1.0f;

    Engine::Ref<VirtualCamera> flyVirtualCamera;
    /// The zone that last refocused the camera.
    Engine::Ref<FlyVirtualCameraRefocusTrigger> currentFlyVirtualCameraRefocusTrigger;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

    /// The refocus of a zone (what the zone's event triggers).
    void OnPlaneEnteredTrigger(FlyVirtualCameraRefocusTrigger* trigger);

private:
    Engine::Routine RotateRoutine(Engine::Quaternion to);
    Engine::Routine OffsetRoutine(Engine::Vector3 to);
};

}  // namespace Game::Others::VirtualCamera
