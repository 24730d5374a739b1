#pragma once
// LiveEventManager: chooses the one live event at start (the scene's event data whose key the
// remote record names), registers its level, starts its saved event (a new key starts from
// nothing) and copies the remote numbers in. An unreadable finish date leaves the event off,
// logged; after the finish date the event can no longer be started.

#include <optional>
#include <vector>

#include "Game/Managers/Base/BaseManager.h"
#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "engine/Core/DateTime.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::Managers::LiveEvent {

class LiveEventManager : public Base::BaseManager, public ILiveEventManager, public Engine::IInjectable {
public:
    Scenes::IScenesManager* scenesManager = nullptr;
    PersistentDataManager* persistentDataManager = nullptr;
    std::vector<Engine::Ref<Data::Others::LiveEventData>> liveEventsDatas;

    /// The finish date of a record's text: ISO 8601; "Z" or no zone is universal time.
    static std::optional<Engine::DateTime> ParseFinishDate(const std::string& text);

    void Inject(Engine::Resolver& resolver) override;
    /// Chooses the event (once; Start calls it).
    void ChooseEvent();

    bool EventDataFound() const override { return eventDataFound; }
    Data::Others::LiveEventData* LiveEventData() const override { return liveEventData.get(); }
    void CompleteEvent() override;
    bool IsEventCompleted() const override;
    void EventStarts() override;
    void OnCollectedTriggerEvents() override;
    bool CanStartEvent() const override;

protected:
    void Start() override;

private:
    Engine::Ref<Data::Others::LiveEventData> liveEventData;
    bool eventDataFound = false;
    bool _chosen = false;
    Engine::DateTime _finishUtc;
};

}  // namespace Game::Managers::LiveEvent
