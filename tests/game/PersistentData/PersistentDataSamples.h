/*
 * Builds a PersistentData whose values are picked to expose losses in storage: numbers wider than
 * 64 bits, dates of each kind, repeated and empty entries. Tests write it, read it back and
 * compare, or use it as a player's existing progress. Some of them rely on particular values, such
 * as currentLevelCounter 17 and three levels by default, so a change here can break tests
 * elsewhere.
 */
#pragma once
// Save records for the tests: one with every member set away from its default.

#include <limits>

#include "Game/Managers/PersistentData/PersistentData.h"

namespace PersistentDataSamples {

using Engine::BigInteger;
using Engine::DateTime;
using Engine::DateTimeKind;
using Game::Managers::PersistentData;

// Takes decimal text because the values used here do not fit an integer literal.
inline BigInteger Big(const char* text) {
    return BigInteger::Parse(text);
}

/// Every member differs from a new record's value; lists and dictionaries are non-empty where
/// that tests more, empty where the empty form matters.
inline PersistentData FullyPopulated(int levels = 3) {
    PersistentData d;
    d.globalEventCoinsAmount = Big("-123456789012345678901234567890");
    // This is 2^128 + 1, whose 32-bit words are 1, 0, 0, 0, 1, so a dropped or swapped middle word
    // changes the value.
    d.coinsAmount = Big("340282366920938463463374607431768211457");
    // The constructor leaves the start date at zero ticks and the triggered flag true. Both are
    // changed on this timer, while the second one in the list keeps them.
    PersistentData::TimerPersistentData timer("offer");
    // The trailing single tick (100 ns) would vanish if the date were rounded to any coarser unit
    // on the way.
    timer.startedTimerDateTime = DateTime(638'000'000'000'000'001, DateTimeKind::Utc);
    timer.triggeredFinishedTimerAction = false;
    d.timerPersistentDatasList = {timer, PersistentData::TimerPersistentData("second")};
    d.currentLevelIndex = 4;
    d.currentLevelCounter = 17;
    d.incomeLevel = 9;
    d.slingshotLevel = 11;
    d.engineLevel = 12;
    d.rocketLevel = 3;
    d.attemptcountLevel = 40;
    d.consecutiveHighscores = 2;
    d.playerSkillIndex = 3;
    d.secondsSpentUsingJoystick = 12.625f;
    d.shownJoystickHandGestureCounter = 5;
    d.hasOpenedGameWithPlaneTicketsABOn = true;
    d.notificationPermissionAsked = true;
    d.lastSetLanguage = "FR";
    // Values vary with the index so that swapped levels are noticed: level 0 has distance 100.5
    // and 30 attempts, level 2 has 102.5 and 32. rocketLevel alternates between -1 and 2.
    for (int i = 0; i < levels; ++i) {
        PersistentData::LevelData level;
        level.currentBestDistance = 100.5f + static_cast<float>(i);
        level.currentProgress = 0.25f;
        level.lastFlightDistancePercentage = 0.125f;
        level.slingshotLevel = i;
        level.engineLevel = i + 1;
        level.rocketLevel = i % 2 == 0 ? -1 : 2;
        level.goldenWingsLevel = 1;
        level.rocketUpgradePrice = 7;
        level.incomeLevel = 2;
        level.attemptCount = 30 + i;
        // Only the first level has collectibles. The repeated 1 in the ids must survive along with
        // their order, and the second group is a default one.
        if (i == 0) {
            Game::Features::Collectibles::CollectiblesGroupData group;
            group.Id = Game::Features::Collectibles::CollectibleItemGroupIdEnum::Group2;
            group.CollectedItemIds = {3, 1, 4, 1, 5};
            level.Collectibles.Groups = {group, {}};
        }
        d.levelDatasList.push_back(level);
    }
    d.levelVIPDatasList = {PersistentData::LevelData()};
    // levelEventDatasList stays empty: the empty list form.
    PersistentData::SkinsData skins("set-a", {{"red", true}, {"blue", false}});
    // The constructor selects the first skin, "red"; choosing another shows that the stored
    // selection is what comes back.
    skins.SelectedSkin = "blue";
    d.skinsDataList = {skins, PersistentData::SkinsData()};
    d.timerKeyDict = {{"daily", DateTime(637'500'000'000'000'000, DateTimeKind::Local)},
                      {"chest", DateTime(1, DateTimeKind::Unspecified)},
                      {"utc", DateTime(DateTime::MaxTicks, DateTimeKind::Utc)}};
    d.isNotificationsPermissionAsked = true;
    d.isNotificationsPermissionGranted = true;
    // The smallest Int32 is an edge case of the big-number format: it is stored with a word array
    // although it fits in 32 bits.
    d.skipitsAmount = std::numeric_limits<int32_t>::min();
    // The first value that needs a second word: 0, then 1.
    d.gemAmount = BigInteger::Pow(2, 32);
    d.planeTicketsAmount = 5;
    d.audioOn = true;
    d.rvPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount = 6;
    d.flightsAmountSinceUsedGetAllButton = 7;
    d.hasPermanentDoubleCoins = true;
    d.raceData.myMeters = "12";
    d.raceData.opponent1Meters = "";
    d.raceData.opponent2Country = "NO";
    d.raceData.endTimeBinary = -8'000'000'000LL;
    d.raceData.hasStartedRace = true;
    d.raceData.currentRaceIndex = 2;
    d.raceData.indexRaceFinished = -1;
    d.raceData.lastRaceCompletedTime = DateTime(5, DateTimeKind::Local);
    d.vipData.lastRewardClaimedDate = DateTime::FromCalendar(2024, 2, 29, 10, 0, 0, DateTimeKind::Local);
    // Filled by position, so reordering the members of the tutorial record would silently move
    // these values.
    d.tutorialData = {true, true, false, true, 8};
    d.eventData.collectablesCollected = {1, 0, 1};
    d.eventData.eventCoinsAmount = -BigInteger::Pow(10, 30);
    d.eventData.eventKey = "summer";
    d.eventData.coinMode = PersistentData::EventData::CoinType::SpecificEvent;
    d.eventData.firstTimeEnter = true;
    d.eventData.completed = true;
    d.isGoogleChromePromotionClaimed = true;
    d.inviteFriendsCounter = 3;
    d.inviteFriendsLastTime = DateTime(636'000'000'000'000'000, DateTimeKind::Local);
    d.RVsPiggyBankCounter = 2;
    d.RvPiggyBankLastTime = DateTime(636'000'000'000'000'007, DateTimeKind::Local);
    d.piggyBankAmount = 1234.5f;
    d.piggyBankPanelForcedState = 2;
    d.piggyBankPanelForcedStateChangedAtUtc = 1'700'000'000;
    d.incomeOfferStartDate = DateTime(638'100'000'000'000'000, DateTimeKind::Utc);
    d.RVsShopDailyCounter = 4;
    d.RVAlreadyScrolled = true;
    d.RvShopDailyLastTime = DateTime(638'100'000'000'000'009, DateTimeKind::Local);
    d.RVShopOpenedAlready = true;
    d.attemptcountLevelSinceBestDistance = 6;
    d.attemptsToBestDistance = -1;
    d.dynamicDifficultyLevel = 2;
    d.IsFirstAttemptCompleted = true;
    d.TotalFlightAttemptCount = 321;
    d.dynamicDifficultyLastUpdateAttemptcountLevel = 38;
    // Neither 0, which FixNullReferences replaces, nor the default 1, so a lost value shows.
    d.fillTicketsSpeed = 2.0f;
    d.ticketsCapacityFactor = 1.5f;
    d.isSurveyAnswered = true;
    d.flightsCompletedSinceSurveyShown = 9;
    d.timesSurveyShown = 1;
    return d;
}

}  // namespace PersistentDataSamples
