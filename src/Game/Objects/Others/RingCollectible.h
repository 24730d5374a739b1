#pragma once
// RingCollectible: a speed ring. Flying through it fires a rocket boost exactly as the rocket
// button does (its onPressed, with a button of the ring's own as sender, so the HUD's button keeps
// its look), once; the ring then pops and goes. While it waits it breathes (a looping scale
// tween), and does nothing per frame of its own.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Objects {
class RingObject;
}

namespace Game::Objects::Others {

class RingCollectible : public Engine::Clonable<RingCollectible, Core::GameBehaviour>,
                        public Engine::IInjectable {
public:
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Engine::Ref<Engine::Transform> ringObjectParent;
    Engine::Ref<RingObject> ringObject;
    Engine::Ref<Engine::GameObject> particleEffect;

    /// A ring was taken (nothing in the game listens; kept for the tutorials).
    static inline Engine::Event<> onCollected;

    /// Replaces the visual with one built from ringTemplate (unknown: logged, kept).
    void Setup(const Engine::Template& ringTemplate);
    /// Fires the boost and pops the ring; once.
    void ApplySpeed();
    bool taken() const { return _taken; }

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTouched(RingCollectible* ring);

    bool _taken = false;
};

}  // namespace Game::Objects::Others
