/*
 * Flies the plane by turning the main body's velocity and attitude, together with the stick, into
 * forces and velocity changes. OnEnable collects the wing bodies, records the launch heading,
 * attitude and height that later steps measure against, and opens FixedUpdate by setting _isInit
 * last. Within a step, lift, drag and thrust are added as forces, while sideways movement and the
 * energy exchange write the velocity directly, so each of those stages reads it afresh.
 * ComputeForces serves both the step and the telemetry, which keeps the displayed coefficients in
 * line with the applied ones.
 */
#include "Game/Features/PlaneFlight/PlaneFlightController.h"

#include <algorithm>
#include <cmath>

#include "Game/Features/PlaneFlight/FlightMath.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Markers/WingMarker.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"

namespace Game::Features::PlaneFlight {

using Engine::Quaternion;
using Engine::Rigidbody;
using Engine::Vector2;
using Engine::Vector3;
using Models::PlaneModels::PlaneModel;
namespace FM = FlightMath;

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

// ---- engines ------------------------------------------------------------------------------------------

bool PlaneFlightController::PlaneEngine::IsActive() const {
    Engine::Transform* root = engineRoot.get();
    return root != nullptr && root->gameObject()->activeSelf();
}

Vector3 PlaneFlightController::PlaneEngine::Position() const {
    Engine::Transform* root = engineRoot.get();
    return root != nullptr ? root->position() : Vector3::zero();
}

// ---- references ---------------------------------------------------------------------------------------

PlaneModel* PlaneFlightController::Model() const {
    PlaneVehicle* vehicle = plane.get();
    return vehicle != nullptr ? vehicle->GetPlaneModel() : nullptr;
}

// Fetched anew on each call, since the model's main body can be replaced during play; callers must
// handle null.
Rigidbody* PlaneFlightController::MainBody() const {
    PlaneModel* model = Model();
    return model != nullptr ? model->mainRigidbody.get() : nullptr;
}

Vector2 PlaneFlightController::Input() const {
    auto* handler = joystickHandler.get();
    if (handler == nullptr) return Vector2::zero();
    Vector2 input = handler->currentInput;
    // A broken input reads as no input rather than turning the plane by NaN degrees.
    if (!std::isfinite(input.x) || !std::isfinite(input.y)) return Vector2::zero();
    return input;
}

void PlaneFlightController::OnCloned(const Engine::CloneMap& map) {
    map.Remap(plane);
    map.Remap(joystickHandler);
    for (auto& engine : engines) map.Remap(engine.engineRoot);
    // The run-time state belongs to the source: its wing lists name the source's bodies. With
    // _isInit false the copy does not fly until its own OnEnable has run.
    _isInit = false;
    wingRigidbodiesList.clear();
    _wingSourceBodies.clear();
    _isStabilizing = false;
}

void PlaneFlightController::SubscribeToEvents() {
    PlaneVehicle::onLostRealWing.Subscribe(this, &PlaneFlightController::OnPlaneLostRealWing);
}

void PlaneFlightController::UnsubscribeFromEvents() {
    PlaneVehicle::onLostRealWing.Unsubscribe(this, &PlaneFlightController::OnPlaneLostRealWing);
}

void PlaneFlightController::OnPlaneLostRealWing(PlaneVehicle* planeInstance) {
    if (planeInstance == nullptr || planeInstance != plane.get()) return;
    // From the next step on, lift and drag act on each remaining wing body instead of the main
    // body, so a missing wing leaves the plane unbalanced.
    individualParts = true;
    fixedRotation = false;
}

// ---- enabling -----------------------------------------------------------------------------------------

void PlaneFlightController::Inject(Engine::Resolver& resolver) {
    // Each getter is set only if its manager resolves. The lambdas hold plain pointers, so the
    // managers must outlive this controller, and they query at call time, so theme and tier are
    // those of the moment the parameters are applied.
    if (auto* remote = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>())
        configHook.getConfig = [remote] { return remote->PlaneFlightControllerConfig(); };
    if (auto* scenes = resolver.Resolve<Managers::Scenes::IScenesManager>())
        configHook.getLevelTheme = [scenes]() -> std::optional<Data::LevelTheme> {
            auto level = scenes->GetActiveSceneLevelData();
            if (!level) return std::nullopt;
            return level->Theme();
        };
    if (auto* upgrades = resolver.Resolve<Managers::Upgrades::IUpgradesManager>())
        configHook.getEngineTier = [upgrades] {
            return upgrades->GetCurrentLevelUpgradeTier(Managers::Upgrades::UpgradeType::Engine);
        };
}

void PlaneFlightController::OnEnable() {
    GameBehaviour::OnEnable();  // injection and subscriptions first
    // Room for any plane's bodies from the start: the flight steps allocate nothing.
    constexpr size_t kBodiesRoom = 16;
    wingRigidbodiesList.clear();
    wingRigidbodiesList.reserve(kBodiesRoom);
    _wingSourceBodies.clear();
    _wingSourceBodies.reserve(kBodiesRoom);
    PlaneModel* model = Model();
    if (model != nullptr) {
        ResolveWings(*model);
        // Flyable, but only as a brick: worth a line for whoever built the template.
        if (wingRigidbodiesList.empty())
            Engine::Debug::LogWarning("[Flight] " + Engine::ObjectNameForLog(plane.get()) +
                                          " has no wing bodies: it flies without lift or drag",
                                      this);
    }
    if (PlaneVehicle* vehicle = plane.get()) {
        vehicle->SetPhysicsMode(PlaneVehicle::PhysicsMode::Flying);
        vehicle->PlayFlyingSound();
    }
    Rigidbody* main = MainBody();
    Vector3 forward = main != nullptr ? main->rotation() * Vector3::forward() : Vector3::forward();
    Vector3 h = FM::ProjectOnPlane(forward, Vector3::up());
    // The squared limit 1e-4 is a horizontal length of 0.01, so a nose within about 0.6 degrees of
    // vertical gives no usable heading and world forward stands in.
    h = h.sqrMagnitude() <= 1e-4f ? Vector3::forward() : FM::Normalize(h);
    stabilizationLaunchHeading = h;

    startRotation = main != nullptr ? main->rotation() : Quaternion::identity();
    currentFixedXAngle = 0.0f;
    currentFixedZAngle = 0.0f;
    // Up cross heading points to the plane's right: heading (0,0,1) gives (1,0,0), so positive
    // stick input moves it right.
    Vector3 side = Vector3::Cross(Vector3::up(), h);
    xAxisMovementDirection = side.sqrMagnitude() <= 1e-4f ? Vector3::right() : FM::Normalize(side);
    // The climb half of the energy exchange cannot lift the plane above this height, which starts
    // at the launch height and rises with each new maximum.
    pitchEnergyExchangePeakAltitude = main != nullptr ? main->position().y : 0.0f;

    // Must come before StartStabilization below, because a parameter set may replace the duration
    // and curve passed to it.
    ApplyPhysicsConfigOverrides();

    stabilizationLastInputTime = Engine::Time::time();
    isInitialStabilizationRun = true;
    initialStabilizationFinishedSignalDispatched = false;
    StartStabilization(stabilizationDuration, stabilizationCurve);
    _isInit = true;
}

// ---- the step -----------------------------------------------------------------------------------------

void PlaneFlightController::FixedUpdate() {
    if (!_isInit) return;
    PlaneModel* model = Model();
    Rigidbody* main = MainBody();
    if (model == nullptr || main == nullptr) return;
    float dt = Engine::Time::deltaTime();
    // Sampled once, so rotation and sideways movement act on the same stick position within a
    // step.
    Vector2 input = Input();
    ApplyLiftAndDrag(*model, *main);
    ApplyRotation(*model, *main, input, dt);
    ApplyLateralMovement(*main, input, dt);
    ApplyPitchEnergyExchange(*main, dt);
    ApplyEngineThrust(*main);
}

Vector3 PlaneFlightController::FlightVelocity(const Rigidbody& main) const {
    Vector3 v = main.velocity();
    // Sliding sideways on command is not airflow. With direction (1,0,0), a velocity of (20,0,30)
    // becomes (0,0,30), so lift and drag use a squared speed of 900 rather than 1300.
    if (useXAxisMovementInsteadOfTurning && xAxisMovementDirection != Vector3::zero())
        v = FM::ProjectOnPlane(v, xAxisMovementDirection);
    return v;
}

float PlaneFlightController::ComputeAngleOfAttack(Vector3 v, Vector3 forward, Vector3 right) const {
    // Written as a negated test so that NaN also ends here; a nearly motionless plane has no
    // meaningful angle.
    if (!(v.sqrMagnitude() > 1e-4f)) return 0.0f;
    // The default offset of -5 tilts the reference 5 degrees above the nose, so level flight with
    // a level nose already has an angle of attack of +5 degrees and produces lift.
    Vector3 reference = FM::Rx(angleOfAttackOffsetDegrees) * forward;
    return FM::SignedAngle(reference, v, right) * FM::kDegToRad;
}

float PlaneFlightController::ComputeLiftCoefficient(float alpha) const {
    float cl = std::sin(liftDefaultSinMultiplier * alpha);
    float low = liftLowAngleThresholdDegrees * FM::kDegToRad;
    float high = liftHighAngleThresholdDegrees * FM::kDegToRad;
    // Near the nose or tail direction the steeper low-angle curve replaces the broad one. With the
    // defaults, 10 degrees gives 0.9 * sin(60) = 0.78, while 45 degrees stays on the broad curve
    // with sin(90) = 1. An angle exactly on a threshold uses the broad curve.
    if ((0.0f < alpha && alpha < low) || (high < alpha && alpha < kPi) || (-kPi < alpha && alpha < -high) ||
        (-low < alpha && alpha < 0.0f))
        cl = liftLowAngleMultiplier * std::sin(liftLowAngleSinMultiplier * alpha);
    float a = std::abs(alpha) * FM::kRadToDeg;
    // Past the onset, lift fades linearly to the retained share. The default threshold of 22.5
    // gives an onset of 16.9 and a full stall at 67.5 degrees; halfway, at 42.2, a retention of
    // 0.4 leaves a factor of 0.7. At the default retention of 1 nothing fades.
    float onset = std::clamp(0.75f * liftLowAngleThresholdDegrees, 8.0f, 35.0f);
    if (!(a > onset)) return cl;
    // The lower bound keeps the fade at least 5 degrees wide, and since onset is at most 35 it
    // stays below the upper bound of 85, as std::clamp requires.
    float full = std::clamp(3.0f * liftLowAngleThresholdDegrees, onset + 5.0f, 85.0f);
    float t = onset == full ? 0.0f : std::clamp((a - onset) / (full - onset), 0.0f, 1.0f);
    float r = std::clamp(liftPostStallLiftRetention, 0.0f, 1.0f);
    return cl * (1.0f + t * (r - 1.0f));
}

float PlaneFlightController::ComputeDragCoefficient(float alpha, float cl) const {
    // With the default multipliers the middle term is 0 at zero angle and 2 at 90 degrees,
    // broadside to the flow. The final floor keeps a negative tuning value from turning drag into
    // a push.
    float cd = std::max(0.0f, dragBaseCoefficient) +
               dragDefaultMultiplier * (1.0f - std::cos(dragDefaultCosMultiplier * alpha)) +
               std::max(0.0f, dragInducedLiftSquaredMultiplier) * cl * cl;
    return std::max(0.0f, cd);
}

bool PlaneFlightController::IsStalling(Vector3 v, Vector3 forward) const {
    // Both conditions are needed: with the defaults, 12 m/s in total but 3 along the nose is a
    // stall, while a plane rolling at 2 m/s is merely slow.
    return Vector3::Dot(v, forward) < stallForwardSpeed && v.magnitude() > stallTotalSpeed;
}

PlaneFlightController::Forces PlaneFlightController::ComputeForces(const Rigidbody& main) const {
    Forces f;
    Quaternion rotation = main.rotation();
    Vector3 forward = rotation * Vector3::forward();
    Vector3 up = rotation * Vector3::up();
    Vector3 right = rotation * Vector3::right();
    Vector3 v = FlightVelocity(main);
    float speedSq = v.sqrMagnitude();
    f.alpha = ComputeAngleOfAttack(v, forward, right);
    f.cl = ComputeLiftCoefficient(f.alpha);
    f.cd = ComputeDragCoefficient(f.alpha, f.cl);
    f.stalling = IsStalling(v, forward);
    // Lift follows the body's own up axis, not the normal to the airflow, and grows with the
    // square of speed: a coefficient of 0.45 at 20 m/s gives 180 * liftMult.
    f.lift = up * (f.cl * speedSq * liftMult);
    float clamp = std::max(0.0f, stallLiftForceClamp);
    // Limits the length and keeps the direction, so downward lift is capped as well.
    if (f.stalling && f.lift.magnitude() > clamp) f.lift = FM::Normalize(f.lift) * clamp;
    f.drag = -FM::Normalize(v) * (f.cd * speedSq * dragMult);
    return f;
}

void PlaneFlightController::ResolveWings(PlaneModel& model) {
    // Refilled in place: no allocation once the lists have their room.
    wingRigidbodiesList.clear();
    _wingSourceBodies.clear();
    for (const auto& body : model.GetAllRigidbodiesList()) {
        Rigidbody* rb = body.get();
        // Null bodies are recorded too. This list must mirror the model's entry for entry, or the
        // comparison in ApplyLiftAndDrag would fail and repeat the marker search every step.
        _wingSourceBodies.push_back(rb);
        if (rb != nullptr && rb->GetComponent<Markers::WingMarker>() != nullptr)
            wingRigidbodiesList.push_back(body);
    }
}

void PlaneFlightController::ApplyLiftAndDrag(PlaneModel& model, Rigidbody& main) {
    // The wing list is resolved again only when the model's body list changed (a new snapshot or
    // a replaced main body): the marker search is a component walk, too dear for every step.
    const auto& bodies = model.GetAllRigidbodiesList();
    if (!std::equal(bodies.begin(), bodies.end(), _wingSourceBodies.begin(), _wingSourceBodies.end(),
                    [](const Engine::Ref<Rigidbody>& a, Rigidbody* b) { return a.get() == b; }))
        ResolveWings(model);
    if (wingRigidbodiesList.empty()) return;
    Forces f = ComputeForces(main);
    // A non-finite force (absurd speed or tuning) is dropped for the step instead of poisoning the body.
    bool liftOk = FM::IsFinite(f.lift);
    bool dragOk = FM::IsFinite(f.drag);
    // Each live wing adds the full force, not a share: two wings give twice the lift of one. The
    // total is the same in both modes; what changes is whether the wings or the main body receive
    // it.
    for (const auto& body : wingRigidbodiesList) {
        Rigidbody* rb = body.get();
        if (rb == nullptr) continue;
        if (individualParts) {
            if (liftOk) rb->AddForce(f.lift);
            if (dragOk) rb->AddForce(f.drag);
        } else {
            Vector3 sum = (liftOk ? f.lift : Vector3::zero()) + (dragOk ? f.drag : Vector3::zero());
            main.AddForce(sum);
        }
    }
}

// ---- lateral movement, pitch-energy exchange, thrust ------------------------------------------------

void PlaneFlightController::ApplyLateralMovement(Rigidbody& main, Vector2 input, float dt) {
    // Without a joystick the sideways speed is left alone; with a centred one it is braked towards
    // zero.
    if (!useXAxisMovementInsteadOfTurning || !joystickHandler) return;
    Vector3 velocity = main.velocity();
    Vector3 d = xAxisMovementDirection;
    float s = Vector3::Dot(velocity, d);
    // With the default acceleration of 60 and a step of 0.02 s, the speed along d changes by at
    // most 1.2 m/s per step, towards 25 m/s at full stick.
    float target =
        Engine::Mathf::MoveTowards(s, input.x * xAxisMovementSpeed, xAxisMovementAcceleration * dt);
    // Only the part along d changes; forward and vertical speed pass through untouched.
    Vector3 next = velocity + d * (target - s);
    if (FM::IsFinite(next)) main.SetVelocity(next);
}

void PlaneFlightController::ApplyPitchEnergyExchange(Rigidbody& main, float dt) {
    // A positive dt is also needed for the division by dt in the climb half.
    if (!usePitchEnergyExchange || !(dt > 0.0f)) return;
    float height = main.position().y;
    // Raised before the headroom is computed, so a plane at its highest point so far has none and
    // gains no climb from the exchange.
    pitchEnergyExchangePeakAltitude = std::max(pitchEnergyExchangePeakAltitude, height);
    Vector3 forward = main.rotation() * Vector3::forward();
    if (forward.sqrMagnitude() <= 1e-4f) return;
    Vector3 f = FM::Normalize(forward);
    Vector3 velocity = main.velocity();
    float s = std::max(0.0f, Vector3::Dot(velocity, f));
    float vy = velocity.y;

    if (!(f.y > FM::kTiny)) {
        float g = std::min(-f.y, 1.0f);
        if (g > FM::kTiny && vy < -FM::kTiny && pitchEnergyExchangeDownRate > FM::kTiny) {
            // Nose down, part of the falling speed is removed, never more than all of it. At 30
            // degrees down g is 0.5; falling at 10 m/s with rate 1.5 and dt 0.02 takes off 0.15
            // m/s, of which an efficiency of 0.9 returns 0.135 along the nose.
            float a = std::min(dt * g * pitchEnergyExchangeDownRate * -vy, -vy);
            if (a > FM::kTiny) {
                velocity += Vector3(0.0f, a, 0.0f);
                if (FM::IsFinite(velocity)) main.SetVelocity(velocity);
                velocity += f * (std::clamp(pitchEnergyExchangeDownEfficiency, 0.0f, 1.0f) * a);
                if (FM::IsFinite(velocity)) main.SetVelocity(velocity);
                velocity = main.velocity();
                s = std::max(0.0f, Vector3::Dot(velocity, f));
                vy = velocity.y;
            }
        }
    }

    if (!(f.y >= 0.0f)) return;
    float g = f.y > 1.0f ? 1.0f : f.y;
    if (!(g > FM::kTiny) || !(s > FM::kTiny)) return;
    float e = std::clamp(pitchEnergyExchangeUpEfficiency, 0.0f, 1.0f);
    float headroom = pitchEnergyExchangePeakAltitude - main.position().y;
    if (!(e > FM::kTiny) || !(pitchEnergyExchangeUpRate > FM::kTiny) || !(headroom > FM::kTiny)) return;
    // The extra upward speed that would just reach the peak within this step: 0.5 m of headroom at
    // dt 0.02 allows 25 m/s, less a climb of 10 m/s already under way, leaving 15.
    float allowance = std::max(0.0f, headroom / dt - std::max(0.0f, vy));
    if (!(allowance > FM::kTiny)) return;
    // Nose up, forward speed is traded for climb. At 30 degrees up and 20 m/s, rate 1.25 and dt
    // 0.02 take 0.25 m/s; the cap at s keeps the trade from reversing the plane.
    float a = std::min(dt * g * s * pitchEnergyExchangeUpRate, s);
    if (!(a > FM::kTiny)) return;
    // Only e * a becomes climb, so the allowance is divided by e to limit the speed taken. The
    // check on e above keeps this from dividing by zero.
    a = std::min(a, allowance / e);
    if (!(a > FM::kTiny)) return;
    velocity -= f * a;
    if (FM::IsFinite(velocity)) main.SetVelocity(velocity);
    velocity += Vector3(0.0f, e * a, 0.0f);
    if (FM::IsFinite(velocity)) main.SetVelocity(velocity);
}

void PlaneFlightController::ApplyEngineThrust(Rigidbody& main) {
    Vector3 forward = main.rotation() * Vector3::forward();
    if (forward == Vector3::zero()) return;
    Vector3 direction = FM::Normalize(forward);
    for (const PlaneEngine& engine : engines) {
        // The negated comparison skips a NaN thrust along with zero and negative ones.
        if (!engine.IsActive() || !(engine.thrust > 0.0f)) continue;
        Vector3 force = direction * engine.thrust;
        Vector3 at = engine.Position();
        // The push follows the main body's nose but acts at the engine's root, so an engine off
        // the centre of mass also turns the plane, as when one of a pair is switched off.
        if (FM::IsFinite(force) && FM::IsFinite(at)) main.AddForceAtPosition(force, at);
    }
}

// ---- telemetry ----------------------------------------------------------------------------------------

bool PlaneFlightController::TryGetTelemetrySnapshot(TelemetrySnapshot& snapshot) {
    // Cleared first, so a failed call cannot leave the caller with values from an earlier one.
    snapshot = {};
    Rigidbody* main = MainBody();
    if (!plane || Model() == nullptr || main == nullptr) return false;
    Forces f = ComputeForces(*main);
    Vector3 v = FlightVelocity(*main);
    snapshot.Altitude = main->position().y;
    // This is the full velocity, while the angle, coefficients and forces use FlightVelocity; when
    // sideways movement replaces turning, Speed can therefore exceed the speed behind the drag
    // figure.
    snapshot.Velocity = main->velocity();
    snapshot.Speed = snapshot.Velocity.magnitude();
    snapshot.AngleOfAttackDegrees = f.alpha * FM::kRadToDeg;
    snapshot.LiftCoefficient = f.cl;
    snapshot.DragCoefficient = f.cd;
    snapshot.LiftForce = f.lift;
    float speed = v.magnitude();
    // Rebuilt from the speed so that a motionless plane reports zero drag without dividing by
    // zero.
    snapshot.DragForce = speed > 0.0f ? -(v / speed) * (f.cd * speed * speed * dragMult) : Vector3::zero();
    snapshot.IsStalling = f.stalling;
    return true;
}

PlaneFlightController::TelemetrySnapshot PlaneFlightController::GetTelemetrySnapshot() {
    TelemetrySnapshot snapshot;
    // The result is dropped, so a missing plane, model or body shows up here as a snapshot of
    // zeros; callers who need to tell the difference should use the Try form.
    TryGetTelemetrySnapshot(snapshot);
    return snapshot;
}

}  // namespace Game::Features::PlaneFlight
