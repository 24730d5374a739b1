/*
 * Applies a gate's effects when a part of a plane touches its trigger. OnTriggerEnter looks for a
 * plane above the collider and hands over to Pass, which does all the work and can also be called
 * directly. The signal subscription keeps the current plane known while the gate is enabled.
 */
#include "Game/qmr/GateBehaviour.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Game/qmr/IGateEffect.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::qmr {

using Features::PlaneFlight::PlaneVehicle;

void GateBehaviour::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
    signalHub = resolver.Resolve<Halvorn::SignalHub::SignalHub>();
}

void GateBehaviour::OnEnable() {
    GameBehaviour::OnEnable();
    Halvorn::SignalHub::SignalHub::Get<Signals::PlaneCreatedSignal>().AddListener(
        this, &GateBehaviour::OnPlaneCreated);
}

void GateBehaviour::OnDisable() {
    Halvorn::SignalHub::SignalHub::Get<Signals::PlaneCreatedSignal>().RemoveListener(
        this, &GateBehaviour::OnPlaneCreated);
    GameBehaviour::OnDisable();
}

void GateBehaviour::OnPlaneCreated(PlaneVehicle* created) {
    plane = created;
}

void GateBehaviour::OnTriggerEnter(Engine::Collider* other) {
    if (other == nullptr) return;
    // The layers keep the world out of the gates; here only a plane's part fires one.
    PlaneVehicle* touching = other->GetComponentInParent<PlaneVehicle>(true);
    if (touching == nullptr) return;
    // The announced plane takes precedence; the touching one is used only when none is known.
    Pass(plane ? *plane : *touching);
}

bool GateBehaviour::Pass(PlaneVehicle& passing) {
    if (!active) return false;
    // Disarmed before any effect runs, so a second part of the plane entering the trigger, or an
    // effect that leads back here, gets false.
    active = false;
    for (const auto& effect : effects) {
        if (!effect) continue;
        effect->Apply(*this, passing);
        if (audioManager != nullptr) audioManager->PlaySound("Powerup2", 1.6f);
    }
    auto* model = passing.GetPlaneModel();
    Engine::Rigidbody* body = model != nullptr ? model->Rigidbody() : nullptr;
    for (const SpawnedVFX& vfx : VFXOnPickup) {
        // Without a body the pickup visuals are skipped, but the text and the destruction below
        // still happen.
        if (body == nullptr || !vfx.FVX) continue;
        Engine::GameObject* fx = Engine::Templates::Instantiate(vfx.FVX.name(), body->transform());
        if (fx == nullptr) continue;
        // Multiplies the template's scale: 2 with a ScaleOffset of 1.5 becomes 3.
        fx->transform()->SetLocalScale(fx->transform()->localScale() * vfx.ScaleOffset);
        fx->transform()->SetLocalPosition(vfx.relativePos);
        fx->transform()->SetLocalRotation(Engine::Quaternion::identity());
    }
    // Placed at the gate's position without passing it as parent, since the gate itself may be
    // destroyed next.
    if (Core::Config::ABConfigsHandler::mathGatesConfig.canvasText && canvasText)
        Engine::Templates::Instantiate(canvasText.name(), transform()->position(),
                                       Engine::Quaternion::identity());
    if (destroyOnPickup) Engine::Object::Destroy(gameObject());
    return true;
}

}  // namespace Game::qmr
