/*
 * Checks what PersistentDataSerializer::Deserialize accepts, fills in and refuses. An older save
 * is spelled out byte by byte with Bytes, since its class and member names differ from those
 * written today. Other inputs are built as an NrbfGraph and turned into bytes by NrbfWriter, or
 * are real Serialize output cut short. The outcome arrives in a PersistentDataReadResult: data is
 * empty on a refusal and error then gives the reason, while warnings and repaired describe a load
 * that succeeded with changes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../../engine/Serialization/NrbfTestBytes.h"
#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "engine/Serialization/NrbfWriter.h"

using namespace Engine;
using Game::Managers::PersistentData;
using Game::Managers::PersistentDataReadResult;
using Game::Managers::PersistentDataSerializer;
using NrbfTest::Bytes;

namespace {

// Goes into the stream as library 2 and is spelled out again inside the list's type argument, so
// the reader meets the older name in two places.
const std::string kOldLib = "OldGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kNumerics =
    "System.Numerics, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// A plus sign marks nesting in a .NET type name, so the level class below becomes
// PersistentDataManager+PersistentData+LevelData.
const std::string kOld = "PersistentDataManager+PersistentData";

}  // namespace

// A file as the platform's formatter wrote it while the record was nested in the manager class:
// old class names (also inside the list's type argument), another library name, value-type
// records with negative ids, a list's padding as a null run, members this version does not know,
// a property stored as a plain field, and many members missing.
TEST(PersistentDataRead, FileInTheEarlierClassNestingLoads) {
    const std::string levelClass = kOld + "+LevelData";
    const std::string listClass = "System.Collections.Generic.List`1[[" + levelClass + ", " + kOldLib + "]]";
    Bytes b;
    b.header(1).library(2, kOldLib).library(3, kNumerics);
    // Record type 5 is a class with its member names, types and library. It takes id 1, the root
    // id given in the header, and announces six members, which must match the names, type codes
    // and values that follow.
    b.u8(5).i32(1).str(kOld).i32(6);
    for (const char* name : {"coinsAmount", "levelDatasList", "levelVIPDatasList", "eventData",
                             "playerSkillIndex", "oldField"}) {
        b.str(name);
    }
    // One type code per member, in the order of the names: 4 is a class, 3 a system class, 0 a
    // primitive. The extra details come afterwards in the same order: class names, with a library
    // id for code 4, then 8 (Int32) for both primitives. The last number, 2, is the root's own
    // library.
    b.u8(4).u8(3).u8(3).u8(4).u8(0).u8(0);
    b.str("System.Numerics.BigInteger").i32(3).str(listClass).str(listClass).str(kOld + "+EventData").i32(2);
    b.u8(8).u8(8).i32(2);
    // coinsAmount: 2^64 as sign +1 and three words, the struct in place with a negative id.
    b.u8(5)
        .i32(-5)
        .str("System.Numerics.BigInteger")
        .i32(2)
        .str("_sign")
        .str("_bits")
        .u8(0)
        .u8(7)
        .u8(8)
        .u8(15);
    // The values start here: library 3, sign 1, then a reference (9) to object 6. That object
    // comes later in the stream, so the reader has to resolve references forwards.
    b.i32(3).i32(1).u8(9).i32(6);
    // The root's remaining values: three references to objects 7, 8 and 9, then playerSkillIndex 4
    // and oldField 99. The 99 must still be consumed, or everything after it would be read out of
    // step.
    b.u8(9).i32(7).u8(9).i32(8).u8(9).i32(9).i32(4).i32(99);
    // Object 6 is a primitive array of three UInt32 words, lowest first: 0 + 0 * 2^32 + 1 * 2^64
    // gives the expected coinsAmount.
    b.u8(15).i32(6).i32(3).u8(15).i32(0).i32(0).i32(1);
    b.u8(4).i32(7).str(listClass).i32(3).str("_items").str("_size").str("_version").u8(4).u8(0).u8(0);
    b.str(levelClass + "[]").i32(2).u8(8).u8(8);
    b.u8(9).i32(10).i32(1).i32(3);
    // Record type 1 reuses the class description of object 7, so no names or types are repeated.
    // This second list points at array 11 and has size 0.
    b.u8(1).i32(8).i32(7).u8(9).i32(11).i32(0).i32(0);
    b.u8(5).i32(9).str(kOld + "+EventData").i32(2).str("eventKey").str("coinMode").u8(1).u8(4);
    b.str(kOld + "+EventData+CoinType").i32(2).i32(2);
    // The string record stands in place as the value of eventKey; the enumeration after it is the
    // value of coinMode.
    b.u8(6).i32(12).str("old-event");
    // An enumeration is a value-type class with the single member value__. The final 1 is the
    // value, which has to load as GenericEvent.
    b.u8(5).i32(-13).str(kOld + "+EventData+CoinType").i32(1).str("value__").u8(0).u8(8).i32(2).i32(1);
    // The item array has four slots: one reference to level 14, then record 13 with a count of 3
    // standing for three nulls. The list's size of 1 decides how many slots are real, so a single
    // level must load.
    b.u8(7).i32(10).u8(0).i32(1).i32(4).u8(4).str(levelClass).i32(2).u8(9).i32(14).u8(13).u8(3);
    b.u8(7).i32(11).u8(0).i32(1).i32(0).u8(4).str(levelClass).i32(2);
    // A level with just two members, a Single (11) and an Int32 (8), which leaves its other
    // members to be filled in.
    b.u8(5).i32(14).str(levelClass).i32(2).str("currentBestDistance").str("attemptCount").u8(0).u8(0);
    b.u8(11).u8(8).i32(2).f32(55.5f).i32(12);
    b.end();

    PersistentDataReadResult read = PersistentDataSerializer::Deserialize(b.data);
    ASSERT_TRUE(read.data.has_value()) << read.error;
    const PersistentData& d = *read.data;
    EXPECT_EQ(d.coinsAmount, BigInteger::Pow(2, 64));
    ASSERT_EQ(d.levelDatasList.size(), 1u);
    EXPECT_EQ(d.levelDatasList[0].currentBestDistance, 55.5f);
    EXPECT_EQ(d.levelDatasList[0].attemptCount, 12);
    // Members the older file lacks get a new record's values, not zero.
    EXPECT_EQ(d.levelDatasList[0].rocketLevel, -1);
    EXPECT_EQ(d.levelDatasList[0].goldenWingsLevel, -1);
    EXPECT_EQ(d.levelDatasList[0].rocketUpgradePrice, 1);
    EXPECT_EQ(d.rocketLevel, -1);
    EXPECT_EQ(d.fillTicketsSpeed, 1.0f);
    EXPECT_EQ(d.ticketsCapacityFactor, 1.0f);
    EXPECT_TRUE(d.levelVIPDatasList.empty());
    EXPECT_EQ(d.eventData.eventKey, std::optional<std::string>("old-event"));
    EXPECT_EQ(d.eventData.coinMode, PersistentData::EventData::CoinType::GenericEvent);
    EXPECT_EQ(d.playerSkillIndex, 4);
    // The skipped member and the filled ones are reported, and the load counts as repaired.
    ASSERT_EQ(read.warnings.size(), 2u);
    EXPECT_NE(read.warnings[0].find("oldField"), std::string::npos);
    EXPECT_NE(read.warnings[1].find("currentLevelCounter"), std::string::npos);
    EXPECT_TRUE(read.repaired);
}

// Hostile or broken records, built as valid streams whose content is not a save record.
TEST(PersistentDataRead, RefusesStreamsThatAreNotSaveRecords) {
    const std::string lib = std::string(PersistentDataSerializer::GameLibraryName);
    // Names and types are parallel lists: the type at an index describes the member name at the
    // same index.
    auto root = [&](std::vector<std::string> names, std::vector<NrbfMemberType> types) {
        return NrbfClassInfo{"Game.Managers.PersistentData", lib, std::move(names), std::move(types)};
    };
    const NrbfMemberType i32 = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
    const std::string levelList =
        "System.Collections.Generic.List`1[[Game.Managers.PersistentData+LevelData, " + lib + "]]";
    // Describes the platform's list. Declaring _items as a plain object lets the cases below put
    // an array with elements of another class in it and still write a valid stream.
    NrbfClassInfo listInfo{
        levelList, "", {"_items", "_size", "_version"}, {NrbfMemberType::Object(), i32, i32}};
    // _bits is declared as Int32 words on purpose, to agree with the array in the wrong-type case.
    // The stream is then consistent in itself, and only the record reader can object.
    NrbfClassInfo bigInfo{"System.Numerics.BigInteger",
                          kNumerics,
                          {"_sign", "_bits"},
                          {i32, NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32)}};
    NrbfClassInfo other{"Some.Other.Class", lib, {}, {}};
    // The member is declared as a string as well as holding one, so the mismatch is with the save
    // record and not inside the stream.
    NrbfClassInfo withText = root({"currentLevelCounter"}, {NrbfMemberType::String()});
    NrbfClassInfo withList = root({"levelDatasList"}, {NrbfMemberType::SystemClass(levelList)});
    NrbfClassInfo withBig =
        root({"coinsAmount"}, {NrbfMemberType::Class("System.Numerics.BigInteger", kNumerics)});
    NrbfClassInfo withNested = root({"eventData"}, {NrbfMemberType::Object()});

    // error is a fragment that must appear in the reader's message. It ties each refusal to its
    // intended cause, so a case cannot pass because the stream failed for some other reason.
    struct Case {
        const char* what;
        std::function<void(NrbfGraph&)> build;
        const char* error;
    };
    const Case cases[] = {
        {"wrong root class", [&](NrbfGraph& g) { g.root = g.AddClassObject(&other, {}); },
         "Some.Other.Class"},
        {"a text where a number belongs",
         [&](NrbfGraph& g) { g.root = g.AddClassObject(&withText, {std::string("7")}); }, "Int32"},
        {"a list larger than its items",
         [&](NrbfGraph& g) {
             // One slot, but the list claims a size of 5; trusting the size would read past the
             // array.
             NrbfObjectRef items = g.AddArray(NrbfMemberType::Object(), {NrbfNull{}});
             g.root =
                 g.AddClassObject(&withList, {g.AddClassObject(&listInfo, {items, int32_t{5}, int32_t{0}})});
         },
         "larger"},
        {"a negative list size",
         [&](NrbfGraph& g) {
             NrbfObjectRef items = g.AddArray(NrbfMemberType::Object(), {});
             g.root =
                 g.AddClassObject(&withList, {g.AddClassObject(&listInfo, {items, int32_t{-1}, int32_t{0}})});
         },
         "negative"},
        {"a list element of another class",
         [&](NrbfGraph& g) {
             // Size and slot count agree at 1, so the element's class is the only thing left to
             // refuse.
             NrbfObjectRef items = g.AddArray(NrbfMemberType::Object(), {g.AddClassObject(&other, {})});
             g.root =
                 g.AddClassObject(&withList, {g.AddClassObject(&listInfo, {items, int32_t{1}, int32_t{1}})});
         },
         "Some.Other.Class"},
        {"big words of the wrong type",
         [&](NrbfGraph& g) {
             NrbfObjectRef words =
                 g.AddArray(NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), {int32_t{1}});
             // The last argument marks the number as a value type, the form in which big values
             // are stored.
             g.root = g.AddClassObject(&withBig, {g.AddClassObject(&bigInfo, {int32_t{1}, words}, true)});
         },
         "UInt32"},
        {"a nested record of another class",
         [&](NrbfGraph& g) { g.root = g.AddClassObject(&withNested, {g.AddClassObject(&other, {})}); },
         "Some.Other.Class"},
    };
    for (const Case& c : cases) {
        NrbfGraph graph;
        c.build(graph);
        std::vector<uint8_t> bytes;
        std::string error;
        // Writing must succeed first; otherwise the refusal below would say nothing about the
        // record checks.
        ASSERT_TRUE(NrbfWriter::Write(graph, bytes, &error)) << c.what << ": " << error;
        PersistentDataReadResult read = PersistentDataSerializer::Deserialize(bytes);
        EXPECT_FALSE(read.data.has_value()) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
    }
}

// The whole graph holds eight objects, so neither the byte count nor the object count gives the
// expansion away. The refusal has to come from a limit on what the references unfold to.
TEST(PersistentDataRead, SharedReferencesCannotInflateTheRecord) {
    // 3000 level slots all pointing at one level whose collectibles list 3000 groups that all
    // point at one group: a small stream that would expand to nine million records.
    const std::string lib = std::string(PersistentDataSerializer::GameLibraryName);
    auto list = [&](const std::string& element) {
        return NrbfClassInfo{"System.Collections.Generic.List`1[[" + element + ", " + lib + "]]",
                             "",
                             {"_items", "_size", "_version"},
                             {NrbfMemberType::Object(), NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                              NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}};
    };
    NrbfClassInfo groupList = list("Game.Features.Collectibles.CollectiblesGroupData");
    NrbfClassInfo levelList = list("Game.Managers.PersistentData+LevelData");
    NrbfClassInfo group{"Game.Features.Collectibles.CollectiblesGroupData", lib, {}, {}};
    NrbfClassInfo collectibles{
        "Game.Features.Collectibles.CollectiblesLevelData", lib, {"Groups"}, {NrbfMemberType::Object()}};
    NrbfClassInfo level{
        "Game.Managers.PersistentData+LevelData", lib, {"Collectibles"}, {NrbfMemberType::Object()}};
    NrbfClassInfo root{"Game.Managers.PersistentData", lib, {"levelDatasList"}, {NrbfMemberType::Object()}};
    NrbfGraph g;
    NrbfObjectRef oneGroup = g.AddClassObject(&group, {});
    // Copies the same reference 3000 times; the group itself is in the graph once.
    NrbfObjectRef groups = g.AddArray(NrbfMemberType::Object(), std::vector<NrbfValue>(3000, oneGroup));
    NrbfObjectRef groupsList = g.AddClassObject(&groupList, {groups, int32_t{3000}, int32_t{0}});
    NrbfObjectRef oneLevel = g.AddClassObject(&level, {g.AddClassObject(&collectibles, {groupsList})});
    NrbfObjectRef levels = g.AddArray(NrbfMemberType::Object(), std::vector<NrbfValue>(3000, oneLevel));
    g.root = g.AddClassObject(&root, {g.AddClassObject(&levelList, {levels, int32_t{3000}, int32_t{0}})});
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(NrbfWriter::Write(g, bytes));
    // A reference takes five bytes, so the 6000 of them need about 30,000, well under this bound.
    EXPECT_LT(bytes.size(), 100'000u);
    PersistentDataReadResult read = PersistentDataSerializer::Deserialize(bytes);
    EXPECT_FALSE(read.data.has_value());
    EXPECT_NE(read.error.find("larger than any save record"), std::string::npos) << read.error;
}

TEST(PersistentDataRead, DamagedBytesAreRefusedNotCrashedOn) {
    PersistentData data;
    data.levelDatasList.resize(3);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PersistentDataSerializer::Serialize(data, bytes));
    // The lengths cover an empty file, a lone record type, exactly the 17-byte header, a cut in
    // the middle, and a stream lacking just its final end record.
    for (size_t length : {size_t{0}, size_t{1}, size_t{17}, bytes.size() / 2, bytes.size() - 1}) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        PersistentDataReadResult read = PersistentDataSerializer::Deserialize(cut);
        EXPECT_FALSE(read.data.has_value()) << length;
        EXPECT_FALSE(read.error.empty()) << length;
    }
    // Plain text is no stream either: its first byte is '{', not the 0 that opens a header.
    const std::vector<uint8_t> text = {'{', '"', 'c', 'o', 'i', 'n', 's', '"', ':', '1', '}'};
    EXPECT_FALSE(PersistentDataSerializer::Deserialize(text).data.has_value());
}
