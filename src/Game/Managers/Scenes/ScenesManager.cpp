/*
 * Runs one scene change at a time in a coroutine and decides which level comes next. Level
 * requests narrow down step by step: counter to index, index to level, level to scene path, then
 * GoToScene, which starts SceneChangeRoutine or queues the request behind the running one.
 * _changing, _current, _queued and _heldLoad describe the change under way and have to be reset
 * together when it is stopped. GoToNextLevel settles the finished level's rewards and resets
 * before the counter moves. Initialize must run after Inject, because it takes the regular levels
 * from the universes manager.
 */
#include "Game/Managers/Scenes/ScenesManager.h"

#include <algorithm>
#include <unordered_set>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/INotificationPermission.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Managers::Scenes {

namespace {

using Core::Config::ABConfigsHandler;

void Log(const std::string& text) {
    Engine::Debug::Log("[ScenesManager] " + text);
}

// Skips empty entries; with a duplicate path the earliest level wins.
IScenesManager::LevelPtr FirstWithPath(const IScenesManager::LevelList& list, std::string_view path) {
    for (const auto& level : list)
        if (level && level->scenePath == path) return level;
    return nullptr;
}

// Returns 0 for an unknown path too, so a caller cannot tell that case from the first level.
int IndexWithPath(const IScenesManager::LevelList& list, std::string_view path) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->scenePath == path) return static_cast<int>(i);
    return 0;
}

}  // namespace

void ScenesManager::Inject(Engine::Resolver& resolver) {
    uiManager = resolver.Resolve<UI::IUIManager>();
    universesManager = resolver.Resolve<Universes::IUniversesManager>();
    persistentDataManager = resolver.Resolve<PersistentDataManager>();
    remoteConfigsManager = resolver.Resolve<RemoteConfigs::IRemoteConfigsManager>();
    notificationPermission = resolver.Resolve<INotificationPermission>();
}

void ScenesManager::Initialize() {
    currentVIPLevelDatasList =
        ABConfigsHandler::universe3Config.enabled ? universe3ABVIPLevelDatasList : controlABVIPLevelDatasList;
    defaultLevelDatasList =
        universesManager != nullptr ? universesManager->GetAllLevelDatasList(false) : LevelList();
    // Flags are cleared across the three lists before any is set, since a level object may sit in
    // more than one. A level in both the regular and the VIP list therefore ends up flagged VIP.
    // The set of seen pointers keeps a shared level from being cleared twice.
    std::unordered_set<Data::LevelData*> seen;
    for (const LevelList* list : {&defaultLevelDatasList, &currentVIPLevelDatasList, &eventLevelDatasList})
        for (const LevelPtr& level : *list)
            if (level && seen.insert(level.get()).second) {
                level->SetVipLevelData(false);
                level->SetEventLevelData(false);
            }
    for (const LevelPtr& level : currentVIPLevelDatasList)
        if (level) level->SetVipLevelData(true);
    for (const LevelPtr& level : eventLevelDatasList)
        if (level) level->SetEventLevelData(true);
}

void ScenesManager::OnDisable() {
    // Our routines stop with us; a load held at its gate must not block the engine for ever.
    ReleaseHeldLoad();
    _changing = false;
    _current.reset();
    _queued.reset();
    GameBehaviour::OnDisable();
}

// Opens the activation gate of an unfinished load before letting go of it; once the pointer is
// dropped nothing here could open it any more. Does nothing when no load is held.
void ScenesManager::ReleaseHeldLoad() {
    if (_heldLoad && !_heldLoad->isDone()) _heldLoad->SetAllowSceneActivation(true);
    _heldLoad.reset();
}

void ScenesManager::ResetScene() {
    if (_changing) {
        Log("scene reset while changing to '" + (_current ? _current->path : std::string()) +
            "'; that change stops");
        // The routine is stopped before the state it works with is cleared, so it cannot resume
        // and carry on with a queued request.
        StopRoutine(_sceneChangeRoutine);
        ReleaseHeldLoad();
        // Closes the bar only while this change still owns it, which _progressWindowOpen tells.
        if (_progressWindowOpen && uiManager != nullptr) uiManager->ToggleProgressBarWindow(false);
        _progressWindowOpen = false;
        _changing = false;
        _current.reset();
        _queued.reset();
    }
    _sceneChangeRoutine = {};
    Engine::SceneManager::LoadScene(GetActiveScenePath());
}

