/*
 * Links the level's collectables to the saved event. Start copies the saved flags into a working
 * array and gives each collectable its index, this controller and whether it is already taken. A
 * collectable later calls Collected with that index, and the updated array goes to the save before
 * anyone else is told. Inject has to come before Start, because without the data manager every
 * flag starts at zero.
 */
#include "Game/Objects/Collectables/CollectablesController.h"

#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Objects/Collectables/LiveEventCollectable.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::Objects::Collectables {

using Halvorn::Utility::LogWrapper::GameLog;

void CollectablesController::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    liveEventManager = resolver.Resolve<Managers::LiveEvent::ILiveEventManager>();
}

void CollectablesController::OnCloned(const Engine::CloneMap& map) {
    for (auto& collectable : collectables) map.Remap(collectable);
}

// Never shortens the array: saved {1} with count 3 gives {1, 0, 0}, while saved {1, 0, 1} with
// count 2 keeps all three, so flags beyond the current list survive the next save.
std::vector<int32_t> CollectablesController::StartingFlags(const std::vector<int32_t>& saved,
                                                           std::size_t count) {
    std::vector<int32_t> flags = saved;
    if (flags.size() < count) flags.resize(count, 0);
    return flags;
}

void CollectablesController::Start() {
    std::vector<int32_t> saved;
    if (persistentDataManager != nullptr) saved = persistentDataManager->CollectablesCollected();
    if (!saved.empty() && saved.size() < collectables.size())
        GameLog::LogWarning("LiveEvent", "the saved event holds " + std::to_string(saved.size()) +
                                             " flags for " + std::to_string(collectables.size()) +
                                             " collectables; the missing ones count as not picked up");
    collectablesSavedData = StartingFlags(saved, collectables.size());
    // A null entry is skipped but still uses up its index, so the collectables after it keep
    // matching their saved flags.
    for (std::size_t i = 0; i < collectables.size(); ++i)
        if (LiveEventCollectable* collectable = collectables[i].get())
            collectable->SetCollectableData(static_cast<int>(i), this, collectablesSavedData[i] == 1);
}

void CollectablesController::Collected(int index) {
    // Must come before the cast, which would turn a negative index into a huge slot number.
    if (index < 0) return;
    auto slot = static_cast<std::size_t>(index);
    if (slot >= collectablesSavedData.size()) collectablesSavedData.resize(slot + 1, 0);
    collectablesSavedData[slot] = 1;
    int picked = 0;
    for (int32_t flag : collectablesSavedData) picked += flag == 1 ? 1 : 0;
    Engine::Debug::Log("[LiveEvent] collectable " + std::to_string(index) + " picked up (" +
                       std::to_string(picked) + " of " + std::to_string(collectablesSavedData.size()) + ")");
    // Saved before the manager and the listeners hear of it, so whoever reads the flags in
    // response already finds this pickup. Listeners such as EventProgressBar add one per
    // announcement, so a pickup should be reported once.
    if (persistentDataManager != nullptr)
        persistentDataManager->SetCollectablesCollected(collectablesSavedData);
    if (liveEventManager != nullptr) liveEventManager->OnCollectedTriggerEvents();
    onEventCollectableCollected.Invoke();
}

}  // namespace Game::Objects::Collectables
