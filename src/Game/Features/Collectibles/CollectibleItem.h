#pragma once
// CollectibleItem: one item of a collectible group, hidden from its creation until the manager's
// set-up shows it. A plane part entering its trigger calls the touch callback; once picked it
// plays its pick (a pop, "Collect1" and the pooled pick effect) and hides. Anything that hangs
// below the item (its blob shadow among them) goes with it.

#include <functional>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class Collider;
}
namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Managers::FxManager {
class FxManager;
}

namespace Game::Features::Collectibles {

class CollectibleItem : public Engine::Clonable<CollectibleItem, Core::GameBehaviour>,
                        public Engine::IInjectable {
public:
    /// Unique within its group.
    int Id = 0;
    Engine::Ref<Engine::Collider> trigger;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Managers::FxManager::FxManager* fxManager = nullptr;

    /// Shows or hides the item's object.
    void SetActive(bool on);
    /// The trigger on or off.
    void SetInteractable(bool on);
    void SetOnCollect(std::function<void()> onCollect) { _onCollect = std::move(onCollect); }
    /// Plays the pick and calls onFinished when it ends.
    void AnimateCollected(std::function<void()> onFinished);
    /// The end of the pick animation.
    void OnAnimationFinished();
    /// An editor action: the id back to 0.
    void ResetId() { Id = 0; }

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    std::function<void()> _onCollect;
    std::function<void()> _onAnimationFinished;
};

}  // namespace Game::Features::Collectibles
