#pragma once
// The one owner of the save record. At start-up it loads the record from "PersistentData.data"
// in the data folder (a damaged file is moved aside as "PersistentData.data.corrupt-<n>", logged
// as an error, and the game starts from a new record; a file that loaded only by skipping or
// filling members is copied there first), repairs and migrates it, and saves it. Until a load has
// read the file (or found none) nothing is written: a file that could not be read, or a start-up
// that failed, leaves the save as it is and the run plays on a record that is never saved. From then
// on it saves after nearly every change it makes. Setters that compare old and new values raise
// their change event and save only on a real change; the order of event and save per setter is
// part of the contract (listeners of an event that comes first may start a nested change).
// Operations documented "no save" leave the change for the next save. Four runtime flags are
// never saved. Main thread only; listeners run synchronously inside the call.
//
// Levels are found by scene path: the path selects the VIP, event or regular per-level list, and
// every such lookup records in IsEvent whether it hit a live-event level, which selects the coin
// wallet. Key timers run on local time, id timers on UTC, both read from the services' clock.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Managers/PersistentData/IPersistentDataServices.h"
#include "Game/Managers/PersistentData/PersistentData.h"
#include "Game/Managers/PersistentData/PersistentDataFile.h"
#include "Game/Managers/PersistentData/SpecialCurrency.h"
#include "engine/Core/Event.h"

namespace Game::Managers {

class PersistentDataManager {
public:
    using BigInteger = Engine::BigInteger;
    using DateTime = Engine::DateTime;
    using UpgradeType = Upgrades::UpgradeType;
    using CoinType = PersistentData::EventData::CoinType;

    static constexpr const char* FileName = "PersistentData.data";

    /// services must outlive the manager. dataFolder is the persistent data folder.
    PersistentDataManager(IPersistentDataServices& services, std::string dataFolder);
    /// The same in the application's persistent data folder, as the runner set it.
    explicit PersistentDataManager(IPersistentDataServices& services);
    PersistentDataManager(const PersistentDataManager&) = delete;
    PersistentDataManager& operator=(const PersistentDataManager&) = delete;

    // Start-up and saving.
    /// Loads or sets up the record, repairs and migrates it, saves it.
    void Initialize();
    /// Reads the save file; without one, or with a damaged one, sets up a new player's record.
    void Load();
    /// Writes the whole record; false (logged) when the file could not be written, or when the
    /// save was never loaded (logged once).
    bool Save();
    /// Whether saves reach the file (the save was loaded, or there was none).
    bool CanSave() const { return _saveState == SaveState::Allowed; }
    bool SaveIfAllowed();
    /// While a batch is open every save is held back; EndSaveBatch writes them as one save (true
    /// when nothing was held back or the one save succeeded). Batches nest; the outermost writes.
    /// Used where several changes must reach the file together (a store purchase's credit).
    void BeginSaveBatch() { ++_saveBatchDepth; }
    bool EndSaveBatch();
    /// A fresh install: sound on, the starting gems, saved.
    void SetupDefaultPersistentDataValues();
    /// Grows the live-event per-level list to the scene manager's event level count; no save.
    void UpdateEventLevelDatasListSize();
    /// Copies attemptcountLevel into TotalFlightAttemptCount when the latter is 0 or less; no save.
    void TryMigrateTotalAttemptCount();

    PersistentData& persistentData() { return _data; }
    const PersistentData& persistentData() const { return _data; }
    const std::string& persistentDataPath() const { return _file.path(); }
    /// The local wall-clock time the key timers are measured against.
    Engine::DateTime Now() const { return _services.Now(); }
    /// The universal time the id timers are measured against.
    Engine::DateTime UtcNow() const { return _services.UtcNow(); }

    // Runtime flags (never saved).
    /// While true the plane-ticket setter does not save.
    bool SuppressSave() const { return _suppressSave; }
    void SetSuppressSave(bool value) { _suppressSave = value; }
    bool PrewarmedCurrentLevel() const { return _prewarmedCurrentLevel; }
    void SetPrewarmedCurrentLevel(bool value) { _prewarmedCurrentLevel = value; }
    /// While true slingshot and engine levels read as 20 and flights are not counted.
    bool ReplayingLevelFromHangar() const { return _replayingLevelFromHangar; }
    void SetReplayingLevelFromHangar(bool value) { _replayingLevelFromHangar = value; }
    /// Whether the level looked up last by scene path is a live-event level.
    bool IsEvent() const { return _isEvent; }
    void SetIsEvent(bool value) { _isEvent = value; }

