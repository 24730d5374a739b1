/*
 * Carries one item from hidden to shown to picked. The group arms it with a touch callback and
 * switches its trigger; a touch by the plane only calls back, and the group then asks for the pick
 * animation, whose end returns through OnAnimationFinished.
 */
#include "Game/Features/Collectibles/CollectibleItem.h"

#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Managers/FxManager/FxManager.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/Collider.h"
#include "engine/Tweening/Sequence.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Features::Collectibles {

namespace Tw = Engine::Tweening;

void CollectibleItem::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
    fxManager = resolver.Resolve<Managers::FxManager::FxManager>();
}

void CollectibleItem::OnCloned(const Engine::CloneMap& map) {
    map.Remap(trigger);
}

void CollectibleItem::Awake() {
    // The search includes inactive children, so a trigger that is switched off is still found.
    if (!trigger) trigger = gameObject()->GetComponentInChildren<Engine::Collider>(true);
    // Nothing of a group shows before the manager's set-up.
    SetActive(false);
}

void CollectibleItem::SetActive(bool on) {
    gameObject()->SetActive(on);
}

void CollectibleItem::SetInteractable(bool on) {
    if (Engine::Collider* c = trigger.get()) c->SetEnabled(on);
}

void CollectibleItem::OnTriggerEnter(Engine::Collider* other) {
    int plane = PlaneFlight::Seams::Layers::PLANE();
    // A negative plane layer means there is none to compare with, so no touch counts.
    if (other == nullptr || plane < 0 || other->gameObject()->layer() != plane) return;
    if (_onCollect) _onCollect();
}

void CollectibleItem::AnimateCollected(std::function<void()> onFinished) {
    _onAnimationFinished = std::move(onFinished);
    if (audioManager != nullptr) audioManager->PlaySound("Collect1", 1.0f);
    if (fxManager != nullptr) fxManager->SpawnCollectiblePickFx(transform()->position());
    // The "Picked" animation: a quick pop, whose end is the animation's end event.
    Engine::Transform* t = transform();
    // The resting scale is read here, so a second call during a running pick would take a half-way
    // size as the resting one. The pop takes 0.12 s and the shrink 0.18 s, 0.3 s in all.
    Engine::Vector3 scale = t->localScale();
    Tw::Tweens::NewSequence()
        .Append(Tw::Tweens::Scale(t, scale * 1.4f, 0.12f).SetEase(Tw::Ease::OutQuad))
        .Append(Tw::Tweens::Scale(t, Engine::Vector3::zero(), 0.18f).SetEase(Tw::Ease::InBack))
        .SetLink(gameObject())
        .OnComplete([this, t, scale] {
            // The scale is put back before the callback, or an item shown again later would have
            // size zero.
            t->SetLocalScale(scale);
            OnAnimationFinished();
        });
}

void CollectibleItem::OnAnimationFinished() {
    // The callback runs from a local, so it may set a new one without replacing the function being
    // executed.
    if (auto done = std::move(_onAnimationFinished)) done();
}

}  // namespace Game::Features::Collectibles
