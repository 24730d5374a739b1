/*
 * Feeds scenes and behaviours to the resolver: whole hierarchies when a scene loads, single
 * components when a behaviour is enabled.
 */
#include "Game/Core/DI/SceneInjector.h"

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"

namespace Game::Core::DI {

void SceneInjector::Initialize() {
    _sceneLoaded = Engine::SceneManager::sceneLoaded.Subscribe(
        [this](Engine::Scene scene, Engine::LoadSceneMode) { InjectScene(scene); });
    _enabled = GameBehaviour::onEnabled.Subscribe([this](GameBehaviour* b) { OnGameBehaviourEnabled(b); });
    // The active scene was loaded before the subscription above existed, so it is injected by
    // hand.
    InjectScene(Engine::SceneManager::GetActiveScene());
}

// Both handlers capture this, so they must be unhooked before the injector goes away.
void SceneInjector::Dispose() {
    _sceneLoaded.Reset();
    _enabled.Reset();
}

void SceneInjector::InjectScene(Engine::Scene scene) {
    if (!scene.IsValid()) return;
    for (Engine::GameObject* root : scene.GetRootGameObjects()) _resolver->InjectGameObject(root);
}

void SceneInjector::OnGameBehaviourEnabled(GameBehaviour* behaviour) {
    // A component destroyed before the notification reaches us is skipped.
    if (behaviour == nullptr || behaviour->IsDestroying()) return;
    _resolver->Inject(behaviour);
}

}  // namespace Game::Core::DI