    // Wallet.
    /// The active coin wallet: the event's when IsEvent and the event's coin mode say so.
    BigInteger GetCoinsAmount() const;
    /// On a change: OnCoinsAmountChanged, then a save when saveData.
    void SetCoinsAmount(BigInteger amount, bool saveData);
    void AddCoinsAmount(const BigInteger& addAmount, bool saveData);
    /// OnCoinsAmountChanged with the current amount as old and new; no save.
    void RefreshCoinText();
    const BigInteger& SkipitsAmount() const { return _data.skipitsAmount; }
    const BigInteger& GemAmount() const { return _data.gemAmount; }
    /// On a change: OnSpecialCurrencyAmountChanged, then a save.
    void SetSkipits(BigInteger amount);
    /// A negative result is kept and logged as an error.
    void AddSkipits(const BigInteger& amount);
    bool HasAnySkipits() const { return _data.skipitsAmount > 0; }
    void SetGems(BigInteger amount);
    void AddGems(const BigInteger& amount);
    const BigInteger& PlaneTicketsAmount() const { return _data.planeTicketsAmount; }
    /// On a change: OnPlaneTicketsAmountChanged, then a save unless SuppressSave.
    void SetPlaneTicketsAmount(BigInteger amount);
    void AddPlaneTickets(const BigInteger& amount);
    /// Seconds to recharge a ticket: ceil(rechargeTime / FillTicketsSpeed) in single precision.
    int GetNewRechargeTime(float rechargeTime) const;
    /// Ticket capacity: ceil(TicketsCapacityFactor * maxTickets) in single precision.
    int GetNewMaxTickets(int maxTickets) const;
    float FillTicketsSpeed() const { return _data.fillTicketsSpeed; }
    float TicketsCapacityFactor() const { return _data.ticketsCapacityFactor; }
    void SetFillTicketsSpeed(float speed);
    void SetTicketsCapacityFactor(float factor);
    bool HasPermanentDoubleCoins() const { return _data.hasPermanentDoubleCoins; }
    /// On a change: a save, then OnHasPermanentDoubleCoinsChanged.
    void SetHasPermanentDoubleCoins(bool on);

    // Levels.
    /// The VIP, event or regular record of the level with that scene path; the first regular
    /// record for a path of no level. Sets IsEvent.
    PersistentData::LevelData& GetLevelDataWithLevelScenePath(std::string_view levelScenePath);
    bool IsVIPLevel(std::string_view levelScenePath) const;
    /// Sets IsEvent to the answer.
    bool IsEventLevel(std::string_view levelScenePath);
    float GetLevelCurrentBestDistance(std::string_view path);
    float GetLevelCurrentProgress(std::string_view path);
    float GetLastFlightProgress(std::string_view path);
    /// Also zeroes the flights since the last best distance.
    void SetLevelCurrentBestDistance(float distance, std::string_view path, float progress);
    void SetLastFlightProgress(float progress, std::string_view path);
    /// No save.
    void ResetLevelData(std::string_view path);
    Features::Collectibles::CollectiblesLevelData& GetLevelCollectiblesData(std::string_view path);
    int CurrentLevelCounter() const { return _data.currentLevelCounter; }
    /// No save (debug level select).
    void SetCurrentLevelCounter(int counter) { _data.currentLevelCounter = counter; }
    void IncreaseCurrentLevelCounter();
    int CurrentLevelIndex() const { return _data.currentLevelIndex; }
    /// Debug: moves the level index to the last regular level; no save.
    void UnlockAllLevels();
    bool IsFirstLevelAttempt() const {
        return _data.currentLevelCounter == 0 && _data.attemptcountLevel == 0;
    }

