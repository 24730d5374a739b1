#pragma once
// PlaneFlightController: the plane's arcade aerodynamics, on a child object of its own in every
// plane template. It starts disabled; the gameplay handler enables it once the plane has left the
// launch platform, and switches its object off at the crash. Every physics step, while enabled,
// it turns the main body's motion and the joystick into forces and attitude, in this order:
//   1. lift and drag from the angle of attack (with the stall rule), for each wing body;
//   2. rotation from the joystick (fixed or free mode), or a running stabilisation;
//   3. the optional sideways movement that replaces turning;
//   4. the optional exchange between height and forward speed;
//   5. engine thrust at each engine's root.
// Gravity and the integration of the forces are the physics engine's.
//
// Frame and signs: world x right, y up, z forward. Positive pitch input (stick up) with a
// positive xRotSpeed turns the nose down; positive roll input (stick right) with a positive
// zRotSpeed lowers the right wing. Angles in degrees unless marked; speeds in metres per second.
//
// Numbers from outside (joystick, tuning, the bodies' state) are sanitised so that no step hands a
// NaN or infinite force or attitude to the physics engine: such a term is dropped for the step.

#include <optional>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Features/PlaneFlight/PlaneFlightControllerConfigHook.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/AnimationCurve.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::UI::Handlers::JoystickHandler {
class JoystickHandler;
}
namespace Game::Models::PlaneModels {
class PlaneModel;
}