std::string ScenesManager::GetActiveScenePath() const {
    return Engine::SceneManager::GetActiveScene().path();
}

void ScenesManager::AddEventSceneData(LevelPtr eventLevelData) {
    if (!eventLevelData) return;
    // The level joins the list before the save game is told to resize, so a level count read
    // through PersistentDataServices already includes it.
    eventLevelDatasList.push_back(eventLevelData);
    eventLevelData->SetEventLevelData(true);
    if (persistentDataManager != nullptr) persistentDataManager->UpdateEventLevelDatasListSize();
}

// Unknown scenes are refused first, so neither _current nor _queued ever holds a path that was not
// registered when asked for.
void ScenesManager::GoToScene(std::string_view sceneNameOrPath, bool useLoadingScreen) {
    if (!Engine::SceneManager::IsRegistered(sceneNameOrPath)) {
        Engine::Debug::LogError("[ScenesManager] unknown scene '" + std::string(sceneNameOrPath) +
                                "'; staying in '" + GetActiveScenePath() + "'");
        return;
    }
    Request request{std::string(sceneNameOrPath), useLoadingScreen};
    if (_changing) {
        if (_current && _current->path == request.path) {
            Log("'" + request.path + "' is already being loaded; the request is dropped");
            return;
        }
        Log("a scene change is under way; '" + request.path + "' loads after it");
        // There is a single waiting place and the latest request takes it: while A loads, asking
        // for B and then C loads C after A, and B is skipped.
        _queued = std::move(request);
        return;
    }
    if (!isActiveAndEnabled()) {
        Engine::Debug::LogError("[ScenesManager] inactive; cannot change to '" + request.path + "'");
        return;
    }
    // Performance tracking ends before the scene is left. The scene with build index 0 is exempt.
    if (Engine::SceneManager::GetActiveScene().buildIndex() != 0) SetTrackScenePerformanceState(false);
    // The state is set before the routine starts, so a request made while it runs finds the change
    // under way. _current takes a copy because the request itself is moved into the routine.
    _changing = true;
    _current = request;
    _sceneChangeRoutine = StartRoutine(SceneChangeRoutine(std::move(request)));
}

// Asks for the notification permission at most once per run of the routine, before the first load,
// then loads until nothing is queued. _changing stays true between two loads, so a request
// arriving then is queued and does not start a second routine.
Engine::Routine ScenesManager::SceneChangeRoutine(Request request) {
    if (ShouldAskNotificationPermission()) co_await NotificationPermissionRoutine();
    for (;;) {
        co_await LoadRoutine(request);
        if (!_queued) break;
        request = std::move(*_queued);
        // The waiting place is emptied before the next load begins, so that load can have a
        // follower of its own; left filled, the loop would not end.
        _queued.reset();
        _current = request;
        if (Engine::SceneManager::GetActiveScene().buildIndex() != 0) SetTrackScenePerformanceState(false);
    }
    _changing = false;
    _current.reset();
}

// Loads one scene, either directly or behind the bar. On the second path the load is held in
// _heldLoad while it runs, so that ResetScene and OnDisable can release it from outside.
Engine::Routine ScenesManager::LoadRoutine(Request request) {
    if (!request.useLoadingScreen) {
        if (!Engine::SceneManager::LoadScene(request.path)) co_return;
        // Single loads happen at the end of this frame.
        co_await Engine::NextFrame();
        co_return;
    }
    if (uiManager != nullptr) uiManager->ToggleProgressBarWindow(true);
    _progressWindowOpen = true;
    _heldLoad = Engine::SceneManager::LoadSceneAsync(request.path);
    if (!_heldLoad) co_return;
    // Activation is held back so that the old scene and the bar stay up while loading advances.
    _heldLoad->SetAllowSceneActivation(false);
    while (!_heldLoad->isDone()) {
        // Loading fills just the first half of the bar: progress 0.5 sends 0.25, and 0.9 sends
        // 0.45.
        if (uiManager != nullptr) uiManager->TryToSetProgressBarPercentage(_heldLoad->progress() * 0.5f);
        // The gate opens at 0.9 and the loop ends; the wait for isDone comes afterwards, since it
        // must not start with the gate still closed.
        if (_heldLoad->progress() >= 0.9f) {
            _heldLoad->SetAllowSceneActivation(true);
            break;
        }
        co_await Engine::NextFrame();
    }
    // The change ends once the new scene is in; the level's own start fills the rest of the bar.
    // Held by the frame; the predicate sees it through a plain pointer (see Routine.h on
    // predicates in co_await expressions).
    std::shared_ptr<Engine::AsyncOperation> load = _heldLoad;
    Engine::AsyncOperation* op = load.get();
    co_await Engine::WaitUntil([op] { return op->isDone(); });
    _heldLoad.reset();
    // Clears the flag but leaves the window open: the bar now belongs to the level's start, and a
    // later ResetScene will not close it.
    _progressWindowOpen = false;
}

