#pragma once
// The save record: all of the player's progress, with its nested records. A default-constructed
// record is the record of a new player. Nested records, lists and the key-timer dictionary are
// always present (a file that lacks them loads with new ones); texts keep the difference between
// empty and absent. Lists of records are deques so that a reference to a level, timer or skin set
// stays valid while records are appended.
//
// PersistentDataManager owns the one instance and writes it to the save file; the member order
// below is the order of the members in the file.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Features/Collectibles/CollectiblesLevelData.h"
#include "engine/Core/DateTime.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers {

class PersistentData {
public:
    using Text = std::optional<std::string>;
    using Date = Engine::DateTime;
    using Big = Engine::BigInteger;

    /// One level's progress.
    struct LevelData {
        /// Metres.
        float currentBestDistance = 0.0f;
        /// Progress along the level at that best distance, 0 to 1.
        float currentProgress = 0.0f;
        float lastFlightDistancePercentage = 0.0f;
        int32_t slingshotLevel = 0;
        int32_t engineLevel = 0;
        /// -1: not unlocked.
        int32_t rocketLevel = -1;
        /// -1: not unlocked.
        int32_t goldenWingsLevel = -1;
        /// Kept at 1; nothing else reads it.
        int32_t rocketUpgradePrice = 1;
        /// Income levels gained while playing this level.
        int32_t incomeLevel = 0;
        int32_t attemptCount = 0;
        Features::Collectibles::CollectiblesLevelData Collectibles;

        /// Back to a new record's values; the collectibles record stays, emptied.
        void Reset();

        friend bool operator==(const LevelData&, const LevelData&) = default;
    };

    /// An id timer, started in UTC.
    struct TimerPersistentData {
        Text id;
        Date startedTimerDateTime;
        /// True until the timer is started; a timer can fire only once starting cleared it.
        bool triggeredFinishedTimerAction = true;

        TimerPersistentData() = default;
        explicit TimerPersistentData(std::string timerId) : id(std::move(timerId)) {}

        friend bool operator==(const TimerPersistentData&, const TimerPersistentData&) = default;
    };

    struct VIPDataPersistence {
        /// Local time of the day the daily VIP reward was last given.
        Date lastRewardClaimedDate;

        friend bool operator==(const VIPDataPersistence&, const VIPDataPersistence&) = default;
    };

    /// Kept in the file for compatibility; nothing in the game reads or writes it.
    struct RaceDataPersistence {
        Text myMeters;
        Text opponent1Meters;
        Text opponent2Meters;
        Text opponent1Name;
        Text opponent2Name;
        Text opponent1Country;
        Text opponent2Country;
        int64_t endTimeBinary = 0;
        bool hasStartedRace = false;
        bool hasFinishedRace = false;
        int32_t currentRaceIndex = 0;
        int32_t indexRaceFinished = 0;
        Date lastRaceCompletedTime;

        friend bool operator==(const RaceDataPersistence&, const RaceDataPersistence&) = default;
    };

    struct TutorialData {
        bool dragTutoPassed = false;
        bool upgradePhase1Passed = false;
        bool upgradePhase2Passed = false;
        bool joystickTutoPassed = false;
        int32_t joystickUsedCount = 0;

        friend bool operator==(const TutorialData&, const TutorialData&) = default;
    };

    struct SkinData {
        /// The skin's identifier.
        Text id;
        bool Unlocked = false;

        SkinData() = default;
        SkinData(std::string skinId, bool unlocked) : id(std::move(skinId)), Unlocked(unlocked) {}

        friend bool operator==(const SkinData&, const SkinData&) = default;
    };

    /// The skins of one level's plane.
    struct SkinsData {
        /// The identifier of the level's skin set.
        Text id;
        Text SelectedSkin;
        std::vector<SkinData> skins;

        SkinsData() = default;
        /// One skin per entry of skins (identifier, unlocked from the start), the first selected.
        SkinsData(std::string setId, const std::vector<std::pair<std::string, bool>>& setSkins);

        friend bool operator==(const SkinsData&, const SkinsData&) = default;
    };

    /// The current live event.
    struct EventData {
        /// Which wallet the event's coins go to.
        enum class CoinType : int32_t { Normal = 0, GenericEvent = 1, SpecificEvent = 2 };

