/*
 * Handles a ring from waiting to taken. The plane's static touch event reaches every enabled ring,
 * and the one that was touched calls ApplySpeed, which sends the boost, plays the effects and ends
 * in a short scale sequence that destroys the object. Awake fills in missing references and
 * prewarms the burst pool before any of this. The breathing loop and the final pop animate the
 * same transform, so one has to end before the other begins.
 */
#include "Game/Objects/Others/RingCollectible.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Objects/Others/CurrencyCollectible.h"
#include "Game/Objects/Others/PickupBursts.h"
#include "Game/Objects/Others/PickupVisuals.h"
#include "Game/Objects/RingObject.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/Collider.h"
#include "engine/Tweening/Sequence.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"

namespace Game::Objects::Others {

using Features::PlaneFlight::PlaneVehicle;
using Halvorn::Utility::LogWrapper::GameLog;
namespace Tw = Engine::Tweening;

void RingCollectible::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void RingCollectible::OnCloned(const Engine::CloneMap& map) {
    map.Remap(ringObjectParent);
    map.Remap(ringObject);
    map.Remap(particleEffect);
}

void RingCollectible::Awake() {
    if (!ringObject) ringObject = gameObject()->GetComponentInChildren<RingObject>(true);
    if (!ringObjectParent) ringObjectParent = transform();
    PickupBursts::Prewarm(particleEffect.get(), kRingBurstsAhead);
}

void RingCollectible::Start() {
    Engine::Transform* t = ringObjectParent.get();
    if (t == nullptr) return;
    t->SetLocalScale(Engine::Vector3::one() * 1.6f);
    // Swings between 1.6 and 1.7, 0.6 s each way, so a full breath takes 1.2 s. The loop has no
    // end of its own; it stops by the kill in ApplySpeed or with the linked transform.
    Tw::Tweens::Scale(t, 1.7f, 0.6f).SetLoops(-1, Tw::LoopType::Yoyo).SetEase(Tw::Ease::InOutSine).SetLink(t);
}

void RingCollectible::OnEnable() {
    GameBehaviour::OnEnable();
    PlaneVehicle::onTouchedRingCollectible.Subscribe(this, &RingCollectible::OnTouched);
}

void RingCollectible::OnDisable() {
    PlaneVehicle::onTouchedRingCollectible.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void RingCollectible::OnTouched(RingCollectible* ring) {
    // The event is shared by all rings, so each one filters for itself.
    if (ring != this) return;
    Engine::Debug::Log("OnPlaneTouchedCurrencyCollectible");
    ApplySpeed();
}

void RingCollectible::Setup(const Engine::Template& ringTemplate) {
    if (!ringTemplate) {
        GameLog::LogWarning("Pickups", "ring template '" + ringTemplate.name() +
                                           "' is not registered; the ring keeps its look");
        return;
    }
    Engine::GameObject* ring =
        ReplaceVisual(ringObjectParent ? ringObjectParent.get() : transform(), ringTemplate);
    // The old visual is gone by now, so the reference must move to the new one, or ApplySpeed
    // would not find the collider to switch off.
    ringObject = ring != nullptr ? ring->GetComponentInChildren<RingObject>(true) : nullptr;
}

void RingCollectible::ApplySpeed() {
    if (_taken) return;
    // Set before the event goes out, so a listener that leads back here cannot fire a second
    // boost.
    _taken = true;
    {
        // A button of the ring's own, on no object: the HUD's rocket button tells it from its own.
        UI::Buttons::UseRocketButton::UseRocketButton sender;
        // The sender lives only until the end of this block; listeners may compare its address
        // during the call but must not keep it.
        UI::Buttons::UseRocketButton::UseRocketButton::onPressed.Invoke(&sender);
    }
    // Only the first trigger found in the visual is disabled; solid colliders and further triggers
    // stay as they are.
    if (RingObject* visual = ringObject.get())
        for (Engine::Collider* c : visual->gameObject()->GetComponentsInChildren<Engine::Collider>(true))
            if (c->isTrigger()) {
                c->SetEnabled(false);
                break;
            }
    PickupBursts::Play(particleEffect.get());
    if (audioManager != nullptr) audioManager->PlaySound("Collect1", 1.6f);
    onCollected.Invoke();

    Engine::Transform* t = ringObjectParent.get();
    if (t == nullptr) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    // Ends the endless breathing, which would otherwise fight the pop over the same scale.
    Tw::Tweens::Kill(t);
    Engine::Ref<Engine::GameObject> self(gameObject());
    // Shrinks to 0.9 and grows back to 1.6 in 0.15 s each, so the ring is destroyed about 0.3 s
    // after being taken.
    Tw::Tweens::NewSequence()
        .Append(Tw::Tweens::Scale(t, 0.9f, 0.15f).SetEase(Tw::Ease::OutQuad))
        .Append(Tw::Tweens::Scale(t, 1.6f, 0.15f).SetEase(Tw::Ease::InQuad))
        .SetLink(gameObject())
        .OnComplete([self] {
            if (Engine::GameObject* go = self.get()) Engine::Object::Destroy(go);
        });
}

}  // namespace Game::Objects::Others
