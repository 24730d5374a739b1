#pragma once
// CollectablesController: the event level's fixed list of live-event collectables. The list's
// index is a collectable's identity; the picked ones are flagged 1 in the saved event (not per
// level), so a collectable taken once stays gone on every later flight of the event level. Each
// pickup is saved at once, reported to the live-event manager and announced through
// onEventCollectableCollected.
//
// A saved flag array shorter than the list (left by an event level with fewer collectables) is
// extended with zeros: the extra collectables are still there.

#include <cstdint>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::LiveEvent {
class ILiveEventManager;
}

namespace Game::Objects::Collectables {

class LiveEventCollectable;

class CollectablesController : public Engine::Clonable<CollectablesController, Core::GameBehaviour>,
                               public Engine::IInjectable {
public:
    std::vector<Engine::Ref<LiveEventCollectable>> collectables;
    /// One entry per collectable: 1 picked up, 0 still there.
    std::vector<int32_t> collectablesSavedData;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::LiveEvent::ILiveEventManager* liveEventManager = nullptr;

    /// Raised after each pickup.
    static inline Engine::Event<> onEventCollectableCollected;

    /// Records the pickup of the collectable at index: flag, save, report, announce.
    void Collected(int index);
    /// The flags to start from: the saved ones, at least as long as count (zeros appended).
    static std::vector<int32_t> StartingFlags(const std::vector<int32_t>& saved, std::size_t count);

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
};

}  // namespace Game::Objects::Collectables
