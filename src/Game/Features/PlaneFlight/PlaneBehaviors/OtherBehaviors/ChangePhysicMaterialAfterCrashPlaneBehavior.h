#pragma once
// ChangePhysicMaterialAfterCrashPlaneBehavior: gives one collider of the plane another physic
// material at the crash (a wreck that slides, or one that grips).

#include <memory>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicMaterial.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

class ChangePhysicMaterialAfterCrashPlaneBehavior final
    : public Engine::Clonable<ChangePhysicMaterialAfterCrashPlaneBehavior, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<Engine::Collider> collider;
    std::shared_ptr<Engine::PhysicMaterial> physicMaterial;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(collider); }

private:
    void OnPlaneCrashed();
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
