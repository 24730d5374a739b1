#pragma once
// Water: a water volume of the level. Every plane part that enters its trigger makes a splash
// with sound at the point of the part nearest the water object; on weak devices the surface's
// reflections are switched off once, at start. Floating is the buoyancy set-up's job, and whether
// the water ends the flight is the plane's (its water trigger marker and crash-on-water behaviour).

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}

namespace Game::Others::Others {

class Water final : public Engine::Clonable<Water, Core::GameBehaviour>,
                    public Core::IEventSubscriberDeclarator,
                    public Engine::IInjectable {
public:
    Engine::Ref<Halvorn::AudioFramework::AudioManager> audioManager;
    /// The listener on the volume's trigger collider.
    Engine::Ref<Utils::Others::ColliderListener> triggerListener;
    /// The splash effect; destroyed when its particles are done.
    Engine::Template splashEffectTemplate;
    /// The drawn surface, whose material the weak-device levels tune.
    Engine::Ref<Engine::GameObject> waterObject;

    /// Splashes made so far (each plane part that entered).
    int splashCount() const { return _splashCount; }

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    void OnTriggerEntered(Utils::Others::ColliderListener* listener, Engine::Collider* other);
    void ApplyWaterOptimisation();

    int _splashCount = 0;
};

}  // namespace Game::Others::Others