    // Flights and dynamic difficulty.
    /// Counts a launch (not while replaying from the hangar); no save.
    void AddAttemptCountLevel();
    /// The universe was completed; no save.
    void ResetAttemptCountLevel();
    int GetCurrentLevelAttemptCount() const { return _data.attemptcountLevel; }
    int GetCurrentMapAttemptCount();
    int GetLevelCurrentAttemptSinceBestDistance() const { return _data.attemptcountLevelSinceBestDistance; }
    int GetAttemptsToBestDistance() const { return _data.attemptsToBestDistance; }
    /// Sets it to -1.
    void ResetAttemptsToBestDistance();
    int TotalFlightAttemptCount() const { return _data.TotalFlightAttemptCount; }
    int DynamicDifficultyLevel() const { return _data.dynamicDifficultyLevel; }
    /// Also records the current attemptcountLevel as the last update.
    void SetDynamicDifficultyLevel(int level);
    int DynamicDifficultyLastUpdateAttemptcountLevel() const {
        return _data.dynamicDifficultyLastUpdateAttemptcountLevel;
    }
    int GetConsecutiveHighScores() const { return _data.consecutiveHighscores; }
    /// Zeroes the counter when reset, else adds 1.
    void SetConsecutiveHighScores(bool reset);
    int GetPlayerIndexSkill() const { return _data.playerSkillIndex; }
    /// Also writes the preference "PS_SKILL_INDEX".
    void SetPlayerIndexSkill(int index);

    // Upgrade levels: per level, running totals per universe, and one global income level.
    /// Slingshot and Engine read 20 while replaying from the hangar; Income is the global level.
    int GetUpgradeLevel(UpgradeType type, std::string_view path);
    int GetCurrentLevelUpgradeLevel(UpgradeType type);
    /// The active level's own values, without the hangar override.
    int GetUpgradeLevelOnMap(UpgradeType type);
    /// The running totals (Slingshot, Engine) and the global income level; other types log
    /// "Invalid upgrade type" and give 0.
    int GetDisplayingUpgradeLevel(UpgradeType type) const;
    /// On a change: a log line, OnUpgradeLevelChanged, then a save.
    void SetUpgradeLevel(UpgradeType type, int level, std::string_view path);
    void AddUpgradeLevel(UpgradeType type, int addAmount, std::string_view path);
    void AddCurrentLevelUpgradeLevel(UpgradeType type, int addAmount);
    /// Adds levels one at a time until the tier of the active scene changes.
    void AddUpgradeLevelUntilNextTier(UpgradeType type, std::string_view path);
    /// The running totals and the global income level, written without a save.
    int SlingshotLevel() const { return _data.slingshotLevel; }
    void SetSlingshotLevel(int level) { _data.slingshotLevel = level; }
    int EngineLevel() const { return _data.engineLevel; }
    void SetEngineLevel(int level) { _data.engineLevel = level; }
    int IncomeLevel() const { return _data.incomeLevel; }
    void SetIncomeLevel(int level) { _data.incomeLevel = level; }
    int RocketLevel() const { return _data.rocketLevel; }
    void SetRocketLevel(int level) { _data.rocketLevel = level; }

    // Key timers (local time; no save).
    void SetTimer(const std::string& key);
    /// Adds the key at local now when absent; true when it did.
    bool InitializeTimer(const std::string& key);
    /// Moves an existing key's start later by seconds.
    void IncrementTimer(const std::string& key, double seconds);
    bool HasTimer(const std::string& key) const;
    /// False for an absent key; else whether start + interval lies before local now.
    bool HasTimerFinished(const std::string& key, double interval) const;
    /// Seconds from local now to start + interval (negative once passed); 0 for an absent key.
    double GetTimerRemaining(const std::string& key, double interval) const;
    /// Whole seconds from start to local now, truncated toward 0; 0 for an absent key.
    int GetTimerElapsed(const std::string& key) const;

    // Id timers (UTC; saved).
    PersistentData::TimerPersistentData* GetTimerPersistentData(std::string_view id);
    PersistentData::TimerPersistentData& AddTimerPersistentData(const std::string& id);
    PersistentData::TimerPersistentData& GetOrAddTimerPersistentData(const std::string& id);
    /// Start = UTC now, triggered flag cleared.
    void StartTimer(const std::string& id);
    /// onFinishedTimer, then the triggered flag is set and saved.
    void FinishTimer(const std::string& id);

