#pragma once
// GameplayCameraController: directs the level's rendering camera through the virtual cameras of
// the rig: one for the upgrade screen, the slingshot, the flying plane, rocket boosts and the
// slingshot tier-upgrade show. The gameplay handler picks a CameraMode; the controller switches to
// that camera (the brain blends), sets poses, lenses and follow settings from GameplayCameraConfig
// (by level theme and engine upgrade level), widens the field of view with speed or altitude and
// shakes the camera while rockets burn.
//
// The follow half (which plane point the flight cameras follow and look at, the three follow
// modes, the hidden advanced follow target, the crash framing and its proxy transition) is in
// GameplayCameraControllerFollow.cpp and GameplayCameraControllerCrash.cpp; the crash view (an
// aim on the wreck or the pole, the camera kept above the ground) in
// GameplayCameraControllerCrashView.cpp.
//
// Each camera's scene settings are taken once, the first time the controller sees it, and are what
// a missing configuration record restores. Flight effects (noise, field of view) act only while the
// target plane is Flying. Missing cameras are skipped everywhere.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Features/GameplayCamera/CameraMode.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraAdvancedPlaneFollowingConfig.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraFollowMode.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraParams.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraTransitionConfig.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "engine/CameraRig/CameraBlendDefinition.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/NoiseProfile.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/AnimationCurve.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Rendering/Camera.h"

namespace Engine {
class ComposerAim;
class Rigidbody;
}  // namespace Engine
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Data {
class LevelData;
enum class LevelTheme : int32_t;
}  // namespace Game::Data

namespace Game::Features::GameplayCamera {

namespace Config {
struct GameplayCameraLevelConfig;
}
namespace Seams {
class IGameplayCameraContext;
}

class GameplayCameraController : public Core::GameBehaviour, public Engine::IInjectable {
public:
    using VirtualCamera = Others::VirtualCamera::VirtualCamera;
    using PlaneVehicle = PlaneFlight::PlaneVehicle;

    /// A camera's settings as found in the scene, taken the first time it is seen.
    struct VirtualCameraDefaults {
        Engine::Vector3 LocalPosition;
        Engine::Quaternion LocalRotation;
        Engine::Ref<Engine::Transform> LookAt;
        bool hasBody = false;
        Engine::Vector3 FollowOffset;
        float XDamping = 0.0f, YDamping = 0.0f, ZDamping = 0.0f;
        Engine::FollowBindingMode BindingMode = Engine::FollowBindingMode::LockToTargetWithWorldUp;
        Engine::AngularDampingMode AngularDampingMode = Engine::AngularDampingMode::Euler;
        float PitchDamping = 0.0f, YawDamping = 0.0f, RollDamping = 0.0f, AngularDamping = 0.0f;
        bool hasAim = false;
        float HorizontalDamping = 0.0f, VerticalDamping = 0.0f;
        float ScreenX = 0.5f, ScreenY = 0.5f;
        float DeadZoneWidth = 0.0f, DeadZoneHeight = 0.0f, SoftZoneWidth = 0.0f, SoftZoneHeight = 0.0f;
        float BiasX = 0.0f, BiasY = 0.0f;
        bool hasLens = false;
        float FieldOfView = 60.0f;
    };

    // ---- scene references ------------------------------------------------------------------------
    /// The rendering camera (only its presence matters).
    Engine::Ref<Engine::Camera> gameplayCamera;
    /// The rig's brain on the rendering camera.
    Engine::Ref<Engine::CameraBrain> cameraBrain;
    Engine::Ref<VirtualCamera> slingshotModeVirtualCamera;
    Engine::Ref<VirtualCamera> upgradeModeVirtualCamera;
    Engine::Ref<VirtualCamera> flyModeVirtualCamera;
    /// Configured like the fly camera; never selected by a mode.
    Engine::Ref<VirtualCamera> rocketsBoostVirtualCamera;
    Engine::Ref<VirtualCamera> slingshotTierUpgradeVirtualCamera;
    /// The shake while rockets burn.
    std::shared_ptr<const Engine::NoiseProfile> boostNoiseProfile;

    // ---- written by the gameplay handler -------------------------------------------------------
    /// Rockets are burning.
    bool isBoosting = false;
    /// Field of view while boosting (degrees).
    float rocketsBoostTargetFov = 100.0f;

    // ---- the crash view --------------------------------------------------------------------------
    /// Metres kept between the crash camera and the ground below it.
    static constexpr float CrashViewGroundClearance = 2.5f;
    /// Height in the picture (0 bottom, 1 top) where an aim added for the crash keeps its target:
    /// a little low, so the pole and the labels over it stay in the picture.
    static constexpr float CrashViewScreenY = 0.38f;
    /// Metres above the camera where the ground probe starts.
    static constexpr float CrashViewProbeHeight = 300.0f;

    // ---- interface -------------------------------------------------------------------------------
    void Inject(Engine::Resolver& resolver) override;

