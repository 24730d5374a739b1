/*
 * Pins down the save format from the writing side and the record's own behaviour. A record goes
 * through Serialize and comes back either through Deserialize, to be compared as a whole, or
 * through NrbfReader, which exposes the raw graph of classes, members and references. The layout
 * test walks that graph from the root and checks names, order and encoding, since existing saves
 * depend on them. Defaults and resets are checked directly on the records.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "PersistentDataSamples.h"
#include "engine/Serialization/NrbfReader.h"
#include "engine/Serialization/NrbfWriter.h"

using namespace Engine;
using Game::Managers::PersistentData;
using Game::Managers::PersistentDataSerializer;

namespace {

const std::string kGameLib(PersistentDataSerializer::GameLibraryName);
const std::string kNumerics =
    "System.Numerics, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Serialises a record and reports a failure without ending the test, so the caller goes on with
// whatever bytes were produced.
std::vector<uint8_t> Bytes(const PersistentData& data) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(PersistentDataSerializer::Serialize(data, out, &error)) << error;
    return out;
}

// Follows a reference held in a member or array slot to its object. If the slot holds null or a
// plain value, std::get throws and the test fails, so using this also asserts that an object is
// there.
const NrbfObject& Deref(const NrbfGraph& graph, const NrbfValue* value) {
    EXPECT_NE(value, nullptr);
    return graph[std::get<NrbfObjectRef>(*value)];
}

}  // namespace

TEST(PersistentDataStream, FullyPopulatedRecordRoundTripsBitForBit) {
    PersistentData original = PersistentDataSamples::FullyPopulated();
    std::vector<uint8_t> bytes = Bytes(original);
    Game::Managers::PersistentDataReadResult read = PersistentDataSerializer::Deserialize(bytes);
    ASSERT_TRUE(read.data.has_value()) << read.error;
    // A record in the current format must load without anything being filled in or skipped.
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_TRUE(*read.data == original);
    // Dates keep their kind bits exactly, floats their bits; writing again gives the same file.
    EXPECT_EQ(read.data->timerKeyDict[0].second.ToBinaryRaw(), original.timerKeyDict[0].second.ToBinaryRaw());
    EXPECT_EQ(read.data->timerKeyDict[0].second.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read.data->incomeOfferStartDate.Kind(), DateTimeKind::Utc);
    // Comparing bytes also catches differences that the record's own comparison would not see.
    EXPECT_EQ(Bytes(*read.data), bytes);
}

TEST(PersistentDataStream, NewRecordHasTheDefaultsOfANewPlayer) {
    PersistentData fresh;
    EXPECT_EQ(fresh.rocketLevel, -1);
    EXPECT_EQ(fresh.playerSkillIndex, 1);
    EXPECT_EQ(fresh.fillTicketsSpeed, 1.0f);
    EXPECT_EQ(fresh.ticketsCapacityFactor, 1.0f);
    EXPECT_EQ(fresh.coinsAmount, 0);
    EXPECT_FALSE(fresh.audioOn);
    // An unset language is null, while a new event key is an empty string. The two are distinct in
    // the file, so they must not be merged.
    EXPECT_FALSE(fresh.lastSetLanguage.has_value());
    EXPECT_EQ(fresh.eventData.eventKey, std::optional<std::string>(""));
    EXPECT_TRUE(fresh.eventData.collectablesCollected.empty());
    EXPECT_EQ(fresh.eventData.coinMode, PersistentData::EventData::CoinType::Normal);
    // Raw zero means zero ticks and an unspecified kind, as the kind sits in the top bits of the
    // same number.
    EXPECT_EQ(fresh.inviteFriendsLastTime.ToBinaryRaw(), 0u);
    EXPECT_TRUE(fresh.levelDatasList.empty());
    EXPECT_TRUE(fresh.timerKeyDict.empty());
    PersistentData::LevelData level;
    EXPECT_EQ(level.rocketLevel, -1);
    EXPECT_EQ(level.goldenWingsLevel, -1);
    EXPECT_EQ(level.rocketUpgradePrice, 1);
    EXPECT_TRUE(level.Collectibles.Groups.empty());
    PersistentData::TimerPersistentData timer("t");
    EXPECT_TRUE(timer.triggeredFinishedTimerAction);
    EXPECT_EQ(timer.startedTimerDateTime.Ticks(), 0);

    // Nulls, empty lists and empty strings must survive the round trip too, not just filled
    // members.
    Game::Managers::PersistentDataReadResult read = PersistentDataSerializer::Deserialize(Bytes(fresh));
    ASSERT_TRUE(read.data.has_value()) << read.error;
    EXPECT_TRUE(*read.data == fresh);
}

TEST(PersistentDataStream, RecordOperations) {
    // The first sample level is the one with collectibles, so Reset has nested content to clear.
    PersistentData::LevelData level = PersistentDataSamples::FullyPopulated().levelDatasList[0];
    const auto* collectibles = &level.Collectibles;
    level.Reset();
    EXPECT_TRUE(level == PersistentData::LevelData());
    EXPECT_EQ(&level.Collectibles, collectibles);

    PersistentData::EventData event = PersistentDataSamples::FullyPopulated().eventData;
    event.Reset();
    EXPECT_TRUE(event == PersistentData::EventData());

    // The first skin is selected even though it is locked and the second is unlocked: position
    // decides, not the flag.
    PersistentData::SkinsData skins("set", {{"a", false}, {"b", true}});
    EXPECT_EQ(skins.SelectedSkin, std::optional<std::string>("a"));
    ASSERT_EQ(skins.skins.size(), 2u);
    EXPECT_TRUE(skins.skins[1].Unlocked);
    EXPECT_FALSE(PersistentData::SkinsData("none", {}).SelectedSkin.has_value());

    PersistentData data;
    // Zero is treated as missing for these two factors, and FixNullReferences puts them back to 1.
    data.fillTicketsSpeed = 0.0f;
    data.ticketsCapacityFactor = 0.0f;
    data.FixNullReferences();
    EXPECT_EQ(data.fillTicketsSpeed, 1.0f);
    EXPECT_EQ(data.ticketsCapacityFactor, 1.0f);
}

TEST(PersistentDataStream, LayoutUsesTheSaveFormatsNames) {
    PersistentData data;
    // The three amounts take the three encodings checked further down: a small number, the
    // smallest Int32, and a number needing two words.
    data.gemAmount = 5;
    data.skipitsAmount = std::numeric_limits<int32_t>::min();
    data.planeTicketsAmount = BigInteger::Pow(2, 32);
    // Two levels are the least that can show the second one sharing the first one's class
    // description.
    data.levelDatasList.resize(2);
    data.timerKeyDict = {{"k", DateTime(42, DateTimeKind::Local)}};
    std::vector<uint8_t> bytes = Bytes(data);
    // Header with root id 1, then the game's library as record 2.
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 1);
    // The header is one type byte and four 4-byte numbers, 17 bytes in all, so index 17 is the
    // next record's type (12, a library) and index 18 the low byte of its id.
    EXPECT_EQ(bytes[17], 12);
    EXPECT_EQ(bytes[18], 2);

    NrbfReadResult stream = NrbfReader::Read(bytes);
    ASSERT_TRUE(stream.ok()) << stream.error;
    // The object references taken below point into this graph, so stream has to stay alive to the
    // end of the test.
    const NrbfGraph& g = stream.graph;
    const NrbfObject& root = g[g.root];
    EXPECT_EQ(root.classInfo->name, "Game.Managers.PersistentData");
    EXPECT_EQ(root.classInfo->libraryName, kGameLib);
    // The order is compared as well as the names. The form <name>k__BackingField is what C# calls
    // the hidden field behind an automatic property. The mix of both forms therefore belongs to
    // the format, and tidying a name here would change the file.
    const std::vector<std::string> members = {
        "globalEventCoinsAmount",
        "coinsAmount",
        "timerPersistentDatasList",
        "currentLevelIndex",
        "currentLevelCounter",
        "incomeLevel",
        "slingshotLevel",
        "engineLevel",
        "rocketLevel",
        "attemptcountLevel",
        "consecutiveHighscores",
        "<playerSkillIndex>k__BackingField",
        "secondsSpentUsingJoystick",
        "shownJoystickHandGestureCounter",
        "hasOpenedGameWithPlaneTicketsABOn",
        "notificationPermissionAsked",
        "lastSetLanguage",
        "levelDatasList",
        "levelVIPDatasList",
        "levelEventDatasList",
        "skinsDataList",
        "timerKeyDict",
        "isNotificationsPermissionAsked",
        "isNotificationsPermissionGranted",
        "<skipitsAmount>k__BackingField",
        "<gemAmount>k__BackingField",
        "<planeTicketsAmount>k__BackingField",
        "<audioOn>k__BackingField",
        "<rvPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount>k__BackingField",
        "<flightsAmountSinceUsedGetAllButton>k__BackingField",
        "<hasPermanentDoubleCoins>k__BackingField",
        "raceData",
        "vipData",
        "tutorialData",
        "eventData",
        "<isGoogleChromePromotionClaimed>k__BackingField",
        "<inviteFriendsCounter>k__BackingField",
        "<inviteFriendsLastTime>k__BackingField",
        "<RVsPiggyBankCounter>k__BackingField",
        "<RvPiggyBankLastTime>k__BackingField",
        "<piggyBankAmount>k__BackingField",
        "<piggyBankPanelForcedState>k__BackingField",
        "<piggyBankPanelForcedStateChangedAtUtc>k__BackingField",
        "<incomeOfferStartDate>k__BackingField",
        "<RVsShopDailyCounter>k__BackingField",
        "<RVAlreadyScrolled>k__BackingField",
        "<RvShopDailyLastTime>k__BackingField",
        "<RVShopOpenedAlready>k__BackingField",
        "attemptcountLevelSinceBestDistance",
        "attemptsToBestDistance",
        "dynamicDifficultyLevel",
        "IsFirstAttemptCompleted",
        "TotalFlightAttemptCount",
        "<dynamicDifficultyLastUpdateAttemptcountLevel>k__BackingField",
        "<fillTicketsSpeed>k__BackingField",
        "<ticketsCapacityFactor>k__BackingField",
        "isSurveyAnswered",
        "flightsCompletedSinceSurveyShown",
        "timesSurveyShown",
    };
    EXPECT_EQ(root.classInfo->memberNames, members);

    // Big values: an inline struct of sign and words.
    struct BigCase {
        const char* member;
        int32_t sign;
        std::vector<NrbfValue> words;  // empty: null array
    };
    // A small number sits in the sign itself with no words, so 5 is just 5. The smallest Int32 is
    // the exception: sign -1 and the word 2147483648. For 2^32 the words run lowest first: 0 + 1 *
    // 2^32.
    const BigCase bigs[] = {
        {"<gemAmount>k__BackingField", 5, {}},
        {"<skipitsAmount>k__BackingField", -1, {uint32_t{2147483648u}}},
        {"<planeTicketsAmount>k__BackingField", 1, {uint32_t{0}, uint32_t{1}}},
    };
    for (const BigCase& c : bigs) {
        const NrbfObject& big = Deref(g, root.FindMember(c.member));
        EXPECT_TRUE(big.isValueType);
        EXPECT_EQ(big.classInfo->name, "System.Numerics.BigInteger");
        EXPECT_EQ(big.classInfo->libraryName, kNumerics);
        EXPECT_EQ(big.classInfo->memberNames, (std::vector<std::string>{"_sign", "_bits"}));
        EXPECT_EQ(std::get<int32_t>(big.values[0]), c.sign) << c.member;
        // No expected words means the member must be null; an empty array in its place would fail.
        if (c.words.empty()) {
            EXPECT_TRUE(std::holds_alternative<NrbfNull>(big.values[1])) << c.member;
        } else {
            EXPECT_EQ(g[std::get<NrbfObjectRef>(big.values[1])].values, c.words) << c.member;
        }
    }

    // Lists: the platform's list with items, size and version; records referenced from the item
    // array, the second record of a class reusing the first one's description.
    const NrbfObject& levels = Deref(g, root.FindMember("levelDatasList"));
    // The element's library is part of the list's class name, so changing the library name changes
    // this string too.
    EXPECT_EQ(
        levels.classInfo->name,
        "System.Collections.Generic.List`1[[Game.Managers.PersistentData+LevelData, " + kGameLib + "]]");
    EXPECT_EQ(levels.classInfo->memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
    EXPECT_EQ(levels.classInfo->memberTypes[0],
              NrbfMemberType::Class("Game.Managers.PersistentData+LevelData[]", kGameLib));
    const NrbfObject& items = Deref(g, levels.FindMember("_items"));
    EXPECT_EQ(items.array.elementType,
              NrbfMemberType::Class("Game.Managers.PersistentData+LevelData", kGameLib));
    // Two levels sit in four slots, since the platform's list grows to four at first. Readers must
    // go by _size and not by the array length; the spare slots are null.
    ASSERT_EQ(items.values.size(), 4u);  // capacity
    EXPECT_EQ(std::get<int32_t>(*levels.FindMember("_size")), 2);
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(items.values[3]));
    const NrbfObject& first = Deref(g, &items.values[0]);
    const NrbfObject& second = Deref(g, &items.values[1]);
    // Compares addresses, not contents: both levels must share one description instead of carrying
    // equal copies.
    EXPECT_EQ(first.classInfo, second.classInfo);
    EXPECT_EQ(std::get<int32_t>(*first.FindMember("rocketLevel")), -1);
    const NrbfObject& collectibles = Deref(g, first.FindMember("Collectibles"));
    EXPECT_EQ(collectibles.classInfo->name, "Game.Features.Collectibles.CollectiblesLevelData");

    // The dictionary in its own serialised form, pairs inline.
    const NrbfObject& dict = Deref(g, root.FindMember("timerKeyDict"));
    // Only the start is compared, because the name goes on with the library details and the value
    // type.
    EXPECT_TRUE(
        dict.classInfo->name.starts_with("System.Collections.Generic.Dictionary`2[[System.String, mscorlib"));
    EXPECT_EQ(dict.classInfo->memberNames,
              (std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}));
    // The comparer is an object of its own in the file, and its full class name has to match for
    // the platform to recreate it.
    EXPECT_EQ(
        Deref(g, dict.FindMember("Comparer")).classInfo->name,
        "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, "
        "Culture=neutral, PublicKeyToken=b77a5c561934e089]]");
    // The inner call reaches the array of pairs, the outer one its first element. Though pairs are
    // written inline, the graph still holds them as objects behind a reference.
    const NrbfObject& pair = Deref(g, &Deref(g, dict.FindMember("KeyValuePairs")).values[0]);
    EXPECT_TRUE(pair.isValueType);
    EXPECT_EQ(std::get<std::string>(*pair.FindMember("key")), "k");
    // The raw form combines ticks and kind, so 42 ticks with the kind lost would not match.
    EXPECT_EQ(std::get<DateTime>(*pair.FindMember("value")).ToBinaryRaw(),
              DateTime(42, DateTimeKind::Local).ToBinaryRaw());

    // The live event: an empty (not null) key and array, the coin mode as an enumeration value.
    const NrbfObject& event = Deref(g, root.FindMember("eventData"));
    EXPECT_EQ(std::get<std::string>(*event.FindMember("eventKey")), "");
    // A null array would make Deref throw, so reaching the size check already proves that an empty
    // array was written.
    EXPECT_EQ(Deref(g, event.FindMember("collectablesCollected")).values.size(), 0u);
    // The enumeration is wrapped in an object with the single member value__, not stored as a bare
    // number.
    const NrbfObject& mode = Deref(g, event.FindMember("coinMode"));
    EXPECT_EQ(mode.classInfo->name, "Game.Managers.PersistentData+EventData+CoinType");
    EXPECT_EQ(mode.classInfo->memberNames, std::vector<std::string>{"value__"});
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(*root.FindMember("lastSetLanguage")));
}