    // Skins.
    void SetSelectedSkin(const std::string& skinName, std::string_view skinsId);
    std::optional<std::string> GetSelectedSkin(std::string_view skinsId) const;
    PersistentData::SkinData* GetSkinData(std::string_view skinName, std::string_view skinsId);
    void UnlockSkin(std::string_view skinName, std::string_view skinsId);

    // Live event.
    std::string GetEventKey() const { return _data.eventData.eventKey.value_or(std::string()); }
    /// Key, coin mode and first-entry flag; a key other than the saved one also clears the
    /// collected flags, the event coins and the completion; no save.
    void StartNewEvent(const std::string& eventKey, CoinType coinMode);
    /// No save.
    void CompleteEvent() { _data.eventData.completed = true; }
    bool IsEventCompleted() const { return _data.eventData.completed; }
    const std::vector<int32_t>& CollectablesCollected() const {
        return _data.eventData.collectablesCollected;
    }
    void SetCollectablesCollected(std::vector<int32_t> collected);

    // VIP.
    /// Copies the last VIP reward date into lastClaimedRewardDate; true.
    bool LoadVIPData(DateTime& lastClaimedRewardDate) const;
    /// No save.
    void SaveVIPData(const DateTime& date) { _data.vipData.lastRewardClaimedDate = date; }

    // Settings, tutorials and feature counters (setters save unless noted).
    bool AudioOn() const { return _data.audioOn; }
    /// On a change: OnAudioOnChanged, then a save.
    void SetAudioOn(bool on);
    const std::optional<std::string>& LastSetLanguage() const { return _data.lastSetLanguage; }
    void SetLanguage(std::string language);
    bool NotificationPermissionAsked() const { return _data.notificationPermissionAsked; }
    void SetNotificationPermissionAsked();
    bool IsNotificationPermissionAsked() const { return _data.isNotificationsPermissionAsked; }
    void SetIsNotificationPermissionAsked(bool value);
    bool IsNotificationPermissionGranted() const { return _data.isNotificationsPermissionGranted; }
    void SetIsNotificationPermissionGranted(bool value);
    bool DragTutoPassed() const { return _data.tutorialData.dragTutoPassed; }
    bool UpgradePhase1Passed() const { return _data.tutorialData.upgradePhase1Passed; }
    bool UpgradePhase2Passed() const { return _data.tutorialData.upgradePhase2Passed; }
    bool JoystickTutoPassed() const { return _data.tutorialData.joystickTutoPassed; }
    int JoystickUsedCount() const { return _data.tutorialData.joystickUsedCount; }
    void PassDragTuto();
    void PassUpgradePhase1();
    void PassUpgradePhase2();
    void PassJoystickTuto();
    void SetJoystickUsedCount(int count);
    float SecondsSpentUsingJoystick() const { return _data.secondsSpentUsingJoystick; }
    /// No save.
    void SetSecondsSpentUsingJoystick(float seconds) { _data.secondsSpentUsingJoystick = seconds; }
    int ShownJoystickHandGestureCounter() const { return _data.shownJoystickHandGestureCounter; }
    /// No save.
    void SetShownJoystickHandGestureCounter(int count) { _data.shownJoystickHandGestureCounter = count; }
    bool IsSurveyAnswered() const { return _data.isSurveyAnswered; }
    void SetIsSurveyAnswered(bool value);
    int FlightsCompletedSinceSurveyShown() const { return _data.flightsCompletedSinceSurveyShown; }
    void SetFlightsCompletedSinceSurveyShown(int count);
    int TimesSurveyShown() const { return _data.timesSurveyShown; }
    void SetTimesSurveyShown(int count);
    bool HasOpenedGameWithPlaneTicketsABOn() const { return _data.hasOpenedGameWithPlaneTicketsABOn; }
    void SetOpenedGameWithPlaneTicketsABOn();
    int FlightsAmountSinceUsedGetAllButton() const { return _data.flightsAmountSinceUsedGetAllButton; }
    /// On a change: a save, then OnFlightsAmountSinceUsedGetAllButtonChanged.
    void SetFlightsAmountSinceUsedGetAllButton(int count);
    void AddFlightsAmountSinceUsedGetAllButton(int count);
    bool RVShopOpenedAlready() const { return _data.RVShopOpenedAlready; }
    int RVsShopDailyCounter() const { return _data.RVsShopDailyCounter; }
    const DateTime& RvShopDailyLastTime() const { return _data.RvShopDailyLastTime; }
    bool RVAlreadyScrolled() const { return _data.RVAlreadyScrolled; }
    void IncreaseShopRVCounter();
    /// Starts a new day window at local now.
    void ResetShopRVLastTime();
    void ShopScrolledToDailyRV();
    int RvPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount() const {
        return _data.rvPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount;
    }
    void SetRVPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount(int count);
    float PiggyBankAmount() const { return _data.piggyBankAmount; }
    int RVsPiggyBankCounter() const { return _data.RVsPiggyBankCounter; }
    const DateTime& RvPiggyBankLastTime() const { return _data.RvPiggyBankLastTime; }
    int PiggyBankPanelForcedState() const { return _data.piggyBankPanelForcedState; }
    int64_t PiggyBankPanelForcedStateChangedAtUtc() const {
        return _data.piggyBankPanelForcedStateChangedAtUtc;
    }
    void SetPiggyBankAmount(float amount);
    void RetrievePiggyBank(float amount);
    /// The amount, and the forced state back to 0.
    void OpenPiggyBank(float amount);
    void IncreaseRVPiggyBankCounter();
    void ResetRVPiggyBankLastTime();
    /// A paid video retrieval in one save: the day stamp (local now), the counter back to 0,
    /// amount credited to the given balance and taken out of the bank. Then the balance's
    /// OnSpecialCurrencyAmountChanged.
    void PayPiggyBankRetrieval(float amount, SpecialCurrency currency);
    /// Stores the state and the UTC time in whole seconds since 1970.
    void SetForcedPanelState(int state);
    const DateTime& GetIncomeOfferStartDate() const { return _data.incomeOfferStartDate; }
    void SetIncomeOfferStartDate(const DateTime& date);
    /// The income offer is on and fewer than its duration's seconds passed since its UTC start.
    bool IsIncomeOfferActive() const;
    bool IsGoogleChromePromotionClaimed() const { return _data.isGoogleChromePromotionClaimed; }
    void SetGoogleChromePromotionClaimed();
    int InviteFriendsCounter() const { return _data.inviteFriendsCounter; }
    const DateTime& InviteFriendsLastTime() const { return _data.inviteFriendsLastTime; }
    void IncreaseInviteFriendsCounter();
    void ResetInviteFriendsLastTime();

