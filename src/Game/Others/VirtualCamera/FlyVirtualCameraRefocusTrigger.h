#pragma once
// FlyVirtualCameraRefocusTrigger: a zone along the course; when the plane flies in, the fly camera
// turns to a new angle and distance (FlyVirtualCameraRefocusBehavior does the turning). The zone
// hears its trigger collider through a ColliderListener while its subscriptions are made.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"

namespace Game::Others::VirtualCamera {

class FlyVirtualCameraRefocusTrigger
    : public Engine::Clonable<FlyVirtualCameraRefocusTrigger, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    /// The fly camera's new local Euler angles, degrees.
    Engine::Vector3 refocusLocalEulerAngles;
    /// The fly camera's new body follow offset, metres.
    Engine::Vector3 refocusDistanceOffset;
    Engine::Ref<Utils::Others::ColliderListener> triggerListener;

    /// A plane collider entered this zone (once per entering collider).
    static inline Engine::Event<FlyVirtualCameraRefocusTrigger*> onPlaneEnteredTrigger;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(triggerListener); }

private:
    void OnTriggerEntered(Utils::Others::ColliderListener* listener, Engine::Collider* other);
};

}  // namespace Game::Others::VirtualCamera