        /// Collected flags of the event's collectables (1 = collected), replaced whole.
        std::vector<int32_t> collectablesCollected;
        Big eventCoinsAmount;
        Text eventKey = std::string();
        CoinType coinMode = CoinType::Normal;
        bool firstTimeEnter = false;
        bool completed = false;

        /// Back to a new record's values.
        void Reset() { *this = EventData(); }

        friend bool operator==(const EventData&, const EventData&) = default;
    };

    /// Key timers: start time (local) by key, in the order the keys were added.
    using TimerKeyDictionary = std::vector<std::pair<std::string, Date>>;

    /// Repairs what an older file may lack: a zero ticket speed or capacity factor becomes 1.
    void FixNullReferences();

    Big globalEventCoinsAmount;
    Big coinsAmount;
    std::deque<TimerPersistentData> timerPersistentDatasList;
    /// Written only by the debug action that unlocks all levels.
    int32_t currentLevelIndex = 0;
    /// Levels completed in total.
    int32_t currentLevelCounter = 0;
    /// The income upgrade level, one for the whole game.
    int32_t incomeLevel = 0;
    /// Running totals of the upgrades bought in the current universe.
    int32_t slingshotLevel = 0;
    int32_t engineLevel = 0;
    /// -1: none.
    int32_t rocketLevel = -1;
    /// Flights since the current universe began.
    int32_t attemptcountLevel = 0;
    int32_t consecutiveHighscores = 0;
    int32_t playerSkillIndex = 1;
    float secondsSpentUsingJoystick = 0.0f;
    int32_t shownJoystickHandGestureCounter = 0;
    bool hasOpenedGameWithPlaneTicketsABOn = false;
    bool notificationPermissionAsked = false;
    Text lastSetLanguage;
    /// One record per regular level, parallel to the regular level list.
    std::deque<LevelData> levelDatasList;
    std::deque<LevelData> levelVIPDatasList;
    std::deque<LevelData> levelEventDatasList;
    std::deque<SkinsData> skinsDataList;
    TimerKeyDictionary timerKeyDict;
    bool isNotificationsPermissionAsked = false;
    bool isNotificationsPermissionGranted = false;
    Big skipitsAmount;
    Big gemAmount;
    Big planeTicketsAmount;
    bool audioOn = false;
    int32_t rvPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount = 0;
    int32_t flightsAmountSinceUsedGetAllButton = 0;
    bool hasPermanentDoubleCoins = false;
    RaceDataPersistence raceData;
    VIPDataPersistence vipData;
    TutorialData tutorialData;
    EventData eventData;
    bool isGoogleChromePromotionClaimed = false;
    int32_t inviteFriendsCounter = 0;
    /// Local time.
    Date inviteFriendsLastTime;
    int32_t RVsPiggyBankCounter = 0;
    /// Local time.
    Date RvPiggyBankLastTime;
    float piggyBankAmount = 0.0f;
    int32_t piggyBankPanelForcedState = 0;
    /// Whole seconds since 1970-01-01 UTC.
    int64_t piggyBankPanelForcedStateChangedAtUtc = 0;
    /// UTC, as the income offer sets it.
    Date incomeOfferStartDate;
    int32_t RVsShopDailyCounter = 0;
    bool RVAlreadyScrolled = false;
    /// Local time.
    Date RvShopDailyLastTime;
    bool RVShopOpenedAlready = false;
    int32_t attemptcountLevelSinceBestDistance = 0;
    /// Flight counter of the dynamic difficulty (-1 after its reset).
    int32_t attemptsToBestDistance = 0;
    int32_t dynamicDifficultyLevel = 0;
    /// Nothing in the game writes or reads it.
    bool IsFirstAttemptCompleted = false;
    int32_t TotalFlightAttemptCount = 0;
    int32_t dynamicDifficultyLastUpdateAttemptcountLevel = 0;
    float fillTicketsSpeed = 1.0f;
    float ticketsCapacityFactor = 1.0f;
    bool isSurveyAnswered = false;
    int32_t flightsCompletedSinceSurveyShown = 0;
    int32_t timesSurveyShown = 0;

    friend bool operator==(const PersistentData&, const PersistentData&) = default;
};

}  // namespace Game::Managers
