/*
 * Turns the plane's touch into one pickup reported to the controller. SetCollectableData has to
 * run first, since it supplies the index and the owner that OnTriggerEnter reports to. The object
 * outlives the touch for a while so that its effects can finish.
 */
#include "Game/Objects/Collectables/LiveEventCollectable.h"

#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"
#include "Game/Objects/Collectables/CollectablesController.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Objects::Collectables {

namespace Tw = Engine::Tweening;

void LiveEventCollectable::OnCloned(const Engine::CloneMap& map) {
    map.Remap(collectParticle);
    map.Remap(visuals);
    map.Remap(col);
    map.Remap(audioSource);
    map.Remap(controller);
}

void LiveEventCollectable::SetCollectableData(int index, CollectablesController* owner, bool collected) {
    collectableIndex = index;
    controller = owner;
    gameObject()->SetActive(!collected);
}

void LiveEventCollectable::OnTriggerEnter(Engine::Collider* other) {
    int plane = Features::PlaneFlight::Seams::Layers::PLANE();
    // A negative plane layer means there is no layer to compare with, so nothing can take the
    // collectable.
    if (other == nullptr || plane < 0 || other->gameObject()->layer() != plane) return;
    Engine::Collider* trigger = col.get();
    if (Engine::ParticleSystem* effect = collectParticle.get()) effect->Play();
    if (Engine::GameObject* shown = visuals.get())
        Tw::Tweens::Scale(shown->transform(), Engine::Vector3::zero(), kShrinkSeconds).SetLink(shown);
    // The delay is longer than the 0.5 s shrink and leaves the effect and the sound, which start
    // in this same call, time to be noticed.
    InvokeActionAfterSeconds([this] { Destroy(gameObject()); }, kDestroyAfterSeconds);
    if (trigger != nullptr) trigger->SetEnabled(false);
    if (CollectablesController* owner = controller.get()) owner->Collected(collectableIndex);
    if (Engine::AudioSource* sound = audioSource.get()) sound->Play();
}

}  // namespace Game::Objects::Collectables
