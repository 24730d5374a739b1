#pragma once
// LiveEventHandler: shows the live event's canvas in a level scene when an event runs and the
// player qualifies (level index, or an event or VIP level, and the best distance of the first
// level); otherwise the canvas stays hidden.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class GameObject;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::LiveEvent {
class ILiveEventManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace QMR::LiveEvents {

class LiveEventHandler : public Game::Core::GameBehaviour, public Engine::IInjectable {
public:
    Game::Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Game::Managers::LiveEvent::ILiveEventManager* liveEventManager = nullptr;
    Game::Managers::PersistentDataManager* persistentDataManager = nullptr;
    /// The event canvas of this scene, hidden until placed.
    Engine::Ref<Engine::GameObject> liveEventCanvas;

    /// The placement rule: the level condition, then the distance condition.
    static bool ShouldPlace(int levelIndex, int showAfterLevel, bool eventOrVipLevel,
                            float firstLevelBestDistance, int showAfterMeters);

    void Inject(Engine::Resolver& resolver) override;

protected:
    void Start() override;
};

}  // namespace QMR::LiveEvents