    /// Slingshot, Upgrade, Fly and SlingshotTierUpgrade select this controller's camera of the mode;
    /// EngineTierUpgrade selects customVirtualCamera; anything else does nothing.
    void SwitchToCameraMode(CameraMode mode, VirtualCamera* customVirtualCamera = nullptr);
    /// Remembers the plane and refreshes the follow targets.
    void SetCameraTarget(PlaneVehicle* vehicle);
    void ToggleRocketsBoostVirtualCamera(bool on) { isBoosting = on; }
    /// Checks the references and registers the cameras again.
    void RefreshReferences();
    /// Resolves the configuration for the current level and engine level and applies it.
    void ApplyConfig();
    /// The first registered camera that is on; else the camera last switched to.
    VirtualCamera* GetCurrentVirtualCamera() const;

    // Follow operations (GameplayCameraControllerFollow.cpp, GameplayCameraControllerCrash.cpp).
    /// The plane becomes the target and the flight cameras are set up for it.
    void RefreshFollowTargets(PlaneVehicle* vehicle);
    /// The current camera follows followTarget; after a crash through the crash framing.
    void SetCurrentCameraFollow(Engine::Transform* followTarget);
    /// The current camera's body position damping (seconds).
    void SetCurrentCameraDamping(float xDamping, float yDamping, float zDamping);
    /// The fly camera stops following.
    void ClearFlyModeCameraFollow();
    /// When the slingshot camera is current: it follows the plane's camera follow point, looks at
    /// nothing, and jumps to its place.
    void TryResetSlingshotCameraAfterReload(PlaneVehicle* vehicle);
    /// Kills a running crash transition without finishing it; destroyProxy also removes the proxy.
    void StopCrashFollowTransition(bool destroyProxy);

    // ---- queries (diagnostics and tests) ---------------------------------------------------------
    const std::vector<Engine::Ref<VirtualCamera>>& virtualCamerasList() const { return _virtualCamerasList; }
    const VirtualCameraDefaults* GetDefaults(const VirtualCamera* camera) const;
    PlaneVehicle* targetVehicle() const;
    const Config::GameplayCameraParams& cameraParams() const { return _cameraParams; }
    const std::optional<Config::GameplayCameraTransitionConfig>& activeTransitionConfig() const {
        return _activeTransitionConfig;
    }
    Config::GameplayCameraFollowMode followMode() const { return _followMode; }
    const Config::GameplayCameraAdvancedPlaneFollowingConfig& advancedPlaneFollowingConfig() const {
        return _advancedPlaneFollowingConfig;
    }
    bool isAdvancedPlaneFollowingActive() const { return _isAdvancedPlaneFollowingActive; }
    Engine::Transform* advancedPlaneFollowTarget() const { return _advancedPlaneFollowTarget.get(); }
    Engine::Transform* crashFollowTransitionProxy() const { return _crashFollowTransitionProxy.get(); }
    bool isCrashFollowTransitionRunning() const { return static_cast<bool>(_crashFollowTransitionTween); }
    bool hasPendingSwitch() const { return static_cast<bool>(_pendingSwitch); }
    /// The flight camera that has the crash view, or null before a crash.
    VirtualCamera* crashViewCamera() const { return _crashViewCamera.get(); }

    /// The parameter group for an engine level, or null (exposed for its rules).
    static const Config::GameplayCameraParams* ResolveCameraParams(
        const Config::GameplayCameraLevelConfig& level, int engineLevel, int tierStep);
    /// The rotation delta filter of the advanced target (exposed for its rules).
    static Engine::Quaternion ApplyAdvancedFollowRotationDelta(Engine::Quaternion current,
                                                               Engine::Quaternion delta,
                                                               Engine::Vector3 rotationAxis);

protected:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Set-up and configuration (GameplayCameraController.cpp).
    bool CheckReferences();
    void RegisterCameras();
    void TakeDefaults();
    void TakeDefaults(VirtualCamera* camera);
    bool TryResolveConfigContext(const Data::LevelData*& level, int& engineLevel, int& tierStep);
    const Config::GameplayCameraLevelConfig* TryResolveLevelConfig(Data::LevelTheme theme) const;
    void ApplyResolvedParams();
    void ApplyGameplayCameraParams();
    void ApplyAltitudeZoomConfig();
    void ApplyFlightOffset(VirtualCamera* camera);
    void ApplyVirtualCameraTransform(VirtualCamera* camera,
                                     const std::optional<Config::GameplayCameraTransformConfig>* record);
    void ApplyRocketsBoostTargetFov();
    void ApplyTransitionConfig();
    void SwitchToVirtualCamera(VirtualCamera* camera);
    void SetCurrentVirtualCamera(VirtualCamera* camera);
    Engine::Routine DelayedSwitchRoutine(Engine::Ref<VirtualCamera> camera, float seconds);
    void OnPlaneTierUpgraded(bool started);
    void OnUpgradeWithoutSetup(Managers::Upgrades::UpgradeType type);
    // Per physics step (GameplayCameraControllerStep.cpp).
    void ClearNoise(Engine::NoiseComponent* noise) const;
    void UpdateFieldOfView(Engine::RigCamera& live, PlaneVehicle& plane);

