#pragma once
// PathCurrencyGenerator: keeps placing coin groups 200 m ahead of the flying plane, one every
// 5 s of game time from the moment it starts flying; any other flight mode stops it. At most
// kMaxLiveGroups of its groups exist at once (the oldest goes first), so a long flight does not
// pile up coins behind the plane.

#include <deque>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Objects::Others {

class PathCurrencyGenerator : public Engine::Clonable<PathCurrencyGenerator, Core::GameBehaviour> {
public:
    static constexpr size_t kMaxLiveGroups = 16;
    static constexpr float kIntervalSeconds = 5.0f;
    static constexpr float kDistanceAhead = 200.0f;

    std::vector<Engine::Template> currencyCollectiblesGroupTemplates;

    /// Creates one random group ahead of the plane, turned along its flight; null without a
    /// usable template or body.
    Engine::GameObject* GenerateCurrencyCollectibleGroup(Features::PlaneFlight::PlaneVehicle& plane);
    size_t liveGroups();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChangedPhysicsMode(Features::PlaneFlight::PlaneVehicle* plane);
    Engine::Routine GenerateRoutine(Engine::Ref<Features::PlaneFlight::PlaneVehicle> plane);

    Engine::Coroutine _routine;
    std::deque<Engine::Ref<Engine::GameObject>> _groups;
};

}  // namespace Game::Objects::Others
