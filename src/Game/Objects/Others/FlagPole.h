#pragma once
// FlagPole: the pole planted where a crashed flight came to rest. It carries the anchors under
// which the gameplay handler hangs the plane's distance label and the new-record label. The
// static helpers are the geometry of a flight's end that the handler asks for: how far the plane
// flew, the plane's forwardmost point and where on the ground below it the pole stands.
//
// Units: metres, world space.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Objects::Others {

class FlagPole : public Engine::Clonable<FlagPole, Core::GameBehaviour> {
public:
    Engine::Ref<Engine::Transform> distanceCounterLabelPoint;
    Engine::Ref<Engine::Transform> newRecordLabelPoint;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(distanceCounterLabelPoint);
        map.Remap(newRecordLabelPoint);
    }

    /// Horizontal distance (x and z) between the distance label and the slingshot poles,
    /// truncated towards zero; 0 for anything that is not a finite number.
    static int FlightDistance(Engine::Vector3 labelPosition, Engine::Vector3 slingshotPolesPosition);
    /// The point of the combined bounds of the plane's main-body colliders closest to the main
    /// body's position moved 50 m forward (+z); the main body's position without colliders.
    static Engine::Vector3 PlaneForwardmostPoint(Features::PlaneFlight::PlaneVehicle& plane);
    /// Where the pole stands for a plane whose forwardmost point is q: q itself when the plane
    /// left the safe limits; else the first ground below q + (0, 50, 5) that is not the plane.
    /// When the ray finds nothing but the plane, q (never the world origin).
    static Engine::Vector3 FindPlantPosition(Engine::Vector3 q, bool planeExceededSafeLimits);
};

}  // namespace Game::Objects::Others