// Needs both notification flags in the configuration and no earlier request on record. A missing
// manager or configuration counts as no.
bool ScenesManager::ShouldAskNotificationPermission() const {
    if (notificationPermission == nullptr || persistentDataManager == nullptr ||
        remoteConfigsManager == nullptr)
        return false;
    auto config = remoteConfigsManager->NotificationsConfig();
    if (!config || !config->existingNotificationsEnabled ||
        !config->existingNotificationsAskPermissionOnStart)
        return false;
    // The game runs as the Android build.
    return !persistentDataManager->NotificationPermissionAsked();
}

// Uses both pointers unchecked, so call it only after ShouldAskNotificationPermission returned
// true.
Engine::Routine ScenesManager::NotificationPermissionRoutine() {
    notificationPermission->RequestPermission();
    // Recorded before the answer arrives, so a refused or unanswered request counts as asked too.
    persistentDataManager->SetNotificationPermissionAsked();
    INotificationPermission* permission = notificationPermission;
    co_await Engine::WaitWhile([permission] { return permission->IsRequestPending(); });
    Engine::Debug::Log("Permission result: " + permission->StatusName());
}

int ScenesManager::GetActiveSceneLevelIndex() {
    return GetLevelIndexWithLevelScenePath(GetActiveScenePath());
}

// Besides finding the index, this stores in isEvent whether the path is an event level, which
// IsEvent and GetActiveLevelID read later. Any lookup overwrites it, including one for a scene
// that is not active.
int ScenesManager::GetLevelIndexWithLevelScenePath(std::string_view levelScenePath) {
    bool vip = false;
    bool event = false;
    if (persistentDataManager != nullptr) {
        vip = persistentDataManager->IsVIPLevel(levelScenePath);
        event = persistentDataManager->IsEventLevel(levelScenePath);
    }
    isEvent = event;
    // VIP is tested first, so a path that counts as both is searched in the VIP list. Without a
    // save game the regular list is used.
    const LevelList& list =
        vip ? currentVIPLevelDatasList : (event ? eventLevelDatasList : defaultLevelDatasList);
    return IndexWithPath(list, levelScenePath);
}

// The common end of level loading: it clears the save game's prewarmed mark, then changes scene
// behind the bar.
void ScenesManager::GoToLoadedLevel(LevelPtr levelData) {
    if (!levelData) {
        Engine::Debug::LogError("[ScenesManager] GoToLoadedLevel without a level");
        return;
    }
    if (persistentDataManager != nullptr) persistentDataManager->SetPrewarmedCurrentLevel(false);
    GoToScene(levelData->scenePath, true);
}

void ScenesManager::GoToCurrentLevelCounterLevel() {
    GoToLevelIndexLevel(GetLevelIndexWithCurrentLevelCounter());
}

// Without a universes manager a null level goes on to GoToLevel, which logs it and stays in the
// current scene.
void ScenesManager::GoToLevelIndexLevel(int levelIndex) {
    GoToLevel(universesManager != nullptr ? universesManager->GetLevelDataWithLevelIndex(levelIndex)
                                          : nullptr);
}

void ScenesManager::GoToLevel(LevelPtr levelData) {
    if (!levelData) {
        Engine::Debug::LogError("[ScenesManager] no level to go to; staying in '" + GetActiveScenePath() +
                                "'");
        return;
    }
    // An empty bundle name means there is nothing to download, so the level loads straight away.
    if (levelData->assetBundleName.empty()) {
        GoToLoadedLevel(std::move(levelData));
        return;
    }
    if (OnTriedToGoToUnloadedLevel.ListenerCount() == 0) {
        Engine::Debug::LogWarning(
            "[ScenesManager] '" + levelData->levelName +
            "' needs its content downloaded and nothing downloads it; the request is dropped");
        return;
    }
    // Only hands the level over. The listener has to call GoToLoadedLevel once the content is
    // there; calling GoToLevel again would end up back here.
    OnTriedToGoToUnloadedLevel.Invoke(levelData);
}

