#pragma once
// SceneInjector: the entry point that gives every loaded scene and every enabled GameBehaviour its
// services. It is the composition root's first entry point, so injection is in place before any
// other service initialises. Injection is idempotent; it happens again at every enable.

#include "engine/Core/Scene.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Di/Resolver.h"

namespace Game::Core {
class GameBehaviour;
}

namespace Game::Core::DI {

class SceneInjector final : public Engine::IInitializable, public Engine::IDisposable {
public:
    explicit SceneInjector(Engine::Resolver& resolver) : _resolver(&resolver) {}

    /// Hooks the scene-loaded notification and the enable event, then injects the active scene.
    void Initialize() override;
    void Dispose() override;

    /// Every root object of a valid scene has its whole hierarchy injected.
    void InjectScene(Engine::Scene scene);

private:
    void OnGameBehaviourEnabled(GameBehaviour* behaviour);

    Engine::Resolver* _resolver;
    Engine::Subscription _sceneLoaded;
    Engine::Subscription _enabled;
};

}  // namespace Game::Core::DI
