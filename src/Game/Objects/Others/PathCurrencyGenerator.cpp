/*
 * Runs a timed spawner driven by the plane's static physics mode event. A change to Flying starts
 * a coroutine that waits, spawns a group and waits again. Spawned groups go into a queue in order
 * of age, which is pruned and capped after each spawn.
 */
#include "Game/Objects/Others/PathCurrencyGenerator.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Objects::Others {

using Features::PlaneFlight::PlaneVehicle;

void PathCurrencyGenerator::OnEnable() {
    GameBehaviour::OnEnable();
    PlaneVehicle::onChangedPhysicsMode.Subscribe(this, &PathCurrencyGenerator::OnChangedPhysicsMode);
}

void PathCurrencyGenerator::OnDisable() {
    PlaneVehicle::onChangedPhysicsMode.Unsubscribe(this);
    _routine = {};
    GameBehaviour::OnDisable();
}

void PathCurrencyGenerator::OnChangedPhysicsMode(PlaneVehicle* plane) {
    // Stopping first means a repeated Flying event restarts the wait instead of leaving two
    // routines spawning side by side.
    StopRoutine(_routine);
    _routine = {};
    if (plane != nullptr && plane->physicsMode == PlaneVehicle::PhysicsMode::Flying)
        _routine = StartRoutine(GenerateRoutine(plane));
}

Engine::Routine PathCurrencyGenerator::GenerateRoutine(Engine::Ref<PlaneVehicle> plane) {
    while (true) {
        // The wait comes first, so the first group appears 5 s after flight begins. The plane may
        // be destroyed meanwhile, hence the fresh lookup, which ends the routine when it is gone.
        co_await Engine::WaitForSeconds(kIntervalSeconds);
        PlaneVehicle* p = plane.get();
        if (p == nullptr) co_return;
        GenerateCurrencyCollectibleGroup(*p);
    }
}

size_t PathCurrencyGenerator::liveGroups() {
    // Groups destroyed elsewhere leave empty references, which are dropped here so that the size
    // counts existing groups only.
    std::erase_if(_groups, [](const Engine::Ref<Engine::GameObject>& g) { return !g; });
    return _groups.size();
}

Engine::GameObject* PathCurrencyGenerator::GenerateCurrencyCollectibleGroup(PlaneVehicle& plane) {
    if (currencyCollectiblesGroupTemplates.empty()) {
        Halvorn::Utility::LogWrapper::GameLog::LogWarning("Pickups",
                                                          "the path coin generator has no group templates");
        return nullptr;
    }
    auto* model = plane.GetPlaneModel();
    Engine::Rigidbody* body = model != nullptr ? model->Rigidbody() : nullptr;
    if (body == nullptr) return nullptr;
    // The upper bound passed is the size itself, so this relies on Range excluding it: three
    // templates must give 0, 1 or 2.
    const Engine::Template& pick = currencyCollectiblesGroupTemplates[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int>(currencyCollectiblesGroupTemplates.size())))];
    if (!pick) {
        Halvorn::Utility::LogWrapper::GameLog::LogWarning(
            "Pickups", "coin group template '" + pick.name() + "' is not registered; skipped");
        return nullptr;
    }
    Engine::Vector3 v = body->velocity();
    // A body almost at rest has no usable direction; the group then appears at the plane's own
    // position, unrotated. Otherwise, a plane at (0, 100, 0) with velocity (0, 0, 50) gets its
    // group at (0, 100, 200).
    Engine::Vector3 direction = v.magnitude() > 1e-5f ? v.normalized() : Engine::Vector3::zero();
    Engine::GameObject* group = Engine::Templates::Instantiate(
        pick.name(), body->position() + direction * kDistanceAhead, Engine::Quaternion::identity());
    if (group == nullptr) return nullptr;
    if (direction != Engine::Vector3::zero())
        group->transform()->SetRotation(Engine::Quaternion::LookRotation(direction));
    // Pruning before adding keeps vanished groups from using up the cap. With 16 still alive, the
    // new one makes 17 and the front, the oldest, is destroyed.
    liveGroups();
    _groups.emplace_back(group);
    while (_groups.size() > kMaxLiveGroups) {
        if (Engine::GameObject* old = _groups.front().get()) Engine::Object::Destroy(old);
        _groups.pop_front();
    }
    return group;
}

}  // namespace Game::Objects::Others
