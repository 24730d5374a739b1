/*
 * Answers the gameplay-setup signal in one of two ways: a level already flagged as prewarmed fires
 * the skip event at once; otherwise a coroutine shows the templates to the prewarm camera, moves
 * it along z, cleans up, sets the flag and fires the finish event. The coroutine switches the
 * camera on but not off; that waits for the level-load-finished signal. Awake has to read the
 * camera's depth before the first switch-on overwrites it. Both signals are heard only between
 * OnEnable and OnDisable.
 */
#include "Game/Handlers/LevelPrewarmHandler.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Signals/LevelLoadFinishedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Math/Mathf.h"
#include "engine/Rendering/Camera.h"

namespace Game::Handlers {

using Halvorn::SignalHub::SignalHub;
using Halvorn::Utility::LogWrapper::GameLog;

void LevelPrewarmHandler::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    uiManager = resolver.Resolve<Managers::UI::IUIManager>();
}

void LevelPrewarmHandler::OnCloned(const Engine::CloneMap& map) {
    map.Remap(finishLine);
    map.Remap(levelPrewarmCamera);
}

void LevelPrewarmHandler::Awake() {
    if (Engine::Camera* camera = levelPrewarmCamera.get()) _cameraDepth = camera->depth;
}

void LevelPrewarmHandler::OnEnable() {
    GameBehaviour::OnEnable();
    SignalHub::Get<Signals::GameplaySetupSignal>().AddListener(this, &LevelPrewarmHandler::OnGameplaySetup);
    SignalHub::Get<Signals::LevelLoadFinishedSignal>().AddListener(
        this, &LevelPrewarmHandler::OnLevelFullLoadingFinished);
}

void LevelPrewarmHandler::OnDisable() {
    SignalHub::Get<Signals::GameplaySetupSignal>().RemoveListener(this,
                                                                  &LevelPrewarmHandler::OnGameplaySetup);
    SignalHub::Get<Signals::LevelLoadFinishedSignal>().RemoveListener(
        this, &LevelPrewarmHandler::OnLevelFullLoadingFinished);
    GameBehaviour::OnDisable();
}

// Without a data manager the level counts as not prewarmed, so the sweep runs on every setup.
bool LevelPrewarmHandler::PrewarmFlag() const {
    return persistentDataManager != nullptr && persistentDataManager->PrewarmedCurrentLevel();
}

void LevelPrewarmHandler::OnGameplaySetup() {
    Engine::Debug::Log("PREWARM " + GameLog::GetMessageText(PrewarmFlag()));
    if (PrewarmFlag()) {
        onSkippedLevelPrewarm.Invoke();
        return;
    }
    StartRoutine(PrewarmRoutine());
}

void LevelPrewarmHandler::OnLevelFullLoadingFinished() {
    ToggleLevelPrewarmCamera(false);
}

void LevelPrewarmHandler::ToggleLevelPrewarmCamera(bool on) {
    Engine::Camera* camera = levelPrewarmCamera.get();
    if (camera == nullptr) return;
    camera->depth = on ? 1.0f : _cameraDepth;
    camera->gameObject()->SetActive(on);
}

Engine::Routine LevelPrewarmHandler::PrewarmRoutine() {
    _prewarming = true;
    Engine::Debug::Log("--- prewarm of the level starts (prewarmed " +
                       GameLog::GetMessageText(PrewarmFlag()) + ")");
    ToggleLevelPrewarmCamera(true);
    if (uiManager != nullptr) uiManager->ToggleProgressBarWindow(true);
    // Held as Refs because the sweep spans many frames; an object destroyed meanwhile reads as
    // null and is skipped in the cleanup.
    std::vector<Engine::Ref<Engine::GameObject>> created;
    Engine::Camera* camera = levelPrewarmCamera.get();
    if (camera != nullptr) {
        Engine::Transform* t = camera->transform();
        for (const Engine::Template& object : prewarmTemplatesList) {
            if (!object) continue;
            // Each template is given the same point ahead of the camera and is parented to it, so
            // the set travels along during the sweep.
            Engine::Vector3 at = t->position() + t->forward() * kTemplatesDistance;
            if (auto* go =
                    Engine::Templates::Instantiate(object.name(), at, Engine::Quaternion::identity(), t))
                created.emplace_back(go);
        }
        Objects::Others::FinishLine* line = finishLine.get();
        // Without a finish line the end equals the start: the camera stays in place, yet the sweep
        // lasts its full time and the bar still advances.
        float endZ = line != nullptr ? line->transform()->position().z : t->position().z;
        co_await SweepRoutine(t, endZ);
    }
    for (auto& go : created)
        if (Engine::GameObject* g = go.get()) Engine::Object::Destroy(g);
    // Set before the event fires, so its listeners run with the level already recorded. This point
    // is also reached without a camera, when there was nothing to sweep.
    if (persistentDataManager != nullptr) persistentDataManager->SetPrewarmedCurrentLevel(true);
    _prewarming = false;
    onPrewarmLevelFinished.Invoke();
    Engine::Debug::Log("--- prewarm of the level done");
}

Engine::Routine LevelPrewarmHandler::SweepRoutine(Engine::Transform* camera, float endZ) {
    // The transform can be destroyed between frames, so it is looked up again after each wait;
    // once it is gone the sweep ends early and the caller carries on with its cleanup.
    Engine::Ref<Engine::Transform> keep(camera);
    float startZ = camera->position().z;
    float elapsed = 0.0f;
    while (elapsed < kSweepSeconds) {
        Engine::Transform* t = keep.get();
        if (t == nullptr) co_return;
        // With z going from 0 to 300 and 0.75 s elapsed, s is 0.5: the camera stands at 150 and
        // the bar at 0.625.
        float s = elapsed / kSweepSeconds;
        Engine::Vector3 p = t->position();
        t->SetPosition({p.x, p.y, startZ + Engine::Mathf::Clamp01(s) * (endZ - startZ)});
        if (uiManager != nullptr) uiManager->TryToSetProgressBarPercentage(0.5f + 0.25f * s);
        elapsed += Engine::Time::deltaTime();
        co_await WaitOneFrameRoutine();
    }
    // Only z goes back to its start; x and y are read afresh, so changes made to them during the
    // sweep survive.
    if (Engine::Transform* t = keep.get()) {
        Engine::Vector3 p = t->position();
        t->SetPosition({p.x, p.y, startZ});
    }
}

}  // namespace Game::Handlers
