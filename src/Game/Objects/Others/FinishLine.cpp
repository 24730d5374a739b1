/*
 * Detects the plane's arrival at the end of a level and fits the line to its configured distance.
 * Start hooks the trigger listener and may move the line, after which the walls below it have to
 * conform again at the new place. Trigger contacts are filtered down to the plane's main body
 * before the static finish event is raised. Enabling and disabling drop and restore the
 * subscription, with _started and _hookedListener keeping the two paths consistent.
 */
#include "Game/Objects/Others/FinishLine.h"

#include <algorithm>
#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/LevelData.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/UniversesManager.h"
#include "Game/Objects/Others/PickupVisuals.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/Collider.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshConformDeformer.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Objects::Others {

using Halvorn::Utility::LogWrapper::GameLog;

void FinishLine::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    universesManager = resolver.Resolve<Managers::Universes::UniversesManager>();
}

// A clone has not started and holds no subscription of its own, whatever the state of its source.
// Resetting both fields makes it wait for its own Start before hooking.
void FinishLine::OnCloned(const Engine::CloneMap& map) {
    map.Remap(triggerListener);
    map.Remap(wallRenderer);
    _started = false;
    _hookedListener = nullptr;
}

void FinishLine::OnEnable() {
    GameBehaviour::OnEnable();
    // Before Start the listener may not be set yet; Start hooks it then.
    if (_started) HookTriggerListener(true);
}

void FinishLine::OnDisable() {
    HookTriggerListener(false);
    GameBehaviour::OnDisable();
}

// The old subscription is always dropped first, so repeated calls never leave two. Remembering the
// hooked listener means the right one is released even if triggerListener has been changed since.
void FinishLine::HookTriggerListener(bool on) {
    if (auto* old = _hookedListener.get()) old->triggerEnterEvent.Unsubscribe(this);
    _hookedListener = nullptr;
    if (!on) return;
    if (auto* listener = triggerListener.get()) {
        listener->triggerEnterEvent.Subscribe(this, &FinishLine::OnTriggerEntered);
        _hookedListener = listener;
    }
}

void FinishLine::Start() {
    _started = true;
    HookTriggerListener(true);
    // Moved: its walls bend onto the ground of their new place.
    if (ApplyDistanceFactor(transform(), Core::Config::ABConfigsHandler::levelsDistanceConfig,
                            GetActiveLevelIndex()))
        UpdateConforms();
}

// Returns -1 when a manager or the level data is absent, which ApplyDistanceFactor rejects as out
// of range, so the line then stays put.
int FinishLine::GetActiveLevelIndex() const {
    if (scenesManager == nullptr || universesManager == nullptr) return -1;
    auto level = scenesManager->GetActiveSceneLevelData();
    return level ? level->GetLevelIndex(*universesManager) : -1;
}

bool FinishLine::ApplyDistanceFactor(Engine::Transform* line,
                                     const Core::Config::ABConfigs::LevelsDistanceConfig& config,
                                     int levelIndex) {
    if (line == nullptr || !config.enabled || config.distancesFactor.empty()) return false;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(config.distancesFactor.size())) return false;
    float f = config.distancesFactor[static_cast<size_t>(levelIndex)];
    // A broken factor (NaN, infinite) would throw the line out of the world: keep it where it is.
    if (!std::isfinite(f) || f <= 0.0f) return false;
    Engine::Vector3 p = line->position();
    float z = f * p.z;
    Engine::Debug::Log("--- level." + GameLog::GetMessageText(levelIndex) + " distance adjusted from " +
                       GameLog::GetMessageText(p.z) + " to " + GameLog::GetMessageText(z) + "  (" +
                       GameLog::GetMessageText(f * 100.0f) + "%)");
    line->SetPosition({p.x, p.y, z});
    return true;
}

void FinishLine::OnTriggerEntered(Utils::Others::ColliderListener*, Engine::Collider* other) {
    if (other == nullptr) return;
    auto* plane = other->GetComponentInParent<Features::PlaneFlight::PlaneVehicle>(true);
    if (plane == nullptr) return;
    // The plane's current main-body colliders are fetched on each contact, since belonging to the
    // plane's hierarchy is not enough to finish. The member vector serves as a reused buffer.
    plane->GetMainRigidbodyCollidersList(_mainColliders);
    if (std::find(_mainColliders.begin(), _mainColliders.end(), other) == _mainColliders.end()) return;
    onPlaneEnteredFinishLine.Invoke();
}

void FinishLine::FadeWall() {
    FadeMaterialAlpha(wallRenderer.get(), 0.0f, 1.0f);
}

void FinishLine::ApplyConformRaycastMask(int mask) {
    conformRaycastMask = mask;
    UpdateConforms();
}

// Each deformer gets the mask while being switched off, and switching it on again makes it start
// over with that mask. A deformer on the line's own object is left alone.
void FinishLine::UpdateConforms() {
    std::vector<Engine::Ref<Engine::Behaviour>> deformers;
    for (auto* deformer : gameObject()->GetComponentsInChildren<Engine::MeshConformDeformer>(true)) {
        if (deformer->gameObject() == gameObject()) continue;
        deformer->raycastMask = conformRaycastMask;
        deformer->SetEnabled(false);
        deformers.emplace_back(deformer);
    }
    if (deformers.empty()) return;
    // The one-frame wait needs a routine, which is started only while this object is active and
    // enabled. Otherwise the deformers are switched back on at once, so they are not left
    // disabled.
    if (isActiveAndEnabled()) {
        StartRoutine(RestartConformsRoutine(std::move(deformers)));
    } else {
        for (auto& d : deformers)
            if (auto* b = d.get()) b->SetEnabled(true);
    }
}

Engine::Routine FinishLine::RestartConformsRoutine(std::vector<Engine::Ref<Engine::Behaviour>> deformers) {
    co_await WaitOneFrameRoutine();
    // The references are checked again because a deformer may have been destroyed during the frame
    // of waiting.
    for (auto& d : deformers)
        if (auto* b = d.get()) b->SetEnabled(true);
}

}  // namespace Game::Objects::Others