    // Following (GameplayCameraControllerFollow.cpp).
    Engine::Transform* ResolveFollowTarget(PlaneVehicle* vehicle) const;
    Engine::Transform* ResolveCrashBodyTarget(PlaneVehicle* vehicle) const {
        return ResolveFollowTarget(vehicle);
    }
    Engine::Rigidbody* ResolveMainBody(PlaneVehicle* vehicle) const;
    bool ShouldUseAdvancedPlaneFollowing() const;
    Engine::Transform* ResolveFollowTargetForVehicle(PlaneVehicle* vehicle);
    void ResetAdvancedTrackingState();
    Engine::Transform* EnsureAdvancedPlaneFollowTarget();
    void SyncAdvancedPlaneFollowingState();
    void UpdateAdvancedPlaneFollowTarget();
    void ApplyFollowDirectionConfig();
    void ApplyFollowDirectionForVirtualCamera(VirtualCamera* camera);
    void RestoreBodyDefaults(VirtualCamera* camera);
    void RestoreAimDefaults(VirtualCamera* camera);
    VirtualCamera* LiveFlightCamera() const;
    bool IsPlaneCrashed() const;
    // Crash framing (GameplayCameraControllerCrash.cpp).
    void EnforceCrashOrientation(VirtualCamera* camera, bool flag);
    void AlignCrashCameraTargets(VirtualCamera* camera);
    bool TryStartCrashFollowTransition(VirtualCamera* targetCamera, Engine::Transform* previousFollow,
                                       Engine::Transform* followTarget, Engine::Transform* lookAtTarget,
                                       bool useFollowTargetDirection);
    Engine::Quaternion ResolveCrashTransitionTargetRotation(Engine::Quaternion rotation) const;
    Engine::Transform* EnsureCrashFollowTransitionProxy();
    Engine::Routine CrashFollowTransitionRoutine(Engine::Ref<VirtualCamera> camera,
                                                 Engine::Ref<Engine::Transform> follow,
                                                 Engine::Ref<Engine::Transform> lookAt,
                                                 bool useFollowTargetDirection, float delay, float duration,
                                                 Engine::AnimationCurve curve);
    bool IsFlagPole(const Engine::Transform* target) const;
    // The crash view (GameplayCameraControllerCrashView.cpp).
    void BeginCrashView(VirtualCamera* camera);
    /// At the crash, when the handler has not framed it yet: the live flight camera's crash view.
    void BeginCrashViewOfLiveCamera();
    void EndCrashView();
    std::optional<float> CrashViewGroundHeight(Engine::Vector3 at);
    void KeepCrashViewAboveGround();

    Managers::RemoteConfigs::IRemoteConfigsManager* _remoteConfigsManager = nullptr;
    Seams::IGameplayCameraContext* _context = nullptr;

    std::vector<Engine::Ref<VirtualCamera>> _virtualCamerasList;
    std::vector<std::pair<Engine::Ref<VirtualCamera>, VirtualCameraDefaults>> _virtualCameraDefaults;
    Engine::Ref<PlaneVehicle> _targetVehicle;
    Engine::Ref<VirtualCamera> _currentVirtualCamera;
    std::optional<Config::GameplayCameraTransitionConfig> _activeTransitionConfig;
    Engine::CameraBlendDefinition _defaultBlendDefinition{Engine::CameraBlendStyle::EaseInOut, 0.5f};
    bool _defaultBlendCaptured = false;
    Engine::Coroutine _pendingSwitch;
    bool _defaultsCaptured = false;
    Config::GameplayCameraParams _cameraParams;
    bool _justLoaded = true;
    bool _missingCameraReferencesLogged = false;

    // Altitude zoom in effect.
    bool _altitudeZoomEnabled = false;
    float _minAltitude = 0.0f, _maxAltitude = 1.0f, _minAltitudeFov = 1.0f, _maxAltitudeFov = 1.0f;
    float _altitudeLerpSpeed = 0.0f;

    // Following.
    Config::GameplayCameraFollowMode _followMode = Config::GameplayCameraFollowMode::PlaneFollowing;
    Config::GameplayCameraAdvancedPlaneFollowingConfig _advancedPlaneFollowingConfig;
    Engine::Ref<Engine::Transform> _advancedPlaneFollowTarget;
    Engine::Ref<Engine::Transform> _advancedPlaneFollowSource;
    Engine::Ref<Engine::Rigidbody> _advancedPlaneFollowSourceRigidbody;
    bool _advancedPlaneFollowStateInitialized = false;
    bool _advancedPlaneFollowHasPreviousSourceRotation = false;
    Engine::Quaternion _advancedPlaneFollowPreviousSourceRotation;
    bool _isAdvancedPlaneFollowingActive = false;
    std::vector<Engine::Ref<VirtualCamera>> _camerasWithAddedAim;
    Engine::Ref<Engine::Transform> _crashFollowTransitionProxy;
    Engine::Coroutine _crashFollowTransitionTween;

    // The crash view.
    Engine::Ref<VirtualCamera> _crashViewCamera;
    Engine::Ref<Engine::ComposerAim> _crashViewAim;
    Engine::Subscription _crashViewSystem;
    std::array<Engine::RaycastHit, 16> _crashViewHits{};
};

}  // namespace Game::Features::GameplayCamera
