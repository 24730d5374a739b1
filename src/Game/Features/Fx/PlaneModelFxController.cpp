/*
 * Leaves one of the two trail sets active in Awake, then compares the plane's speed with each
 * threshold in LateUpdate.
 */
#include "Game/Features/Fx/PlaneModelFxController.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "engine/Core/GameObject.h"

namespace Game::Features::Fx {

using Core::Config::ABConfigsHandler;

void PlaneModelFxController::Awake() {
    if (!plane) plane = gameObject()->GetComponentInParent<PlaneFlight::PlaneVehicle>(true);
    bool useNew = ABConfigsHandler::FxConfig.UseNewPlaneWindTrails;
    // Both loops use the same switch with opposite signs, so the two sets are never left active
    // together.
    for (const auto& t : trails)
        if (t) t->gameObject()->SetActive(!useNew);
    for (const auto& t : trailsNew)
        if (t) t->gameObject()->SetActive(useNew);
}

void PlaneModelFxController::LateUpdate() {
    if (!ABConfigsHandler::FxConfig.UseNewPlaneWindTrails) return;
    PlaneFlight::PlaneVehicle* p = plane.get();
    // Without a plane the speed counts as 0, which stops the trails of any setup whose threshold
    // is 0 or more.
    float speed = p != nullptr ? p->RealForwardSpeed() : 0.0f;
    for (const auto& setup : speedTrails) {
        bool fast = speed > setup.MinPlaneSpeed;
        for (const auto& ref : setup.Partilces) {
            Engine::ParticleSystem* ps = ref.get();
            if (ps == nullptr || !ps->gameObject()->activeSelf()) continue;
            if (fast && !ps->isEmitting())
                ps->Play(true);
            else if (!fast && ps->isEmitting())
                ps->Stop(true);
        }
    }
}

// Remaps the particle references nested in each setup too, since a remap of the outer lists alone
// would miss them.
void PlaneModelFxController::OnCloned(const Engine::CloneMap& map) {
    for (auto& t : trails) map.Remap(t);
    for (auto& t : trailsNew) map.Remap(t);
    for (auto& s : speedTrails)
        for (auto& p : s.Partilces) map.Remap(p);
    map.Remap(plane);
}

}  // namespace Game::Features::Fx
