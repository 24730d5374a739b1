#pragma once
// ColliderListener: relays its object's trigger and collision reports (enter, stay, exit) to
// handler fields, so code that does not own an object can hear its contacts. Stay reports can be
// throttled: with a cooldown of 0 or more, a passing stay report switches stay detection off from
// the next frame on and back on after the cooldown in game time; -1 lets every report through.

#include <memory>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Collider;
struct Collision;
}  // namespace Engine

namespace Game::Utils::Others {

class ColliderListener : public Game::Core::GameBehaviour {
public:
    using TriggerEvent = Engine::Event<ColliderListener*, Engine::Collider*>;
    using CollisionEvent = Engine::Event<ColliderListener*, const Engine::Collision&>;

    /// Seconds during which further stay reports are held back after one; negative: never.
    float triggerStayDetectionCooldown = -1.0f;
    float collisionStayDetectionCooldown = -1.0f;

    /// The object's own colliders, filled when the component wakes (Setup).
    std::vector<Engine::Ref<Engine::Collider>> collidersList;

    TriggerEvent triggerEnterEvent;
    TriggerEvent triggerStayEvent;
    TriggerEvent triggerExitEvent;
    CollisionEvent collisionEnterEvent;
    CollisionEvent collisionStayEvent;
    CollisionEvent collisionExitEvent;

    void DisableTriggerStayDetection() { _isDetectingTriggerStay = false; }
    void EnableTriggerStayDetection() { _isDetectingTriggerStay = true; }
    void DisableCollisionStayDetection() { _isDetectingCollisionStay = false; }
    void EnableCollisionStayDetection() { _isDetectingCollisionStay = true; }
    /// Fills collidersList with the object's own colliders, kind by kind.
    void Setup();
    /// Switches every listed collider off and on again, so its contacts start over.
    void DeactivateAndActivateColliders();

    bool isDetectingTriggerStay() const { return _isDetectingTriggerStay; }
    bool isDetectingCollisionStay() const { return _isDetectingCollisionStay; }

    /// Copies the settings; the handlers belong to the original (templates are cloned with it).
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ColliderListener>(*this);
    }

protected:
    void Awake() override { Setup(); }
    void OnTriggerEnter(Engine::Collider* other) override { triggerEnterEvent.Invoke(this, other); }
    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override { triggerExitEvent.Invoke(this, other); }
    void OnCollisionEnter(const Engine::Collision& collision) override {
        collisionEnterEvent.Invoke(this, collision);
    }
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override {
        collisionExitEvent.Invoke(this, collision);
    }

private:
    bool _isDetectingTriggerStay = true;
    bool _isDetectingCollisionStay = true;
};

}  // namespace Game::Utils::Others
