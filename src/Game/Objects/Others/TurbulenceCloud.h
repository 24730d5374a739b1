#pragma once
// TurbulenceCloud: a cloud that drifts 10 m to either side of where it started, 10 s each way with
// a sine ease. It hears the plane pass through its trigger but does nothing to it: the turbulence
// settings are kept for the level files and have no effect in play.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Ref.h"

namespace Game::Objects::Others {

class TurbulenceCloud final : public Engine::Clonable<TurbulenceCloud, Core::GameBehaviour>,
                              public Core::IEventSubscriberDeclarator {
public:
    float minHorizontalTurbulenceForce = 0.0f;
    float maxHorizontalTurbulenceForce = 0.0f;
    float minBackwardsTurbulenceForce = 0.0f;
    float maxBackwardsTurbulenceForce = 0.0f;
    Engine::Ref<Utils::Others::ColliderListener> triggerListener;
    std::vector<Engine::Ref<Engine::GameObject>> planePartsInCloudList;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(triggerListener); }

protected:
    void Start() override;

private:
    void OnEntered(Utils::Others::ColliderListener*, Engine::Collider*) {}
    void OnExited(Utils::Others::ColliderListener*, Engine::Collider*) {}
};

}  // namespace Game::Objects::Others
