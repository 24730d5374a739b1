#pragma once
// Stand-in for the game's contact relay (Game::Utils::Others::ColliderListener) until the
// foundation branch brings it: the same handler fields and signatures, without the stay-report
// cooldowns, so the plane code switches over by changing one include and one namespace.
// It relays its object's trigger and collision reports to its handler fields, in the order the
// handlers were added.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Collision.h"

namespace Game::Features::PlaneFlight::Seams {

class ColliderListener final : public Engine::Clonable<ColliderListener, Engine::Behaviour> {
public:
    using TriggerEvent = Engine::Event<ColliderListener*, Engine::Collider*>;
    using CollisionEvent = Engine::Event<ColliderListener*, const Engine::Collision&>;

    TriggerEvent triggerEnterEvent;
    TriggerEvent triggerStayEvent;
    TriggerEvent triggerExitEvent;
    CollisionEvent collisionEnterEvent;
    CollisionEvent collisionStayEvent;
    CollisionEvent collisionExitEvent;

protected:
    void OnTriggerEnter(Engine::Collider* other) override { triggerEnterEvent.Invoke(this, other); }
    void OnTriggerStay(Engine::Collider* other) override { triggerStayEvent.Invoke(this, other); }
    void OnTriggerExit(Engine::Collider* other) override { triggerExitEvent.Invoke(this, other); }
    void OnCollisionEnter(const Engine::Collision& c) override { collisionEnterEvent.Invoke(this, c); }
    void OnCollisionStay(const Engine::Collision& c) override { collisionStayEvent.Invoke(this, c); }
    void OnCollisionExit(const Engine::Collision& c) override { collisionExitEvent.Invoke(this, c); }
};

}  // namespace Game::Features::PlaneFlight::Seams