// Wraps the counter round the number of levels: with 12 levels, counter 14 gives index 2. The
// check on count also keeps the modulo from dividing by zero, and a negative counter gives 0.
int ScenesManager::GetLevelIndexWithLevelCounter(int levelCounter) const {
    int count = universesManager != nullptr ? universesManager->GetAllLevelDatasAmount() : 0;
    if (count <= 0) {
        Engine::Debug::LogError("[ScenesManager] there are no levels; level index 0");
        return 0;
    }
    return levelCounter >= 0 ? levelCounter % count : 0;
}

int ScenesManager::GetLevelIndexWithCurrentLevelCounter() {
    return GetLevelIndexWithLevelCounter(
        persistentDataManager != nullptr ? persistentDataManager->CurrentLevelCounter() : 0);
}

// Searches regular, VIP, then event levels, so a path found in several lists yields the regular
// one.
IScenesManager::LevelPtr ScenesManager::GetLevelDataWithLevelScenePath(
    std::string_view levelScenePath) const {
    for (const LevelList* list : {&defaultLevelDatasList, &currentVIPLevelDatasList, &eventLevelDatasList})
        if (LevelPtr level = FirstWithPath(*list, levelScenePath)) return level;
    return nullptr;
}

IScenesManager::LevelPtr ScenesManager::GetActiveSceneLevelData() const {
    if (LevelPtr level = GetLevelDataWithLevelScenePath(GetActiveScenePath())) return level;
    if (defaultLevelDatasList.empty()) return nullptr;
    int counter = persistentDataManager != nullptr ? persistentDataManager->CurrentLevelCounter() : 0;
    int index = GetLevelIndexWithLevelCounter(counter);
    // The index was wrapped with the universes manager's count, which need not match the list
    // stored by Initialize, so it is checked against the list itself.
    if (index < 0 || index >= static_cast<int>(defaultLevelDatasList.size())) index = 0;
    return defaultLevelDatasList[static_cast<size_t>(index)];
}

// Unlike GetActiveSceneLevelData, an index beyond the stored list gives null here and not the
// first level.
IScenesManager::LevelPtr ScenesManager::GetLevelDataWithLevelCounter(int levelCounter) const {
    int index = GetLevelIndexWithLevelCounter(levelCounter);
    if (index < 0 || index >= static_cast<int>(defaultLevelDatasList.size())) return nullptr;
    return defaultLevelDatasList[static_cast<size_t>(index)];
}

std::string ScenesManager::GetActiveLevelID() {
    std::string path = GetActiveScenePath();
    // This lookup must come before isEvent is read below, because it refreshes that flag for the
    // active path. Index 3 in the VIP list becomes "VIP 4".
    int number = GetLevelIndexWithLevelScenePath(path) + 1;
    if (persistentDataManager != nullptr && persistentDataManager->IsVIPLevel(path))
        return "VIP " + std::to_string(number);
    if (isEvent) return "Event " + std::to_string(number);
    return std::to_string(number);
}

// In a scene that belongs to no level, GetActiveSceneLevelData falls back to the counter's level,
// so the answer is about that one.
bool ScenesManager::ActiveSceneIsVIPLevel() const {
    LevelPtr level = GetActiveSceneLevelData();
    return level && level->IsVIPLevelData();
}

bool ScenesManager::ActiveSceneIsEventLevel() const {
    LevelPtr level = GetActiveSceneLevelData();
    return level && level->IsEventLevelData();
}

// Stopping needs no level and returns early; starting is skipped when no level can be found, as
// there would be no name to track under.
void ScenesManager::SetTrackScenePerformanceState(bool state) {
    Engine::Debug::Log(std::string("--- Setting Track Scene Performance State ") +
                       (state ? "True" : "False"));
    auto& analytics = Platform::PublisherSdk::PublisherSdk::Get().Analytics();
    if (!state) {
        analytics.StopScenePerformanceTracking();
        return;
    }
    if (LevelPtr level = GetActiveSceneLevelData()) analytics.StartScenePerformanceTracking(level->levelName);
}

void ScenesManager::Report(GameItemType item, double amount, PlacementType placement) {
    if (AnalyticsItemTransactionRequested.ListenerCount() > 0)
        AnalyticsItemTransactionRequested.Invoke(item, amount, placement);
}

