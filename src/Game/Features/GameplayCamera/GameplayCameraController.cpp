/*
 * Turns the level theme and engine upgrade level into camera parameters, writes them to the
 * virtual cameras and switches between those cameras. The scene's own poses, lenses and damping
 * are captured first, because ApplyConfig overwrites them and absent records are restored from
 * that capture. ApplyConfig resolves the level, picks a parameter group, copies it into
 * _cameraParams and lets the Apply methods clamp it and write it out. The blend and delay it
 * leaves in _activeTransitionConfig take effect later, when SwitchToCameraMode is called.
 */
#include "Game/Features/GameplayCamera/GameplayCameraController.h"

#include <algorithm>
#include <climits>

#include "Game/Data/LevelData.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraConfig.h"
#include "Game/Features/GameplayCamera/Seams/IGameplayCameraContext.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Game/Signals/UpgradeWithoutSetupSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/CameraRig/ComposerAim.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"

namespace Game::Features::GameplayCamera {

using Halvorn::SignalHub::SignalHub;
using namespace Config;

void GameplayCameraController::Inject(Engine::Resolver& resolver) {
    _remoteConfigsManager = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
    _context = resolver.Resolve<Seams::IGameplayCameraContext>();
}

// ---- lifecycle -------------------------------------------------------------------------------------

void GameplayCameraController::OnEnable() {
    GameBehaviour::OnEnable();
    // OnDisable removes the same two listeners, so an addition here needs its counterpart there.
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().AddListener(
        this, &GameplayCameraController::OnPlaneTierUpgraded);
    SignalHub::Get<Signals::UpgradeWithoutSetupSignal>().AddListener(
        this, &GameplayCameraController::OnUpgradeWithoutSetup);
    CheckReferences();
    RegisterCameras();
    // Must come before ApplyConfig: once a record has been written to a camera, its scene pose can
    // no longer be read back. The flag keeps a second enable from capturing configured values as
    // defaults.
    if (!_defaultsCaptured) TakeDefaults();
    ApplyConfig();
}

void GameplayCameraController::Start() {
    // Gives the configuration another try, since the pass in OnEnable returns without applying
    // anything when the context, level or configuration is not there yet.
    ApplyConfig();
}

void GameplayCameraController::OnDisable() {
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().RemoveListener(
        this, &GameplayCameraController::OnPlaneTierUpgraded);
    SignalHub::Get<Signals::UpgradeWithoutSetupSignal>().RemoveListener(
        this, &GameplayCameraController::OnUpgradeWithoutSetup);
    // Routines stop with the component; the handles go with them.
    StopCoroutine(_pendingSwitch);
    _pendingSwitch = {};
    StopCrashFollowTransition(true);
    EndCrashView();
    RestoreAimDefaults(flyModeVirtualCamera.get());
    RestoreAimDefaults(rocketsBoostVirtualCamera.get());
    GameBehaviour::OnDisable();
}

void GameplayCameraController::OnDestroy() {
    StopCrashFollowTransition(true);
    EndCrashView();
    RestoreAimDefaults(flyModeVirtualCamera.get());
    RestoreAimDefaults(rocketsBoostVirtualCamera.get());
    // The controller disposes of the follow target's whole game object; dropping the reference
    // alone would leave the object in the scene.
    if (Engine::Transform* target = _advancedPlaneFollowTarget.get())
        Engine::Object::Destroy(target->gameObject());
    _advancedPlaneFollowTarget = nullptr;
}

// Logs a missing reference once, not at each call; the flag is cleared when both are present, so a
// later loss is logged again. OnEnable carries on whatever the result, which is why the code that
// uses cameraBrain tests it again.
bool GameplayCameraController::CheckReferences() {
    if (!gameplayCamera || !cameraBrain) {
        if (!_missingCameraReferencesLogged) {
            Engine::Debug::LogError(
                "GameplayCameraController: camera references are missing; assign 'gameplayCamera' and "
                "'cameraBrain'.",
                this);
            _missingCameraReferencesLogged = true;
        }
        return false;
    }
    _missingCameraReferencesLogged = false;
    return true;
}

void GameplayCameraController::RegisterCameras() {
    // Rebuilt from nothing, so a repeated call after references change leaves no stale entries.
    _virtualCamerasList.clear();
    for (VirtualCamera* camera :
         {slingshotModeVirtualCamera.get(), upgradeModeVirtualCamera.get(), flyModeVirtualCamera.get(),
          rocketsBoostVirtualCamera.get(), slingshotTierUpgradeVirtualCamera.get()}) {
        if (camera == nullptr) continue;
        // Two modes may share one camera; it is listed once, in the order of the array above.
        bool known = std::any_of(_virtualCamerasList.begin(), _virtualCamerasList.end(),
                                 [camera](const Engine::Ref<VirtualCamera>& r) { return r.get() == camera; });
        if (!known) _virtualCamerasList.emplace_back(camera);
    }
}

void GameplayCameraController::RefreshReferences() {
    CheckReferences();
    RegisterCameras();
}

// ---- defaults --------------------------------------------------------------------------------------

const GameplayCameraController::VirtualCameraDefaults* GameplayCameraController::GetDefaults(
    const VirtualCamera* camera) const {
    if (camera == nullptr) return nullptr;
    // A linear search by address is enough for so few cameras. The result points into
    // _virtualCameraDefaults, so use it at once and do not keep it while defaults are being added.
    for (const auto& [ref, defaults] : _virtualCameraDefaults)
        if (ref.get() == camera) return &defaults;
    return nullptr;
}

void GameplayCameraController::TakeDefaults() {
    for (VirtualCamera* camera :
         {slingshotModeVirtualCamera.get(), upgradeModeVirtualCamera.get(), flyModeVirtualCamera.get(),
          rocketsBoostVirtualCamera.get(), slingshotTierUpgradeVirtualCamera.get()})
        TakeDefaults(camera);
    // The brain's blend has its own flag because it is captured only when a brain is assigned,
    // whereas _defaultsCaptured is set either way.
    if (!_defaultBlendCaptured && cameraBrain) {
        _defaultBlendDefinition = cameraBrain->defaultBlend;
        _defaultBlendCaptured = true;
    }
    _defaultsCaptured = true;
}

void GameplayCameraController::TakeDefaults(VirtualCamera* camera) {
    // The first capture of a camera wins. This also covers a camera assigned to two modes, which
    // reaches this point twice.
    if (camera == nullptr || camera->rig() == nullptr || GetDefaults(camera) != nullptr) return;
    Engine::RigCamera* rig = camera->rig();
    VirtualCameraDefaults d;
    d.LocalPosition = rig->transform()->localPosition();
    d.LocalRotation = rig->transform()->localRotation();
    d.LookAt = rig->lookAt;
    if (Engine::FollowBody* body = camera->body()) {
        // hasBody and hasAim tell captured values from the struct's initial ones; a restore must
        // test them before it writes, as ApplyFlightOffset does.
        d.hasBody = true;
        d.FollowOffset = body->followOffset;
        d.XDamping = body->xDamping;
        d.YDamping = body->yDamping;
        d.ZDamping = body->zDamping;
        d.BindingMode = body->bindingMode;
        d.AngularDampingMode = body->angularDampingMode;
        d.PitchDamping = body->pitchDamping;
        d.YawDamping = body->yawDamping;
        d.RollDamping = body->rollDamping;
        d.AngularDamping = body->angularDamping;
    }
    if (Engine::ComposerAim* aim = camera->composer()) {
        d.hasAim = true;
        d.HorizontalDamping = aim->horizontalDamping;
        d.VerticalDamping = aim->verticalDamping;
        d.ScreenX = aim->screenX;
        d.ScreenY = aim->screenY;
        d.DeadZoneWidth = aim->deadZoneWidth;
        d.DeadZoneHeight = aim->deadZoneHeight;
        d.SoftZoneWidth = aim->softZoneWidth;
        d.SoftZoneHeight = aim->softZoneHeight;
        d.BiasX = aim->biasX;
        d.BiasY = aim->biasY;
    }
    d.hasLens = true;
    d.FieldOfView = rig->lens.fieldOfView;
    _virtualCameraDefaults.emplace_back(camera, d);
}

// ---- configuration ---------------------------------------------------------------------------------

void GameplayCameraController::OnPlaneTierUpgraded(bool started) {
    // Only the start of the tier upgrade applies the configuration; the signal with false is
    // ignored.
    if (started) ApplyConfig();
}

void GameplayCameraController::OnUpgradeWithoutSetup(Managers::Upgrades::UpgradeType type) {
    // Other upgrade types do not enter the choice of parameters, which depends on the engine
    // level.
    if (type == Managers::Upgrades::UpgradeType::Engine) ApplyConfig();
}

// Each failed lookup returns early and leaves _cameraParams and the cameras as the last successful
// pass set them. Only the crash horizon alignment is switched off before the lookups, so it stays
// off after a failure.
void GameplayCameraController::ApplyConfig() {
    if (!_defaultsCaptured) TakeDefaults();
    _advancedPlaneFollowingConfig.EnableCrashHorizonAlignment = false;
    const Data::LevelData* level = nullptr;
    int engineLevel = 0;
    int tierStep = 1;
    if (!TryResolveConfigContext(level, engineLevel, tierStep)) return;
    const GameplayCameraLevelConfig* levelConfig = TryResolveLevelConfig(level->Theme());
    if (levelConfig == nullptr) return;
    const GameplayCameraParams* params = ResolveCameraParams(*levelConfig, engineLevel, tierStep);
    if (params == nullptr) return;
    // A copy is taken because the Apply methods clamp values in place; the loaded configuration
    // must keep its own numbers.
    _cameraParams = *params;
    ApplyResolvedParams();
    // Comes last, so the follow targets are refreshed with the new parameters already in place.
    if (PlaneVehicle* plane = targetVehicle()) RefreshFollowTargets(plane);
}

bool GameplayCameraController::TryResolveConfigContext(const Data::LevelData*& level, int& engineLevel,
                                                       int& tierStep) {
    if (_context == nullptr) return false;
    level = _context->GetActiveSceneLevelData();
    if (level == nullptr) return false;
    engineLevel = _context->GetCurrentLevelUpgradeLevel(Managers::Upgrades::UpgradeType::Engine);
    tierStep = _context->GetStepsTiersCount();
    // A step below 2 becomes 1, so zero or negative counts cannot produce empty or reversed level
    // ranges in ResolveCameraParams. The output arguments are meaningful only when the result is
    // true.
    if (tierStep < 2) tierStep = 1;
    return true;
}

const GameplayCameraLevelConfig* GameplayCameraController::TryResolveLevelConfig(
    Data::LevelTheme theme) const {
    if (_remoteConfigsManager == nullptr) return nullptr;
    auto config = _remoteConfigsManager->GameplayCameraConfig();
    if (!config || config->LevelConfigsByTheme.empty()) return nullptr;
    // An entry without upgrade groups counts as missing, so an empty exact match does not block
    // the search for a wider key.
    auto usable = [](const std::optional<GameplayCameraLevelConfig>& c) {
        return c.has_value() && !c->UpgradeGroups.empty();
    };
    // An exact key beats a combined one wherever it stands in the dictionary.
    if (const auto* exact = config->LevelConfigsByTheme.Find(theme); exact != nullptr && usable(*exact))
        return &**exact;
    if (theme == Data::LevelTheme::Unknown) return nullptr;
    // Takes the first usable key that contains all bits of the theme, in dictionary order. For a
    // theme with bit 1, a key with bits 1 and 2 matches; for a theme with both bits, a key with
    // bit 1 alone does not.
    for (const auto& [key, value] : config->LevelConfigsByTheme) {
        if (key == Data::LevelTheme::Unknown || !Data::ContainsAllBits(key, theme)) continue;
        if (usable(value)) return &*value;
    }
    return nullptr;
}

// Picks the group whose tier range holds the engine level, else the group whose range ends closest
// below it, else the first group without tiers. With a step of 5, tier 0 covers levels 0 to 5,
// tier 1 covers 6 to 10 and tier 2 covers 11 to 15. If only tiers 0 and 2 are configured, level 8
// falls in neither and takes tier 0, whose range ends at 5.
const GameplayCameraParams* GameplayCameraController::ResolveCameraParams(
    const GameplayCameraLevelConfig& level, int engineLevel, int tierStep) {
    const GameplayCameraParams* fallbackDefault = nullptr;
    const GameplayCameraParams* fallback = nullptr;
    long long fallbackEnd = LLONG_MIN;
    for (const GameplayCameraUpgradeGroupConfig& group : level.UpgradeGroups) {
        if (!group.Params) continue;
        if (group.UpgradeTiers.empty()) {
            if (fallbackDefault == nullptr) fallbackDefault = &*group.Params;
            continue;
        }
        // A negative level matches no tier and can get only the default group.
        if (engineLevel < 0) continue;
        for (int tier : group.UpgradeTiers) {
            // Tier 0 starts at 0 instead of 1, so that level 0 belongs to a tier. The arithmetic
            // is done in long long, because tier times step could overflow an int.
            long long from = tier == 0 ? 0 : static_cast<long long>(tier) * tierStep + 1;
            long long to = (static_cast<long long>(tier) + 1) * tierStep;
            if (engineLevel >= from && engineLevel <= to) return &*group.Params;
            // The strict comparison keeps the earlier group when two ranges end at the same level.
            if (to <= engineLevel && to > fallbackEnd) {
                fallback = &*group.Params;
                fallbackEnd = to;
            }
        }
    }
    if (fallback != nullptr) return fallback;
    return fallbackDefault;
}

// The order matters: the speed fields of view are clamped first, and ApplyRocketsBoostTargetFov
// needs both the clamped SpeedMaxFov and the boost camera's lens as ApplyVirtualCameraTransform
// left it.
void GameplayCameraController::ApplyResolvedParams() {
    ApplyGameplayCameraParams();
    ApplyAltitudeZoomConfig();
    ApplyFollowDirectionConfig();
    ApplyFlightOffset(flyModeVirtualCamera.get());
    ApplyFlightOffset(rocketsBoostVirtualCamera.get());
    const auto& cameras = _cameraParams.VirtualCameras;
    using Record = std::optional<GameplayCameraTransformConfig>;
    // Static, because record returns its address; an empty record makes
    // ApplyVirtualCameraTransform restore the scene pose. A missing VirtualCameras block therefore
    // restores every camera that has captured defaults.
    static const Record kNone;
    auto record = [&](const Record GameplayCameraVirtualCamerasConfig::*field) -> const Record* {
        return cameras ? &((*cameras).*field) : &kNone;
    };
    ApplyVirtualCameraTransform(slingshotModeVirtualCamera.get(),
                                record(&GameplayCameraVirtualCamerasConfig::Slingshot));
    ApplyVirtualCameraTransform(upgradeModeVirtualCamera.get(),
                                record(&GameplayCameraVirtualCamerasConfig::Upgrade));
    ApplyVirtualCameraTransform(flyModeVirtualCamera.get(), record(&GameplayCameraVirtualCamerasConfig::Fly));
    ApplyVirtualCameraTransform(rocketsBoostVirtualCamera.get(),
                                record(&GameplayCameraVirtualCamerasConfig::RocketsBoost));
    ApplyVirtualCameraTransform(slingshotTierUpgradeVirtualCamera.get(),
                                record(&GameplayCameraVirtualCamerasConfig::SlingshotTierUpgrade));
    ApplyRocketsBoostTargetFov();
    ApplyTransitionConfig();
}

void GameplayCameraController::ApplyGameplayCameraParams() {
    GameplayCameraParams& p = _cameraParams;
    p.SpeedZoomThreshold = std::max(p.SpeedZoomThreshold, 0.0f);
    p.BoostNoiseAmplitude = std::max(p.BoostNoiseAmplitude, 0.0f);
    p.BoostNoiseFrequency = std::max(p.BoostNoiseFrequency, 0.0f);
    // The base is fixed before the maximum, which is measured against it: a base of 60 with a
    // maximum of 50 gives 60 and 60, so the range never runs backwards.
    p.SpeedBaseFov = std::max(p.SpeedBaseFov, 1.0f);
    p.SpeedMaxFov = std::max(p.SpeedMaxFov, p.SpeedBaseFov);
}

void GameplayCameraController::ApplyAltitudeZoomConfig() {
    const auto& zoom = _cameraParams.AltitudeZoom;
    if (zoom && zoom->Enabled) {
        _altitudeZoomEnabled = true;
        _minAltitude = zoom->MinAltitude;
        // Each upper limit is raised to its lower one: altitudes 100 and 50 become 100 and 100.
        // The range can thus have zero width, which code dividing by it must allow for.
        _maxAltitude = std::max(zoom->MaxAltitude, zoom->MinAltitude);
        _minAltitudeFov = std::max(zoom->MinFOV, 1.0f);
        _maxAltitudeFov = std::max(zoom->MaxFOV, _minAltitudeFov);
        _altitudeLerpSpeed = std::max(zoom->LerpSpeed, 0.0f);
        return;
    }
    // Overwrites the values of an earlier configuration, so none of them survive once the zoom is
    // turned off.
    _altitudeZoomEnabled = false;
    _minAltitude = 0.0f;
    _maxAltitude = 1.0f;
    _minAltitudeFov = _maxAltitudeFov = 1.0f;
    _altitudeLerpSpeed = 0.0f;
}

void GameplayCameraController::ApplyFlightOffset(VirtualCamera* camera) {
    if (camera == nullptr) return;
    Engine::FollowBody* body = camera->body();
    if (body == nullptr) return;
    if (_cameraParams.FlightOffset) {
        body->followOffset = _cameraParams.FlightOffset->Offset;
    } else if (const VirtualCameraDefaults* d = GetDefaults(camera); d != nullptr && d->hasBody) {
        // Undoes the offset of an earlier configuration; without captured body defaults the
        // current offset stays.
        body->followOffset = d->FollowOffset;
    }
}

// Writes the configured pose and lens, or puts back the captured ones. A null pointer and an empty
// optional both mean no record.
void GameplayCameraController::ApplyVirtualCameraTransform(
    VirtualCamera* camera, const std::optional<GameplayCameraTransformConfig>* record) {
    if (camera == nullptr || camera->rig() == nullptr) return;
    Engine::RigCamera* rig = camera->rig();
    if (record != nullptr && record->has_value()) {
        const GameplayCameraTransformConfig& r = **record;
        rig->transform()->SetLocalPosition(r.Position);
        rig->transform()->SetLocalEulerAngles(r.Rotation);
        // A new record has a field of view of 0, which would make a degenerate lens; it becomes 1.
        rig->lens.fieldOfView = std::max(r.FieldOfView, 1.0f);
        return;
    }
    if (const VirtualCameraDefaults* d = GetDefaults(camera)) {
        rig->transform()->SetLocalPositionAndRotation(d->LocalPosition, d->LocalRotation);
        if (d->hasLens) rig->lens.fieldOfView = d->FieldOfView;
    }
}

// Keeps the boost view at least as wide as the widest speed view. A configured 75 with a
// SpeedMaxFov of 80 gives 80, while 90 stays 90. Without a record the lens value is used, and the
// previous target serves only when there is no rig either.
void GameplayCameraController::ApplyRocketsBoostTargetFov() {
    VirtualCamera* rocket = rocketsBoostVirtualCamera.get();
    Engine::RigCamera* rig = rocket != nullptr ? rocket->rig() : nullptr;
    float v = rocketsBoostTargetFov;
    const auto& cameras = _cameraParams.VirtualCameras;
    if (cameras && cameras->RocketsBoost)
        v = cameras->RocketsBoost->FieldOfView;
    else if (rig != nullptr)
        v = rig->lens.fieldOfView;
    rocketsBoostTargetFov = std::max(std::max(v, 1.0f), _cameraParams.SpeedMaxFov);
    if (rig != nullptr) rig->lens.fieldOfView = rocketsBoostTargetFov;
}

void GameplayCameraController::ApplyTransitionConfig() {
    // The brain is not touched here: SwitchToVirtualCamera builds the blend from this record at
    // the next switch.
    if (_cameraParams.Transition) {
        _activeTransitionConfig = _cameraParams.Transition;
        return;
    }
    _activeTransitionConfig.reset();
    // Without a transition record the scene's blend returns, replacing whatever an earlier switch
    // wrote to the brain.
    if (cameraBrain) cameraBrain->defaultBlend = _defaultBlendDefinition;
}

// ---- switching -------------------------------------------------------------------------------------

void GameplayCameraController::SwitchToCameraMode(CameraMode mode, VirtualCamera* customVirtualCamera) {
    VirtualCamera* camera = nullptr;
    switch (mode) {
        case CameraMode::Slingshot:
            camera = slingshotModeVirtualCamera.get();
            break;
        case CameraMode::Upgrade:
            camera = upgradeModeVirtualCamera.get();
            break;
        case CameraMode::Fly:
            camera = flyModeVirtualCamera.get();
            break;
        case CameraMode::SlingshotTierUpgrade:
            camera = slingshotTierUpgradeVirtualCamera.get();
            break;
        case CameraMode::EngineTierUpgrade:
            // This mode has no camera of its own; if the caller passes null, nothing is switched.
            camera = customVirtualCamera;
            break;
    }
    SwitchToVirtualCamera(camera);
}

void GameplayCameraController::SwitchToVirtualCamera(VirtualCamera* camera) {
    // A null camera leaves both the current view and a waiting switch untouched.
    if (camera == nullptr) return;
    // The newest request wins: a delayed switch still waiting would otherwise fire later and
    // replace this camera.
    StopCoroutine(_pendingSwitch);
    _pendingSwitch = {};
    if (_activeTransitionConfig) {
        const GameplayCameraTransitionConfig& t = *_activeTransitionConfig;
        if (cameraBrain) {
            // The blend must be on the brain before the cameras are toggled. The cast keeps the
            // number, so both enums have to number their styles alike.
            Engine::CameraBlendDefinition blend(static_cast<Engine::CameraBlendStyle>(t.BlendStyle),
                                                std::max(t.DurationSeconds, 0.0f));
            if (t.BlendStyle == GameplayCameraBlendStyle::Custom)
                blend.customCurve =
                    t.Curve ? *t.Curve : Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
            cameraBrain->defaultBlend = blend;
        }
        float delay = std::max(t.DelaySeconds, 0.0f);
        if (delay > 0.0f) {
            // A routine needs an active component to run on; when it is inactive the delay is
            // skipped and the switch happens at once.
            if (isActiveAndEnabled()) {
                _pendingSwitch = StartCoroutine(DelayedSwitchRoutine(camera, delay));
                return;
            }
        }
    }
    SetCurrentVirtualCamera(camera);
}

Engine::Routine GameplayCameraController::DelayedSwitchRoutine(Engine::Ref<VirtualCamera> camera,
                                                               float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // Cleared before the switch, so the handle never refers to a routine that has finished its
    // wait. The camera is held as a reference and checked again, as it may have gone in the
    // meantime.
    _pendingSwitch = {};
    if (VirtualCamera* c = camera.get()) SetCurrentVirtualCamera(c);
}

// Turns off the registered cameras before turning on the new one, so the new one ends up on even
// if it is in the list. The caller must pass a camera that is not null.
void GameplayCameraController::SetCurrentVirtualCamera(VirtualCamera* camera) {
    for (const auto& ref : _virtualCamerasList)
        if (VirtualCamera* c = ref.get()) c->Toggle(false);
    camera->Toggle(true);
    _currentVirtualCamera = camera;
}

GameplayCameraController::VirtualCamera* GameplayCameraController::GetCurrentVirtualCamera() const {
    // Looks at the actual state first. The remembered camera is the fallback, which covers a
    // custom camera that was never registered.
    for (const auto& ref : _virtualCamerasList)
        if (VirtualCamera* c = ref.get(); c != nullptr && c->IsOn()) return c;
    return _currentVirtualCamera.get();
}

}  // namespace Game::Features::GameplayCamera
