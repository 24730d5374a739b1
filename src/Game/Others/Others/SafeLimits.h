#pragma once
// SafeLimits: an invisible box around the plane's start. Once a second it checks how far the
// plane has gone from where it was created; past xRange to either side, yUp above or yDown below
// it raises OnPlaneExceedsLimits once and stops watching (the gameplay handler ends the flight).
// The forward axis is not limited. Each new plane restarts the watch from its own start.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Vector3.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Others::Others {

class SafeLimits final : public Engine::Clonable<SafeLimits, Core::GameBehaviour>,
                         public Core::IEventSubscriberDeclarator {
public:
    float xRange = 600.0f;
    float yUp = 600.0f;
    float yDown = -200.0f;
    /// Where the watched point was when the plane was created, and the point itself.
    Engine::Vector3 startPosition;
    Engine::Ref<Engine::Transform> plane;

    /// yUp, then xRange: raised each time a plane is created.
    static inline Engine::Event<float, float> OnSetupSafeLimits;
    static inline Engine::Event<> OnPlaneExceedsLimits;

    /// The periodic test.
    void Check();
    /// Watches a new plane from where it is now.
    void OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* vehicle);
    bool watching() const { return bool(_watch); }

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(plane); }

private:
    Engine::Routine WatchRoutine();
    Engine::Coroutine _watch;
};

}  // namespace Game::Others::Others