    // Change events.
    Engine::Event<const BigInteger&, const BigInteger&> OnCoinsAmountChanged;
    Engine::Event<const BigInteger&, const BigInteger&, SpecialCurrency> OnSpecialCurrencyAmountChanged;
    Engine::Event<const BigInteger&, const BigInteger&> OnPlaneTicketsAmountChanged;
    Engine::Event<bool> OnHasPermanentDoubleCoinsChanged;
    Engine::Event<> OnAudioOnChanged;
    Engine::Event<int, int> OnFlightsAmountSinceUsedGetAllButtonChanged;
    Engine::Event<PersistentData::TimerPersistentData&> onFinishedTimer;
    Engine::Event<UpgradeType> OnUpgradeLevelChanged;

private:
    enum class SaveState { NotLoaded, Allowed, Refused };

    void FitLevelLists();
    void KeepRepairedFile();
    BigInteger& ActiveCoinWallet();
    const BigInteger& ActiveCoinWallet() const;
    void ConvertSpecialCurrency();
    void UpdateSkinsDataListSize();
    PersistentData::SkinsData* FindSkins(std::string_view skinsId);
    const DateTime* FindKeyTimer(const std::string& key) const;

    IPersistentDataServices& _services;
    std::string _dataFolder;
    PersistentDataFile _file;
    PersistentData _data;
    std::vector<uint8_t> _buffer;
    SaveState _saveState = SaveState::NotLoaded;
    bool _refusalLogged = false;
    bool _suppressSave = false;
    int _saveBatchDepth = 0;
    bool _saveBatchPending = false;
    bool _prewarmedCurrentLevel = false;
    bool _replayingLevelFromHangar = false;
    bool _isEvent = false;
};

}  // namespace Game::Managers