// The order matters: the universe reset needs the finished scene's path, RefillTickets reads the
// counter before it moves, and the next index is worked out from the counter after it has moved.
void ScenesManager::GoToNextLevel() {
    if (persistentDataManager == nullptr || universesManager == nullptr) {
        Engine::Debug::LogError("[ScenesManager] GoToNextLevel before the save game and universes exist");
        return;
    }
    std::string activePath = GetActiveScenePath();
    if (universesManager->ActiveSceneIsLastLeveInAUniverse()) CompleteUniverse(activePath);
    RefillTickets();
    persistentDataManager->IncreaseCurrentLevelCounter();
    GoToLevelIndexLevel(GetLevelIndexWithCurrentLevelCounter());
}

void ScenesManager::CompleteUniverse(const std::string& activePath) {
    using Upgrades::UpgradeType;
    PersistentDataManager& data = *persistentDataManager;
    // Levels and coins are read before the resets below, since the reports at the end need the old
    // values.
    const int slingshot = data.SlingshotLevel();
    const int engine = data.EngineLevel();
    const int income = data.IncomeLevel();
    const int rocket = data.RocketLevel();
    const double coins = data.GetCoinsAmount().ToDouble();

    // Upgrade levels are reset in two places: here under the finished scene's path, and further
    // down as the current levels. The rocket starts from -1, the others from 0.
    data.SetUpgradeLevel(UpgradeType::Slingshot, 0, activePath);
    data.SetUpgradeLevel(UpgradeType::Engine, 0, activePath);
    data.SetUpgradeLevel(UpgradeType::Rocket, -1, activePath);
    // Only a delivered record switches persistence off; without one the coins stay.
    const bool resetCoins =
        ABConfigsHandler::persistCoinsConfigDelivered && !ABConfigsHandler::persistCoinsConfig.enabled;
    // Income is reset together with the coins; when coins persist, the income level stays as well
    // and neither is reported.
    if (resetCoins) {
        data.SetUpgradeLevel(UpgradeType::Income, 0, activePath);
        data.SetCoinsAmount(Engine::BigInteger(0), true);
        data.SetIncomeLevel(0);
    }
    data.SetSlingshotLevel(0);
    data.SetEngineLevel(0);
    data.SetRocketLevel(-1);
    data.ResetAttemptCountLevel();

    // Losses are reported as negative amounts: a slingshot at level 5 is sent as -5.
    Report(GameItemType::Slingshot, -static_cast<double>(slingshot), PlacementType::CompleteUniverse);
    Report(GameItemType::Engine, -static_cast<double>(engine), PlacementType::CompleteUniverse);
    Report(GameItemType::Rocket, -static_cast<double>(rocket), PlacementType::CompleteUniverse);
    if (resetCoins) {
        Report(GameItemType::Income, -static_cast<double>(income), PlacementType::CompleteUniverse);
        Report(GameItemType::Coin, -coins, PlacementType::CompleteUniverse);
    }
}

// Relies on GoToNextLevel having checked persistentDataManager.
void ScenesManager::RefillTickets() {
    PersistentDataManager& data = *persistentDataManager;
    const auto& tickets = ABConfigsHandler::planeTicketsConfig;
    const Engine::BigInteger newMax(data.GetNewMaxTickets(tickets.maxTickets));
    const Engine::BigInteger old = data.PlaneTicketsAmount();
    if (tickets.refillToMaxPlaneTicketsAfterCompletingLevel) {
        // Never lowers the balance. With a maximum of 20, holding 15 gives 20 and reports 5
        // granted; holding 25 keeps 25 and reports 0. The grant is computed from old, read before
        // the balance was set.
        data.SetPlaneTicketsAmount(Engine::BigInteger::Max(old, newMax));
        Engine::BigInteger granted = Engine::BigInteger::Max(newMax - old, Engine::BigInteger(0));
        Report(GameItemType::Ticket, granted.ToDouble(), PlacementType::CompleteLevel);
        return;
    }
    // The counter has not moved yet: 0 means the first level was just finished.
    const Engine::BigInteger added = data.CurrentLevelCounter() == 0 ? newMax : Engine::BigInteger(10);
    // This branch adds on top of the balance without capping it at newMax: holding 15 after a
    // later level gives 25.
    data.AddPlaneTickets(added);
    Report(GameItemType::Ticket, added.ToDouble(), PlacementType::CompleteLevel);
}

}  // namespace Game::Managers::Scenes
