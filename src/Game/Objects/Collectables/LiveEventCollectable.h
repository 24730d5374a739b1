#pragma once
// LiveEventCollectable: one collectable of the event level, bound to its slot by the
// controller. Only an object on the "Plane" layer takes it: the effect plays, the visuals shrink
// away in 0.5 s, the trigger goes off at once (so it cannot count twice while it fades) and the
// object is destroyed 2 s later; the controller records the pickup and the sound plays.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class AudioSource;
class Collider;
class ParticleSystem;
}  // namespace Engine

namespace Game::Objects::Collectables {

class CollectablesController;

class LiveEventCollectable : public Engine::Clonable<LiveEventCollectable, Core::GameBehaviour> {
public:
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kDestroyAfterSeconds = 2.0f;

    Engine::Ref<Engine::ParticleSystem> collectParticle;
    /// The visible part, scaled to zero when taken.
    Engine::Ref<Engine::GameObject> visuals;
    Engine::Ref<Engine::Collider> col;
    Engine::Ref<Engine::AudioSource> audioSource;
    int collectableIndex = 0;
    Engine::Ref<CollectablesController> controller;

    /// Binds the collectable to slot index; an already collected one is deactivated.
    void SetCollectableData(int index, CollectablesController* owner, bool collected);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnTriggerEnter(Engine::Collider* other) override;
};

}  // namespace Game::Objects::Collectables
