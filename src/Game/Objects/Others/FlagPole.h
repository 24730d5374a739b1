#pragma once
// FlagPole: the pole planted where a crashed flight came to rest. It carries the anchors under
// which the gameplay handler hangs the plane's distance label and the new-record label. The
// static helpers are the geometry of a flight's end that the gameplay handler uses: how far the
// plane flew, the plane's forwardmost point and the ground below it where the pole stands.
//
// Units: metres, world space.

#include <optional>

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
    /// The ground a pole for the forwardmost point q stands on: the nearest hit below
    /// q + (0, 50, 5) on the default ray layers that is neither a trigger nor a part of the plane;
    /// none when the ray finds nothing else (the caller keeps q, never the world origin).
    static std::optional<Engine::Vector3> GroundBelow(Engine::Vector3 q);
};

}  // namespace Game::Objects::Others
