#pragma once
// BuoyancyPoint: one float point of a BuoyancySimulator, with a small trigger of its own. While it
// overlaps a collider on the "Water" layer it acts once per physics step: an upward acceleration
// k * |g| at its position, k = displacement * clamp01(depth / depthBeforeSubmerged), and a damping
// of the body's motion by k. The water surface is the height of the water volume object's origin.
// The overlap reported after a step acts in the next step, and only while the point is enabled.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Ref.h"

namespace Game::Others::Others {

class BuoyancySimulator;

class BuoyancyPoint final : public Engine::Clonable<BuoyancyPoint, Core::GameBehaviour>,
                            public Core::IEventSubscriberDeclarator {
public:
    /// The listener on the point's own trigger.
    Engine::Ref<Utils::Others::ColliderListener> triggerListener;
    Engine::Ref<BuoyancySimulator> buoyancySimulator;
    /// Already acted in this physics step (two overlapping volumes still give one float step).
    bool updatedFloatPhysicsInCurretnFixedUpdate = false;

    void Setup(BuoyancySimulator* simulator);
    /// The float step against a surface at waterPositionY (world metres).
    void UpdateFloatPhysics(float waterPositionY);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void OnTriggerStayed(Utils::Others::ColliderListener* listener, Engine::Collider* other);

    float _pendingWaterY = 0.0f;
    bool _hasPendingWater = false;
};

}  // namespace Game::Others::Others
