#pragma once
// FlyVirtualCameraTerrainAlignedHorizon: inside a horizon zone, tilts the world's gravity and the
// fly camera with the slope of the terrain under the plane, so that the plane flies along a
// hillside as if it were level. Between a zone's entry (in flight only) and the first exit, crash,
// finish line or end of the flight, it probes the terrain ahead and behind the plane every
// raycastTimeRate seconds (in Update, ahead of the blob shadows' ray batch) and eases gravity
// (always 40 m/s^2 long while tilted), the camera's follow offset and its local rotation towards
// the slope (in LateUpdate). On leaving, gravity comes back at once and the camera over
// resetDuration seconds.
//
// It subscribes to its signals when it starts, owned by itself.

#include <array>

#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {
class FollowBody;
class Rigidbody;
}  // namespace Engine
namespace Game::Core::GameStates {
class IGameStateMachine;
enum class GameState : int32_t;
}  // namespace Game::Core::GameStates
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Others::VirtualCamera {

class FlyVirtualCameraTerrainAlignedHorizon
    : public Engine::Clonable<FlyVirtualCameraTerrainAlignedHorizon, Engine::Behaviour>,
      public Engine::IInjectable {
public:
    static constexpr float TILTED_GRAVITY = 40.0f;

    Engine::Ref<VirtualCamera> flyVirtualCamera;
    /// Degrees per second by which the target gravity may turn.
    float gravityMaxAngularChangeRate = 20.0f;
    /// Seconds between terrain probes.
    float raycastTimeRate = 0.05f;
    /// Metres ahead of the plane of the second probe.
    float planeForwardCastOffset = 40.0f;
    /// Smoothing rates, per second.
    float gravitySmooth = 8.0f;
    float cameraOffsetSmooth = 5.0f;
    float cameraRotationSmooth = 5.0f;
    /// Seconds of the return to the normal camera.
    float resetDuration = 1.0f;

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(flyVirtualCamera); }

    bool isActive() const { return _isActive; }
    Engine::Vector3 targetGravity() const { return _targetGravity; }
    Engine::Vector3 targetCameraOffset() const { return _targetCameraOffset; }
    Engine::Quaternion targetCameraRotation() const { return _targetCameraRotation; }
    bool isResetting() const { return _resetting; }

    /// Starts the tilt (in flight only, once until deactivated).
    void Activate();
    /// Stops it: gravity back at once, the camera over resetDuration.
    void Deactivate();

protected:
    void Start() override;
    /// Probes the terrain (in the update phase, ahead of the shadow batch).
    void Update() override;
    /// Eases gravity and the camera towards the probed slope.
    void LateUpdate() override;

private:
    void OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* plane);
    void OnGameStateChanged(Core::GameStates::GameState previous, Core::GameStates::GameState next);
    void Probe();
    bool Raycast(float distance, Engine::Vector3& point);
    void Smooth(float dt);
    void StepReset(float dt);

    Core::GameStates::IGameStateMachine* _gameStateMachine = nullptr;
    Engine::Ref<Engine::FollowBody> _flyBody;
    Engine::Ref<Engine::Rigidbody> _planeBody;
    std::array<Engine::RaycastHit, 20> _hits{};
    bool _isActive = false;
    float _lastRaycastTime = 0.0f;
    Engine::Vector3 _defaultGravity;
    Engine::Vector3 _defaultCameraOffset;
    Engine::Quaternion _defaultCameraRotation;
    Engine::Vector3 _targetGravity;
    Engine::Vector3 _targetCameraOffset;
    Engine::Quaternion _targetCameraRotation;
    // The return to the defaults.
    bool _resetting = false;
    float _resetElapsed = 0.0f;
    Engine::Vector3 _resetFromOffset;
    Engine::Quaternion _resetFromRotation;
};

}  // namespace Game::Others::VirtualCamera
