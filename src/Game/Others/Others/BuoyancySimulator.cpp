#include "Game/Others/Others/BuoyancySimulator.h"

#include "Game/Others/Others/BuoyancyPoint.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Others::Others {

// ---- simulator ---------------------------------------------------------------------------------

void BuoyancySimulator::Awake() {
    rigidbody = gameObject()->GetComponentInParent<Engine::Rigidbody>(true);
    buoyancyPointsList.clear();
    for (BuoyancyPoint* point : gameObject()->GetComponentsInChildren<BuoyancyPoint>(true)) {
        if (point->gameObject() == gameObject()) continue;
        point->Setup(this);
        buoyancyPointsList.emplace_back(point);
    }
}

void BuoyancySimulator::ToggleOn(bool on) {
    for (const auto& point : buoyancyPointsList)
        if (BuoyancyPoint* p = point.get()) p->SetEnabled(on);
}

void BuoyancySimulator::OnCloned(const Engine::CloneMap& map) {
    map.Remap(rigidbody);
    for (auto& p : buoyancyPointsList) map.Remap(p);
}

// ---- point -------------------------------------------------------------------------------------

void BuoyancyPoint::Setup(BuoyancySimulator* simulator) {
    buoyancySimulator = simulator;
}

void BuoyancyPoint::FixedUpdate() {
    // The overlap reported after the last step floats the body in this one; a point switched
    // off in between has no FixedUpdate, so nothing of it acts any more.
    if (_hasPendingWater) UpdateFloatPhysics(_pendingWaterY);
    _hasPendingWater = false;
    updatedFloatPhysicsInCurretnFixedUpdate = false;
}

void BuoyancyPoint::OnDisable() {
    _hasPendingWater = false;
    GameBehaviour::OnDisable();
}

void BuoyancyPoint::SubscribeToEvents() {
    if (auto* l = triggerListener.get()) l->triggerStayEvent.Subscribe(this, &BuoyancyPoint::OnTriggerStayed);
}

void BuoyancyPoint::UnsubscribeFromEvents() {
    if (auto* l = triggerListener.get())
        l->triggerStayEvent.Unsubscribe(this, &BuoyancyPoint::OnTriggerStayed);
}

void BuoyancyPoint::OnCloned(const Engine::CloneMap& map) {
    map.Remap(triggerListener);
    map.Remap(buoyancySimulator);
}

void BuoyancyPoint::OnTriggerStayed(Utils::Others::ColliderListener*, Engine::Collider* other) {
    // A disabled point is unsubscribed, but a report already queued in this step must not act.
    if (other == nullptr || updatedFloatPhysicsInCurretnFixedUpdate || !isActiveAndEnabled()) return;
    if (other->gameObject()->layer() !=
        Engine::LayerMask::NameToLayer(Utils::Others::Utils::WATER_LAYER_NAME))
        return;
    _pendingWaterY = other->transform()->position().y;
    _hasPendingWater = true;
    updatedFloatPhysicsInCurretnFixedUpdate = true;
}

void BuoyancyPoint::UpdateFloatPhysics(float waterPositionY) {
    BuoyancySimulator* sim = buoyancySimulator.get();
    Engine::Rigidbody* body = sim != nullptr ? sim->rigidbody.get() : nullptr;
    if (body == nullptr) return;
    float pointY = transform()->position().y;
    float depth =
        sim->depthBeforeSubmerged > 0.0f ? (waterPositionY - pointY) / sim->depthBeforeSubmerged : 1.0f;
    float k = sim->displacementAmount * Engine::Mathf::Clamp01(depth);
    float g = Engine::Mathf::Abs(Engine::Physics::gravity().y);
    float dt = Engine::Time::fixedDeltaTime();
    body->AddForceAtPosition({0.0f, k * g, 0.0f}, transform()->position(), Engine::ForceMode::Acceleration);
    // Damping by k * drag * dt of the velocity, at most all of it: a steep factor (2 * 30 * 0.02)
    // would otherwise throw the body back the other way.
    float linear = Engine::Mathf::Min(k * sim->waterDrag * dt, 1.0f);
    float angular = Engine::Mathf::Min(k * sim->waterAngularDrag * dt, 1.0f);
    body->AddForce(-body->velocity() * linear, Engine::ForceMode::VelocityChange);
    body->AddTorque(-body->angularVelocity() * angular, Engine::ForceMode::VelocityChange);
    updatedFloatPhysicsInCurretnFixedUpdate = true;
}

}  // namespace Game::Others::Others
