// PlaneFlightController: the remote parameter sets by level theme and engine tier, and the
// run-time override a tool may put over them.

#include <algorithm>
#include <climits>
#include <string>

#include "engine/Core/Debug.h"

#include "Game/Features/PlaneFlight/PlaneFlightController.h"

namespace Game::Features::PlaneFlight {

using Config::PlaneFlightControllerConfig;
using Config::PlaneFlightControllerLevelConfig;

namespace {

/// The first stored entry whose key holds every bit of the level's theme and that has at least one
/// tier; nothing for theme 0.
const PlaneFlightControllerLevelConfig* TryResolveLevelConfig(const PlaneFlightControllerConfig& config,
                                                              Data::LevelTheme levelTheme) {
    // Theme 0 is turned away before the loop because it has no bits, and a test for "holds every
    // bit" could pass on any key.
    if (static_cast<int32_t>(levelTheme) == 0 || config.LevelConfigsByTheme.empty()) return nullptr;
    // The first match in stored order wins, not the closest one. For a level theme with bits 1, a
    // key of 3 serves it, and if that key is stored before a key of 1 it is the one used. The
    // other way round fails: a key of 1 can't serve a level theme of 3.
    for (const auto& [key, value] : config.LevelConfigsByTheme) {
        if (!value.has_value() || static_cast<int32_t>(key) == 0) continue;
        if (!Data::ContainsAllBits(key, levelTheme)) continue;
        // An entry without tiers is passed over instead of ending the search, so a later entry
        // that also covers the theme can still serve the level.
        if (value->Upgrades.empty()) continue;
        // The pointer leads into the config's own storage, so the caller has to keep the config
        // alive for as long as it uses the result.
        return &*value;
    }
    return nullptr;
}

/// The set of the tier, else the non-null set with the highest key.
const FlightParams* PickParams(const PlaneFlightControllerLevelConfig& level, int tier) {
    // A tier that is present but holds no set counts as absent and falls through to the search
    // below.
    if (const auto* exact = level.Upgrades.Find(tier); exact != nullptr && exact->has_value())
        return &**exact;
    const FlightParams* best = nullptr;
    int bestKey = INT_MIN;
    for (const auto& [key, value] : level.Upgrades) {
        if (!value.has_value()) continue;
        // With sets under keys 0, 1 and 3, tier 2 finds no exact entry and gets the set of key 3,
        // as tier 5 would. The null test lets the first usable set in whatever its key, even one
        // equal to INT_MIN.
        if (best == nullptr || key > bestKey) {
            best = &*value;
            bestKey = key;
        }
    }
    return best;
}

}  // namespace

// The order matters: the remote set is written first and the run-time override last, so the
// override wins wherever both write a field. Groups the override leaves out keep what the remote
// step put there.
void PlaneFlightController::ApplyPhysicsConfigOverrides() {
    ApplyRemotePhysicsConfigOverrides();
    if (runtimeParamsOverride.has_value()) ApplyParams(&*runtimeParamsOverride);
}

void PlaneFlightController::ApplyRemotePhysicsConfigOverrides() {
    // Each missing piece ends the lookup silently: the template's values stay.
    if (!configHook.getConfig) return;
    // This shared pointer has to stay in scope to the end of the method, since level and
    // parameters below are raw pointers into the object it owns.
    std::shared_ptr<const PlaneFlightControllerConfig> config = configHook.getConfig();
    if (config == nullptr || config->LevelConfigsByTheme.empty()) return;
    if (!configHook.getLevelTheme) return;
    std::optional<Data::LevelTheme> theme = configHook.getLevelTheme();
    if (!theme.has_value()) return;
    const PlaneFlightControllerLevelConfig* level = TryResolveLevelConfig(*config, *theme);
    if (level == nullptr) {
        // A level without a theme is served by nobody, like the template wants; a themed level
        // that no entry serves is a hole in the configuration.
        if (static_cast<int32_t>(*theme) == 0) return;
        Engine::Debug::LogWarning("[Flight] no flight tuning for level theme " +
                                      std::to_string(static_cast<int32_t>(*theme)) +
                                      "; the template's values stay",
                                  this);
        return;
    }
    if (!configHook.getEngineTier) return;
    int tier = configHook.getEngineTier();
    // A negative tier means unknown and stops here. PickParams would otherwise find no exact match
    // and hand out the highest tier's set.
    if (tier < 0 || level->Upgrades.empty()) return;
    const FlightParams* parameters = PickParams(*level, tier);
    if (parameters == nullptr) return;
    ApplyParams(parameters);
    // ApplyParams leaves the stabilisation fields alone when the group is absent, so the duration
    // is cleared here. StartStabilization then has no positive duration to fall back on and the
    // initial run does not begin. This rule holds for remote sets only, not for overrides.
    if (!parameters->Stabilization.has_value()) stabilizationDuration = 0.0f;
}

// Copies a set into the live fields. The plain values are written on each call, while an optional
// group that is absent leaves its fields as they were, so successive sets layer over one another.
void PlaneFlightController::ApplyParams(const FlightParams* p) {
    if (p == nullptr) return;
    fixedRotation = p->FixedRotation;
    individualParts = p->IndividualParts;
    zRotSpeed = p->ZRotSpeed;
    xRotSpeed = p->XRotSpeed;
    // Lift and drag are the two values scaled per plane: a LiftMult of 2 on a plane with a lift
    // scale of 1.5 gives liftMult 3.
    liftMult = p->LiftMult * planeLiftScale;
    dragMult = p->DragMult * planeDragScale;
    angleOfAttackOffsetDegrees = p->AngleOfAttackOffsetDegrees;
    if (const auto& h = p->HorizontalInput) {
        useXAxisMovementInsteadOfTurning = h->UseXAxisMovementInsteadOfTurning;
        xAxisMovementSpeed = h->Speed;
        xAxisMovementAcceleration = h->Acceleration;
        xAxisMovementRollMaxAngle = h->RollMaxAngle;
        xAxisMovementRollChangeSpeed = h->RollChangeSpeed;
    }
    if (const auto& e = p->PitchEnergyExchange) {
        usePitchEnergyExchange = e->UsePitchEnergyExchange;
        pitchEnergyExchangeDownRate = e->DownRate;
        pitchEnergyExchangeDownEfficiency = e->DownEfficiency;
        pitchEnergyExchangeUpRate = e->UpRate;
        pitchEnergyExchangeUpEfficiency = e->UpEfficiency;
    }
    if (const auto& s = p->Stalling) {
        stallForwardSpeed = s->ForwardSpeedThreshold;
        stallTotalSpeed = s->TotalSpeedThreshold;
        stallLiftForceClamp = s->LiftForceClamp;
    }
    if (const auto& l = p->Lift) {
        liftDefaultSinMultiplier = l->DefaultSinMultiplier;
        liftLowAngleSinMultiplier = l->LowAngleSinMultiplier;
        liftLowAngleMultiplier = l->LowAngleMultiplier;
        liftLowAngleThresholdDegrees = l->LowAngleThresholdDegrees;
        liftHighAngleThresholdDegrees = l->HighAngleThresholdDegrees;
        // A retention of zero or below is taken as not set and becomes 1, so a configuration that
        // omits it does not wipe out the lift factor.
        liftPostStallLiftRetention = l->PostStallLiftRetention > 0.0f ? l->PostStallLiftRetention : 1.0f;
    }
    if (const auto& d = p->Drag) {
        dragDefaultCosMultiplier = d->DefaultCosMultiplier;
        dragDefaultMultiplier = d->DefaultMultiplier;
        dragBaseCoefficient = d->BaseCoefficient;
        dragInducedLiftSquaredMultiplier = d->InducedLiftSquaredMultiplier;
    }
    if (p->Engines.has_value() && !p->Engines->Thrust.empty() && !engines.empty()) {
        // Thrusts pair with engines by index and the shorter list sets the limit. Two thrusts on a
        // plane with four engines set the first two and leave the others unchanged. An inactive
        // engine keeps its thrust but still uses up its index.
        size_t n = std::min(p->Engines->Thrust.size(), engines.size());
        for (size_t i = 0; i < n; ++i)
            if (engines[i].IsActive()) engines[i].SetThrust(p->Engines->Thrust[i]);
    }
    if (const auto& s = p->Stabilization) {
        stabilizationDuration = s->Duration;
        stabilizationTargetPitchDegrees = s->TargetPitchDegrees;
        stabilizationAutoAfterIdleSeconds = s->AutoAfterIdleSeconds;
        stabilizationAutoDurationSeconds = s->AutoDurationSeconds;
        stabilizationLevelWings = s->LevelWings;
        stabilizationAlignToLaunchForward = s->AlignToLaunchForward;
        // A set may change the timings without bringing a curve; the curve in use then stays.
        if (s->Curve.has_value()) stabilizationCurve = s->Curve;
        if (s->AutoCurve.has_value()) stabilizationAutoCurve = s->AutoCurve;
    }
}

void PlaneFlightController::SetRuntimeParamsOverride(const FlightParams* parameters, bool applyImmediately) {
    // The baseline is taken only while no override is active. Putting a second override over a
    // first one therefore keeps the values from before the first, not the first one's values.
    if (!runtimeParamsOverride.has_value()) runtimeParamsBaseline = BuildParamsSnapshot();
    // Null drops the stored override but leaves the live fields as they are;
    // ClearRuntimeParamsOverride is the call that can also write the baseline.
    if (parameters == nullptr) {
        runtimeParamsOverride.reset();
        return;
    }
    // The controller keeps its own set, so the caller's object need not outlive the call and
    // ApplyPhysicsConfigOverrides can apply the override again later.
    runtimeParamsOverride = CloneParams(*parameters);
    if (applyImmediately) ApplyParams(&*runtimeParamsOverride);
}

void PlaneFlightController::ClearRuntimeParamsOverride(bool applyImmediately) {
    runtimeParamsOverride.reset();
    // Without a baseline, that is before the first SetRuntimeParamsOverride, there is nothing to
    // write and the live fields stay.
    if (applyImmediately && runtimeParamsBaseline.has_value()) ApplyParams(&*runtimeParamsBaseline);
}

void PlaneFlightController::ApplyRuntimeParamsOverrideIfAny() {
    if (runtimeParamsOverride.has_value()) ApplyParams(&*runtimeParamsOverride);
}

// Collects the live fields into one set. Each optional group is filled in, so ApplyParams skips no
// group when it is given the result. A field newly added to ApplyParams has to be added here too,
// or the baseline will not carry it.
FlightParams PlaneFlightController::BuildParamsSnapshot() const {
    FlightParams p;
    p.FixedRotation = fixedRotation;
    p.IndividualParts = individualParts;
    p.ZRotSpeed = zRotSpeed;
    p.XRotSpeed = xRotSpeed;
    p.LiftMult = liftMult;
    p.DragMult = dragMult;
    p.AngleOfAttackOffsetDegrees = angleOfAttackOffsetDegrees;
    p.Lift = Config::PlaneFlightControllerLift{liftDefaultSinMultiplier,      liftLowAngleSinMultiplier,
                                               liftLowAngleMultiplier,        liftLowAngleThresholdDegrees,
                                               liftHighAngleThresholdDegrees, liftPostStallLiftRetention};
    p.Drag = Config::PlaneFlightControllerDrag{dragDefaultCosMultiplier, dragDefaultMultiplier,
                                               dragBaseCoefficient, dragInducedLiftSquaredMultiplier};
    p.Stalling = Config::PlaneFlightControllerStall{stallForwardSpeed, stallTotalSpeed, stallLiftForceClamp};
    Config::PlaneFlightControllerEngines thrust;
    // One entry is pushed per engine, even for one without a root, so that the indices still line
    // up with the engines when ApplyParams pairs them. Skipping such an engine would shift the
    // thrust of those after it.
    for (const PlaneEngine& engine : engines)
        thrust.Thrust.push_back(engine.engineRoot ? engine.thrust : 0.0f);
    p.Engines = thrust;
    Config::PlaneFlightControllerStabilization s;
    s.Duration = stabilizationDuration;
    s.TargetPitchDegrees = stabilizationTargetPitchDegrees;
    s.Curve = stabilizationCurve;
    s.AutoAfterIdleSeconds = stabilizationAutoAfterIdleSeconds;
    s.AutoDurationSeconds = stabilizationAutoDurationSeconds;
    s.AutoCurve = stabilizationAutoCurve;
    s.LevelWings = stabilizationLevelWings;
    s.AlignToLaunchForward = stabilizationAlignToLaunchForward;
    p.Stabilization = s;
    p.HorizontalInput = Config::PlaneFlightControllerHorizontalInput{
        useXAxisMovementInsteadOfTurning, xAxisMovementSpeed, xAxisMovementAcceleration,
        xAxisMovementRollMaxAngle, xAxisMovementRollChangeSpeed};
    p.PitchEnergyExchange = Config::PlaneFlightControllerPitchEnergyExchange{
        usePitchEnergyExchange, pitchEnergyExchangeDownRate, pitchEnergyExchangeDownEfficiency,
        pitchEnergyExchangeUpRate, pitchEnergyExchangeUpEfficiency};
    return p;
}

}  // namespace Game::Features::PlaneFlight