namespace Game::Features::PlaneFlight {

class PlaneVehicle;

class PlaneFlightController : public Engine::Clonable<PlaneFlightController, Game::Core::GameBehaviour>,
                              public Game::Core::IEventSubscriberDeclarator,
                              public Engine::IInjectable {
public:
    /// One engine: where its thrust acts (it counts only while that object is itself active).
    struct PlaneEngine {
        Engine::Ref<Engine::Transform> engineRoot;
        float thrust = 0.0f;

        float Thrust() const { return thrust; }
        void SetThrust(float value) { thrust = value; }
        /// engineRoot exists and its own object is switched on (parents are not consulted).
        bool IsActive() const;
        /// engineRoot's world position.
        Engine::Vector3 Position() const;
    };

    /// The flight state of one wing body, for the developer flight screens.
    struct TelemetrySnapshot {
        float Altitude = 0.0f;
        Engine::Vector3 Velocity;
        float Speed = 0.0f;
        float AngleOfAttackDegrees = 0.0f;
        float LiftCoefficient = 0.0f;
        float DragCoefficient = 0.0f;
        Engine::Vector3 LiftForce;
        Engine::Vector3 DragForce;
        bool IsStalling = false;
    };

    // ---- tuning (template values; a remote parameter set overrides them at enable) --------------
    bool individualParts = false;
    bool fixedRotation = false;
    /// Degrees per second of roll per unit of horizontal input.
    float zRotSpeed = 0.0f;
    /// Degrees per second of pitch per unit of vertical input.
    float xRotSpeed = 0.0f;
    float liftMult = 0.0f;
    float dragMult = 0.0f;
    /// This plane's share of its tier's LiftMult and DragMult (its plane file's "liftScale" and
    /// "dragScale"): a lighter plane flying a tier tuned for a heavier one gets its lift per
    /// kilogram, not more. Applied with every parameter set.
    float planeLiftScale = 1.0f;
    float planeDragScale = 1.0f;
    /// Incidence of the reference direction used for the angle of attack.
    float angleOfAttackOffsetDegrees = -5.0f;
    float stallForwardSpeed = 5.0f;
    float stallTotalSpeed = 10.0f;
    /// Largest lift force (newtons) while stalling.
    float stallLiftForceClamp = 100.0f;
    float liftDefaultSinMultiplier = 2.0f;
    float liftLowAngleSinMultiplier = 6.0f;
    float liftLowAngleMultiplier = 0.9f;
    float liftLowAngleThresholdDegrees = 22.5f;
    float liftHighAngleThresholdDegrees = 157.5f;
    /// Share of the lift kept when fully stalled (clamped to 0..1).
    float liftPostStallLiftRetention = 1.0f;
    float dragDefaultCosMultiplier = 2.0f;
    float dragDefaultMultiplier = 1.0f;
    float dragBaseCoefficient = 0.0f;
    float dragInducedLiftSquaredMultiplier = 0.0f;
    bool useXAxisMovementInsteadOfTurning = false;
    float xAxisMovementSpeed = 25.0f;
    float xAxisMovementAcceleration = 60.0f;
    float xAxisMovementRollMaxAngle = 25.0f;
    float xAxisMovementRollChangeSpeed = 120.0f;
    bool usePitchEnergyExchange = false;
    float pitchEnergyExchangeDownRate = 1.5f;
    float pitchEnergyExchangeDownEfficiency = 0.9f;
    float pitchEnergyExchangeUpRate = 1.25f;
    float pitchEnergyExchangeUpEfficiency = 0.8f;
    /// Seconds of the initial stabilisation; 0 or less: none.
    float stabilizationDuration = 0.0f;
    /// Pitch the stabilisation turns to (positive: nose up).
    float stabilizationTargetPitchDegrees = 0.0f;
    std::optional<Engine::AnimationCurve> stabilizationCurve;
    /// Idle seconds before an automatic stabilisation; 0 or less: never.
    float stabilizationAutoAfterIdleSeconds = 0.0f;
    float stabilizationAutoDurationSeconds = 0.0f;
    std::optional<Engine::AnimationCurve> stabilizationAutoCurve;
    bool stabilizationLevelWings = false;
    bool stabilizationAlignToLaunchForward = false;

    // ---- references set on the template ---------------------------------------------------------
    Engine::Ref<PlaneVehicle> plane;
    Engine::Ref<UI::Handlers::JoystickHandler::JoystickHandler> joystickHandler;
    std::vector<PlaneEngine> engines;

    /// Where the remote parameter set comes from (the container fills it).
    PlaneFlightControllerConfigHook configHook;

    // ---- operations -------------------------------------------------------------------------------
    /// Another plane's wing loss is ignored; this plane's switches to individual parts and the
    /// free rotation mode for the rest of the flight.
    void OnPlaneLostRealWing(PlaneVehicle* planeInstance);
    /// Starts the initial stabilisation (stabilizationDuration, stabilizationCurve).
    void StartStabilization();
    /// Starts an automatic stabilisation (the automatic duration and curve).
    void StartAutoStabilization();

    /// False (and a zeroed snapshot) without a plane, a model or a main body.
    bool TryGetTelemetrySnapshot(TelemetrySnapshot& snapshot);
    TelemetrySnapshot GetTelemetrySnapshot();

    // ---- parameter sets (see PlaneFlightControllerParams.cpp) ---------------------------------------
    /// The remote set for the level's theme and the engine tier, then the run-time override.
    void ApplyPhysicsConfigOverrides();
    /// Copies a parameter set onto the controller; groups absent from the set keep their values.
    void ApplyParams(const FlightParams* parameters);
    bool HasRuntimeParamsOverride() const { return runtimeParamsOverride.has_value(); }
    void SetRuntimeParamsOverride(const FlightParams* parameters, bool applyImmediately);
    void ClearRuntimeParamsOverride(bool applyImmediately);
    std::optional<FlightParams> GetRuntimeParamsOverrideSnapshot() const { return runtimeParamsOverride; }
    void ApplyRuntimeParamsOverrideIfAny();
    /// The controller's current values as a parameter set.
    FlightParams BuildParamsSnapshot() const;
    static FlightParams CloneParams(const FlightParams& source) { return source; }

    // ---- the flight formulas (radians for alpha) ------------------------------------------------------
    /// Angle of attack of velocity v against the reference built from forward, about right.
    float ComputeAngleOfAttack(Engine::Vector3 v, Engine::Vector3 forward, Engine::Vector3 right) const;
    float ComputeLiftCoefficient(float alpha) const;
    float ComputeDragCoefficient(float alpha, float liftCoefficient) const;
    bool IsStalling(Engine::Vector3 v, Engine::Vector3 forward) const;

    /// Current pitch (positive nose up) and roll (negative: right wing down) of the main body.
    float GetCurrentPitchDegrees() const;
    float GetCurrentRollDegrees() const;
    bool isStabilizing() const { return _isStabilizing; }
    bool isInit() const { return _isInit; }

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    /// The remote configurations; the scenes and upgrades managers fill the other two getters of
    /// configHook once they exist.
    void Inject(Engine::Resolver& resolver) override;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    struct Forces {
        float alpha = 0.0f;
        float cl = 0.0f;
        float cd = 0.0f;
        Engine::Vector3 lift;
        Engine::Vector3 drag;
        bool stalling = false;
    };

    Models::PlaneModels::PlaneModel* Model() const;
    Engine::Rigidbody* MainBody() const;
    Engine::Vector2 Input() const;
    Engine::Vector3 FlightVelocity(const Engine::Rigidbody& main) const;
    Forces ComputeForces(const Engine::Rigidbody& main) const;

    void ApplyLiftAndDrag(Models::PlaneModels::PlaneModel& model, Engine::Rigidbody& main);
    /// Fills the wing list from the model's bodies (and notes which list it came from).
    void ResolveWings(Models::PlaneModels::PlaneModel& model);
    void ApplyRotation(Models::PlaneModels::PlaneModel& model, Engine::Rigidbody& main, Engine::Vector2 input,
                       float dt);
    bool RunStabilization(Engine::Rigidbody& main, Engine::Vector2 input);
    void CheckAutoStabilization(Engine::Vector2 input);
    void StartStabilization(float duration, const std::optional<Engine::AnimationCurve>& curve);
    void RebaseFixedRotation(const Engine::Rigidbody& main);
    /// Sets the main body's attitude, turning the parts still joined to it along (no NaN passes).
    void SetMainRotation(Engine::Rigidbody& main, Engine::Quaternion rotation);
    void ApplyLateralMovement(Engine::Rigidbody& main, Engine::Vector2 input, float dt);
    void ApplyPitchEnergyExchange(Engine::Rigidbody& main, float dt);
    void ApplyEngineThrust(Engine::Rigidbody& main);
    void ApplyRemotePhysicsConfigOverrides();

    bool _isInit = false;
    std::vector<Engine::Ref<Engine::Rigidbody>> wingRigidbodiesList;
    /// The model's body list the wing list was resolved from.
    std::vector<Engine::Rigidbody*> _wingSourceBodies;
    Engine::Quaternion startRotation;
    float currentFixedXAngle = 0.0f;
    float currentFixedZAngle = 0.0f;
    Engine::Vector3 xAxisMovementDirection{1.0f, 0.0f, 0.0f};
    float pitchEnergyExchangePeakAltitude = 0.0f;
    bool _isStabilizing = false;
    float stabilizationActiveDuration = 0.0f;
    std::optional<Engine::AnimationCurve> stabilizationActiveCurve;
    float stabilizationStartTime = 0.0f;
    float stabilizationLastInputTime = 0.0f;
    Engine::Vector3 stabilizationLaunchHeading;
    Engine::Quaternion stabilizationStartRotation;
    Engine::Quaternion stabilizationTargetRotation;
    bool isInitialStabilizationRun = false;
    bool initialStabilizationFinishedSignalDispatched = false;
    std::optional<FlightParams> runtimeParamsOverride;
    std::optional<FlightParams> runtimeParamsBaseline;
};

}  // namespace Game::Features::PlaneFlight
