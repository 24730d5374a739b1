// Timers, skins, the live event and the VIP date of the save-game manager.

#include <cmath>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Core/Debug.h"

namespace Game::Managers {

// Searches the entries from first to last. The pointer leads into timerKeyDict itself, so use it
// before anything adds or removes entries; null means that the key has no timer.
const Engine::DateTime* PersistentDataManager::FindKeyTimer(const std::string& key) const {
    for (const auto& [name, start] : _data.timerKeyDict) {
        if (name == key) return &start;
    }
    return nullptr;
}

// Restarts a timer that exists and appends one that does not, so a key keeps a single entry.
// InitializeTimer, in contrast, leaves an existing start alone. Neither saves; the change stays in
// memory until a later Save.
void PersistentDataManager::SetTimer(const std::string& key) {
    DateTime now = _services.Now();
    for (auto& [name, start] : _data.timerKeyDict) {
        if (name == key) {
            start = now;
            return;
        }
    }
    _data.timerKeyDict.emplace_back(key, now);
}

bool PersistentDataManager::InitializeTimer(const std::string& key) {
    if (FindKeyTimer(key) != nullptr) return false;
    _data.timerKeyDict.emplace_back(key, _services.Now());
    return true;
}

// Moves the start, and with it the end: a timer started at second 100 with an interval of 60 ends
// at 190 instead of 160 after adding 30. An unknown key is ignored.
void PersistentDataManager::IncrementTimer(const std::string& key, double seconds) {
    for (auto& [name, start] : _data.timerKeyDict) {
        if (name == key) start = start.AddSeconds(seconds);
    }
}

bool PersistentDataManager::HasTimer(const std::string& key) const {
    return FindKeyTimer(key) != nullptr;
}

// The comparison is strict, so at exactly start plus interval the timer still counts as running. A
// key without a timer is reported as not finished.
bool PersistentDataManager::HasTimerFinished(const std::string& key, double interval) const {
    const DateTime* start = FindKeyTimer(key);
    return start != nullptr && start->AddSeconds(interval) < _services.Now();
}

// Goes below zero once the time is over: with a 60-second interval it gives 15 after 45 seconds
// and -10 after 70. A missing timer gives 0, so use HasTimer to tell that from one ending now.
double PersistentDataManager::GetTimerRemaining(const std::string& key, double interval) const {
    const DateTime* start = FindKeyTimer(key);
    if (start == nullptr) return 0.0;
    return start->AddSeconds(interval).SecondsSince(_services.Now());
}

int PersistentDataManager::GetTimerElapsed(const std::string& key) const {
    const DateTime* start = FindKeyTimer(key);
    if (start == nullptr) return 0;
    // Drops the fraction towards zero, so 59.9 seconds count as 59. The result is negative when
    // the start lies ahead of the clock.
    double seconds = std::trunc(_services.Now().SecondsSince(*start));
    // The limits are checked while the value is still a double, because converting an out-of-range
    // double to int is undefined.
    if (seconds >= 2147483647.0) return 2147483647;
    if (seconds <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(seconds);
}

// These timers are separate from the key timers above: they live in their own list and carry a
// finished flag. Entries without an id never match.
PersistentData::TimerPersistentData* PersistentDataManager::GetTimerPersistentData(std::string_view id) {
    for (PersistentData::TimerPersistentData& timer : _data.timerPersistentDatasList) {
        if (timer.id && *timer.id == id) return &timer;
    }
    return nullptr;
}

PersistentData::TimerPersistentData& PersistentDataManager::AddTimerPersistentData(const std::string& id) {
    PersistentData::TimerPersistentData& timer = _data.timerPersistentDatasList.emplace_back(id);
    Save();
    return timer;
}

// Saves only when it has to create the entry; finding one changes nothing.
PersistentData::TimerPersistentData& PersistentDataManager::GetOrAddTimerPersistentData(
    const std::string& id) {
    if (PersistentData::TimerPersistentData* timer = GetTimerPersistentData(id)) return *timer;
    return AddTimerPersistentData(id);
}

void PersistentDataManager::StartTimer(const std::string& id) {
    PersistentData::TimerPersistentData* timer = GetTimerPersistentData(id);
    if (timer == nullptr) {
        Engine::Debug::LogWarning("PersistentData: timer \"" + id + "\" started before it was created");
        // Appended directly instead of through AddTimerPersistentData, so that the one save below
        // already includes the start time.
        timer = &_data.timerPersistentDatasList.emplace_back(id);
    }
    timer->startedTimerDateTime = _services.UtcNow();
    // Clears the mark FinishTimer left, so that a restarted timer counts as not yet finished.
    timer->triggeredFinishedTimerAction = false;
    Save();
}

void PersistentDataManager::FinishTimer(const std::string& id) {
    PersistentData::TimerPersistentData* timer = GetTimerPersistentData(id);
    if (timer == nullptr) {
        Engine::Debug::LogWarning("PersistentData: no timer \"" + id + "\" to finish");
        return;
    }
    // Listeners run before the flag is set, so they still see its earlier value; the flag is then
    // saved.
    onFinishedTimer.Invoke(*timer);
    timer->triggeredFinishedTimerAction = true;
    Save();
}

void PersistentDataManager::SetSelectedSkin(const std::string& skinName, std::string_view skinsId) {
    // An unknown set is not created, and the selection stays as it was.
    if (PersistentData::SkinsData* skins = FindSkins(skinsId)) skins->SelectedSkin = skinName;
    Save();
}

std::optional<std::string> PersistentDataManager::GetSelectedSkin(std::string_view skinsId) const {
    for (const PersistentData::SkinsData& skins : _data.skinsDataList) {
        if (skins.id && *skins.id == skinsId) return skins.SelectedSkin;
    }
    return std::nullopt;
}

// Looks up the set first and then the skin within it; null covers both a missing set and a missing
// skin. The pointer leads into the saved record, so UnlockSkin can write through it.
PersistentData::SkinData* PersistentDataManager::GetSkinData(std::string_view skinName,
                                                             std::string_view skinsId) {
    PersistentData::SkinsData* skins = FindSkins(skinsId);
    if (skins == nullptr) return nullptr;
    for (PersistentData::SkinData& skin : skins->skins) {
        if (skin.id && *skin.id == skinName) return &skin;
    }
    return nullptr;
}

void PersistentDataManager::UnlockSkin(std::string_view skinName, std::string_view skinsId) {
    PersistentData::SkinData* skin = GetSkinData(skinName, skinsId);
    if (skin == nullptr) {
        Engine::Debug::LogWarning("PersistentData: no saved skin \"" + std::string(skinName) +
                                  "\" in set \"" + std::string(skinsId) + "\" to unlock");
        return;
    }
    skin->Unlocked = true;
    Save();
}

void PersistentDataManager::StartNewEvent(const std::string& eventKey, CoinType coinMode) {
    // A new event starts from nothing: the older event's pick-ups, coins and completion would
    // otherwise count towards it (and could pay its reward at once).
    if (_data.eventData.eventKey.value_or(std::string()) != eventKey) {
        _data.eventData.collectablesCollected.clear();
        _data.eventData.eventCoinsAmount = BigInteger(0);
        _data.eventData.completed = false;
    }
    // Set for a repeated key too: starting the same event again keeps its coins and pick-ups but
    // marks it as entered for the first time. This method does not save.
    _data.eventData.eventKey = eventKey;
    _data.eventData.coinMode = coinMode;
    _data.eventData.firstTimeEnter = true;
}

void PersistentDataManager::SetCollectablesCollected(std::vector<int32_t> collected) {
    _data.eventData.collectablesCollected = std::move(collected);
    Save();
}

bool PersistentDataManager::LoadVIPData(DateTime& lastClaimedRewardDate) const {
    lastClaimedRewardDate = _data.vipData.lastRewardClaimedDate;
    return true;
}

}  // namespace Game::Managers
