#pragma once
// PlaneDragHandler: the slingshot launch. The player touches the plane resting on the ramp, pulls
// it back between two limits along z and lets go. A pull of at least half the range launches the
// plane with a spring-like push towards its start, stronger with each slingshot level; a shorter
// pull, a release outside the Launch state or one the plane tickets do not allow glides the plane
// back to its start. When the launched plane passes its start the ropes let go, a ticket is spent
// and the launch is announced.
//
// One handler per level scene, serving one launch (the scene is loaded again for the next one).
// Presses reach OnPointerDown through the touch area of the gameplay canvas (PlaneDragTouchArea)
// while its canvas group accepts pointers; the drag follows the pointer until it lifts.
//
// Geometry: z is the launch axis, the plane flies towards +z. The front limit is the poles' z plus
// 10, the rear limit the z of minPlanePositionZPoint; the stretch is 0 at the front limit and 1 at
// the rear one. Positions are read from the main body's transform, which the drag writes (the
// body's simulated pose catches up at the next physics step).

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/GameStates/GameState.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/UI/Handlers/Others/Seams/IPlaneDragHandlerContext.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class Rigidbody;
}
namespace Engine::UI {
class CanvasGroup;
}
namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::UI::Handlers::Others {

class PlaneDragHandler : public Engine::Clonable<PlaneDragHandler, Core::GameBehaviour>,
                         public Engine::IInjectable,
                         public Core::IEventSubscriberDeclarator {
public:
    using PlaneVehicle = Features::PlaneFlight::PlaneVehicle;

    static constexpr float FrontLimitOffset = 10.0f;
    static constexpr float MinStretchToLaunch = 0.5f;
    static constexpr float TouchSphereRadius = 1.0f;
    static constexpr float ResetSeconds = 0.5f;
    /// A launch whose plane has not passed its start point by then is put back (seconds).
    static constexpr float LaunchTimeOutSeconds = 2.0f;
    /// Full stretch comes a little before the screen's very edge.
    static constexpr float FullStretchMargin = 1.08f;
    static constexpr float RopeStretchSoundMinZMove = 0.2f;
    static constexpr float RopeStretchSoundMinSeconds = 0.025f;

    // ---- settings (scene) ------------------------------------------------------------------------
    float minLaunchSpeedMultiplier = 22.0f;
    float extraLaunchSpeedMultiplierPerSlingshotLevel = 0.4f;
    bool makePlaneStickToFloor = false;
    Engine::Ref<Engine::Transform> planeLookAtPoint;
    Engine::Ref<Engine::Transform> slingshotPolesParent;
    Engine::Ref<Engine::Transform> minPlanePositionZPoint;
    /// The touch area's group: the plane can be grabbed only while it is interactable and blocks rays.
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    /// Not read.
    float maxHapticIntensity = 1.0f;
    float autoLaunchPullSeconds = 0.25f;
    int autoLaunchSettleFixedFrames = 2;

    // ---- services (container; public for tests) --------------------------------------------------
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Seams::IPlaneDragHandlerContext* context = nullptr;

    // ---- state -----------------------------------------------------------------------------------
    Engine::Ref<PlaneVehicle> plane;
    bool inputtingDragPlane = false;
    bool isLaunchState = false;
    bool startedLaunchingPlane = false;
    float lastRopeStretchSoundPlayedTime = 0.0f;
    Engine::Vector3 startingPlanePosition;
    Engine::Quaternion startingPlaneRotation = Engine::Quaternion::identity();
    Engine::Vector3 onStartedTouchingWorldPositionDifference;
    float initialLaunchSpeedMultiplier = 0.0f;
    float launchSpeedMultiplierFactorPerLevel = 0.0f;

    // ---- static events (no payload) --------------------------------------------------------------
    static inline Engine::Event<> onDraggingPlane;
    static inline Engine::Event<> onAboutToLaunchPlane;
    static inline Engine::Event<> onTriggeredReleaseConnections;
    static inline Engine::Event<> onLaunchedPlane;
    static inline Engine::Event<> onResetPlane;
    /// Drops every listener of the five events (tests).
    static void ResetStaticEvents();

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    // ---- operations ------------------------------------------------------------------------------
    /// The power bar's factor acts on the level-0 part of the launch multiplier.
    void UpdateMinLaunchSpeedWithPowerBar(float multiplier) { initialLaunchSpeedMultiplier *= multiplier; }
    /// Pulls the plane back by pullDistance of the range (clamped to [0, 1]) and launches it,
    /// whatever the stretch and the tickets. False when there is no plane or main body, or the
    /// launch has begun or is over.
    bool TryAutoLaunchFromPull(float pullDistance);
    bool TryGetCurrentSlingshotForceData(float& masslessForceMagnitude, float& totalMass,
                                         float& forceMagnitude);
    float GetCurrentSlingshotForceMagnitude();
    float GetMaxZDistance() const;
    float GetMaxMasslessLaunchForceMagnitude(int slingshotUpgradeLevel) const;
    float GetMasslessLaunchForceMagnitudeAtZDistance(float zDistance, int slingshotUpgradeLevel) const;

    float GetMaxPlanePositionZ() const;
    float GetMinPlanePositionZ() const;
    float GetSlingshotStretchPercentage();
    float GetLaunchSpeedMultiplierAtSlingshotUpgradeLevel(int slingshotUpgradeLevel) const;
    int CurrentSlingshotLevel() const;

    // ---- pointer hooks ---------------------------------------------------------------------------
    /// The touch area takes pointers (its group is interactable and blocks rays).
    bool AcceptsPointers() const;
    /// Makes the touch area take pointers or not.
    void ToggleTouchArea(bool on);
    /// A pointer went down on the touch area at a screen position (pixels, origin bottom-left).
    void OnPointerDown(Engine::Vector2 screenPosition);
    void OnPointerUp();

    /// The camera ray through the screen point met with the plane y = positionY (null camera or a
    /// ray parallel to the plane: false).
    static bool GetScreenPointToWorldPointAtPositionY(Engine::Vector2 screenPoint, float positionY,
                                                      Engine::Vector3& worldPoint);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    Engine::Rigidbody* MainBody() const;
    /// The factor on the finger's travel along z that lets a pull to the screen's bottom edge
    /// reach the rear limit (1 when the screen already allows it).
    float PullGainForTouch(Engine::Vector2 screenPosition, float positionY, float touchZ, float bodyZ) const;
    void CheckLaunchMultipliers();
    void SetupPlaneReferences(PlaneVehicle* vehicle);
    void OnGameStateChanged(Core::GameStates::GameState previous, Core::GameStates::GameState next);
    bool GetRelativePlaneTouchToWorldPosition(Engine::Vector3& worldPoint) const;
    void DragPlane();
    void MakePlaneLookAtPlaneLookAtPoint();
    void UpdateDragHaptics();
    void ReleaseDrag();
    Engine::Vector3 GetLaunchDirection() const;
    Engine::Vector3 GetCurrentMasslessLaunchForce(Engine::Vector3 direction);
    void AddForceToOtherRigidbodies(Engine::Vector3 masslessForce);
    void ReleaseConnections();
    void OnLaunchedPlane();
    bool HapticsOn() const;
    void PlaySound(const char* clip, float pitch);

    Engine::Routine ResetPlaneRoutine();
    Engine::Routine LaunchPlaneRoutine();
    Engine::Routine AutoPullRoutine(float pullDistance);

    Engine::Coroutine _resetRoutine;
    /// The running automatic pull, or the launch it started.
    Engine::Coroutine _autoPullRoutine;
    Engine::Coroutine _launchRoutine;
    bool _subscribed = false;
    float _touchStartZ = 0.0f;
    float _pullGain = 1.0f;
};

}  // namespace Game::UI::Handlers::Others
