#pragma once
// GravityChangeTrigger: a volume that turns the world's gravity when a plane part enters it: the
// new direction at the game's gravity magnitude (40), or none for a direction of (almost) zero
// length. Leaving restores nothing; the next level start sets the level's gravity again.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"

namespace Game::Others::Others {

class GravityChangeTrigger final : public Engine::Clonable<GravityChangeTrigger, Core::GameBehaviour>,
                                   public Core::IEventSubscriberDeclarator {
public:
    /// Any length; only the direction counts.
    Engine::Vector3 newGravityDirection{0.0f, -1.0f, 0.0f};
    Engine::Ref<Utils::Others::ColliderListener> triggerListener;

    /// The gravity a direction gives (world metres per second squared).
    static Engine::Vector3 GravityFor(Engine::Vector3 direction);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(triggerListener); }

private:
    void OnEntered(Utils::Others::ColliderListener* listener, Engine::Collider* other);
};

}  // namespace Game::Others::Others
