/*
 * Feeds hand-built MS-NRBF byte streams to NrbfReader and checks the graph or the error that comes
 * back. Well-formed streams show how class records, references and in-place values become objects;
 * a table of malformed ones pins a fragment of the message for each kind of damage. Further tests
 * cut the valid stream at each length, overwrite random bytes, and pack small inputs that would
 * decode to far more memory than they occupy. Streams are chained together with Bytes, where
 * record order matters because a class or library must be described before another record names
 * its id.
 */
#include <gtest/gtest.h>

#include <random>

#include "NrbfTestBytes.h"
#include "engine/Serialization/NrbfReader.h"
#include "engine/Serialization/NrbfWriter.h"

using namespace Engine;
using NrbfTest::Bytes;

namespace {

// A root class "A" with one member of declared type object whose value record follows.
Bytes ObjectHolder(int32_t id, const std::string& name = "A") {
    // The record is a system class with member types, so it names no library. It ends right after
    // the type byte of "m": the caller must append one value record, such as u8(10) for null, or
    // the next record is taken as the value.
    return Bytes().u8(4).i32(id).str(name).i32(1).str("m").u8(2);
}

// A small but complete stream: a list-like system class holding a string, a primitive array
// and a nested value-type record of a library class.
std::vector<uint8_t> ValidStream() {
    Bytes b;
    b.header(1).library(2, "Lib");
    // The root has id 1 and four members, whose names come first as one block.
    b.u8(4).i32(1).str("System.Holder").i32(4).str("text").str("numbers").str("inner").str("when");
    // The four type bytes (string, primitive array, class, primitive) come before their details. A
    // string needs none, so the details are Int32 for the array, the name and library of "Inner",
    // and DateTime for the last member.
    b.u8(1).u8(7).u8(4).u8(0).u8(8).str("Inner").i32(2).u8(13);
    // The string stands in place, while "numbers" is only a reference to id 4, whose record comes
    // after the root.
    b.u8(6).i32(3).str("hello").u8(9).i32(4);
    // A full class record in the place of a member value is what makes "inner" a value-type
    // object. Its one member is the Int64 -5.
    b.u8(5).i32(5).str("Inner").i32(1).str("v").u8(0).u8(9).i32(2).i64(-5);
    b.i64(DateTime(123456789, DateTimeKind::Utc).ToBinaryRaw());
    // This array answers the forward reference to id 4: three Int32 elements, with no record
    // around each one.
    b.u8(15).i32(4).i32(3).u8(8).i32(1).i32(2).i32(3);
    b.end();
    return b.data;
}

}  // namespace

TEST(NrbfReader, ReadsAValidStreamAndBindsTypeNames) {
    std::vector<uint8_t> stream = ValidStream();
    NrbfReadOptions options;
    // The hook changes the name in place. It has to take effect both on the class record and on
    // the member type that mentions the class, or the two would no longer match; the checks below
    // look at each.
    options.bindTypeName = [](std::string& name) {
        if (name == "Inner") name = "Renamed.Inner";
    };
    NrbfReadResult result = NrbfReader::Read(stream, options);
    ASSERT_TRUE(result.ok()) << result.error;
    // The whole stream must be consumed, including the final end record.
    EXPECT_EQ(result.bytesRead, stream.size());
    const NrbfObject& root = result.graph[result.graph.root];
    EXPECT_EQ(root.classInfo->name, "System.Holder");
    // A system class carries no library id, so its library name stays empty.
    EXPECT_EQ(root.classInfo->libraryName, "");
    EXPECT_EQ(root.classInfo->memberTypes[2].className, "Renamed.Inner");
    EXPECT_EQ(root.classInfo->memberTypes[2].libraryName, "Lib");
    EXPECT_EQ(std::get<std::string>(*root.FindMember("text")), "hello");
    const NrbfObject& numbers = result.graph[std::get<NrbfObjectRef>(*root.FindMember("numbers"))];
    EXPECT_EQ(numbers.values, (std::vector<NrbfValue>{int32_t{1}, int32_t{2}, int32_t{3}}));
    const NrbfObject& inner = result.graph[std::get<NrbfObjectRef>(*root.FindMember("inner"))];
    EXPECT_EQ(inner.classInfo->name, "Renamed.Inner");
    EXPECT_TRUE(inner.isValueType);
    EXPECT_EQ(std::get<int64_t>(inner.values[0]), -5);
    EXPECT_EQ(std::get<DateTime>(*root.FindMember("when")), DateTime(123456789, DateTimeKind::Utc));
}

TEST(NrbfReader, ResolvesReferencesToStringsAndSharedObjects) {
    Bytes b;
    // The root is an object array with id 1 and four slots: a string, a reference to that string,
    // and two references to object 3.
    b.header(1).u8(16).i32(1).i32(4);
    b.u8(6).i32(2).str("shared").u8(9).i32(2).u8(9).i32(3).u8(9).i32(3);
    // Object 3 is defined after both of its references, so they can only be resolved once later
    // records have been read.
    b.u8(4).i32(3).str("S").i32(0).end();
    NrbfReadResult result = NrbfReader::Read(b.data);
    ASSERT_TRUE(result.ok()) << result.error;
    const NrbfObject& root = result.graph[result.graph.root];
    // A reference to a string becomes the string itself, unlike a reference to an object, which
    // stays a reference.
    EXPECT_EQ(std::get<std::string>(root.values[1]), "shared");
    // Equal references show that the object was kept once and shared between the slots.
    EXPECT_EQ(std::get<NrbfObjectRef>(root.values[2]), std::get<NrbfObjectRef>(root.values[3]));
}

TEST(NrbfReader, RefusesHostileStreams) {
    auto header = [] { return Bytes().header(1); };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;  // part of the expected message
    };
    // Length prefixes hold seven bits per byte, lowest first. FF FF FF FF 07 therefore means
    // 0x7FFFFFFF, which fits but exceeds the limit, while 80 80 80 80 10 means 2 to the 32nd and
    // is out of range. Likewise an array claiming 0x7FFFFFFF elements must fail on the limit, but
    // one claiming 1000 Int64 values with only 8 bytes present fails at the end of the stream. The
    // three array lengths of 0x7FFFFFFF multiply to about 2 to the 93rd, more than 64 bits can
    // hold.
    std::vector<Case> cases = {
        {"empty input", {}, "end of stream"},
        {"no header", Bytes().u8(1).i32(1).i32(-1).i32(1).i32(0).data, "header"},
        {"unknown version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end().data, "version"},
        {"header only", header().data, "end of stream"},
        {"unknown record type", header().u8(0x63).data, "not allowed"},
        {"method call record", header().u8(21).i32(0).data, "not allowed"},
        {"null record at top level", header().u8(10).end().data, "not allowed"},
        {"huge string length", header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).data,
         "limit"},
        {"string longer than the data", header().u8(6).i32(1).u8(10).u8('a').u8('b').data, "end of stream"},
        {"overlong length prefix", header().u8(6).i32(1).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x10).data,
         "out of range"},
        {"huge member count", header().u8(2).i32(1).str("X").i32(0x7FFFFFFF).data, "member count"},
        {"negative member count", header().u8(2).i32(1).str("X").i32(-1).data, "member count"},
        {"huge primitive array", header().u8(15).i32(1).i32(0x7FFFFFFF).u8(9).i64(1).data, "limit"},
        {"primitive array longer than the data", header().u8(15).i32(1).i32(1000).u8(9).i64(1).data,
         "end of stream"},
        {"huge object array", header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end().data,
         "limit"},
        {"null run past the array", header().u8(16).i32(1).i32(10).u8(14).i32(1000).end().data, "null run"},
        {"empty null run", header().u8(16).i32(1).i32(10).u8(13).u8(0).end().data, "null run"},
        {"null run in a member", header().append(ObjectHolder(1).data).u8(13).u8(2).end().data, "null run"},
        {"reference cycle",
         header()
             .append(ObjectHolder(1).data)
             .u8(9)
             .i32(2)
             .append(ObjectHolder(2, "B").data)
             .u8(9)
             .i32(1)
             .end()
             .data,
         "cycle"},
        {"self reference", header().append(ObjectHolder(1).data).u8(9).i32(1).end().data, "cycle"},
        {"dangling reference", header().append(ObjectHolder(1).data).u8(9).i32(99).end().data,
         "unknown object"},
        {"id used twice",
         header().append(ObjectHolder(1).data).u8(10).append(ObjectHolder(1).data).u8(10).end().data,
         "twice"},
        {"id zero", Bytes().header(0).append(ObjectHolder(0).data).u8(10).end().data, "id 0"},
        {"class id of no class", header().u8(1).i32(1).i32(7).end().data, "unknown class"},
        {"unknown library", header().u8(3).i32(1).str("X").i32(0).i32(7).end().data, "unknown library"},
        {"library id used twice", header().library(2, "L").library(2, "M").end().data, "twice"},
        {"missing root", Bytes().header(5).append(ObjectHolder(1).data).u8(10).end().data, "root"},
        {"string as root", header().u8(6).i32(1).str("x").end().data, "root"},
        {"date beyond the calendar",
         header().u8(4).i32(1).str("D").i32(1).str("d").u8(0).u8(13).i64(0x3FFFFFFFFFFFFFFF).end().data,
         "date"},
        {"invalid primitive type", header().u8(4).i32(1).str("D").i32(1).str("d").u8(0).u8(4).end().data,
         "primitive type"},
        {"string as primitive type", header().u8(15).i32(1).i32(1).u8(18).end().data, "primitive type"},
        {"invalid member type", header().u8(4).i32(1).str("D").i32(1).str("d").u8(8).end().data,
         "member type"},
        {"array of rank 0", header().u8(7).i32(1).u8(0).i32(0).u8(2).end().data, "rank"},
        {"array of rank 1000", header().u8(7).i32(1).u8(2).i32(1000).data, "rank"},
        {"negative array length", header().u8(7).i32(1).u8(0).i32(1).i32(-3).u8(2).end().data, "negative"},
        {"array size overflow",
         header().u8(7).i32(1).u8(2).i32(3).i32(0x7FFFFFFF).i32(0x7FFFFFFF).i32(0x7FFFFFFF).u8(0).u8(8).data,
         "limit"},
        {"invalid array type", header().u8(7).i32(1).u8(9).i32(1).i32(1).u8(2).end().data, "array type"},
        {"typed string primitive", header().append(ObjectHolder(1).data).u8(8).u8(18).str("x").end().data,
         "primitive type"},
        {"invalid UTF-8 char", header().u8(15).i32(1).i32(1).u8(3).u8(0xFF).end().data, "UTF-8"},
        {"no end record", header().append(ObjectHolder(1).data).u8(10).data, "end of stream"},
    };
    // Records nested in place deeper than the limit.
    Bytes deep = header();
    // Each class has one untyped member, and the next class record stands in its place, giving 100
    // records inside one another. The ids run from 1 to 100 so that the depth, not a repeated id,
    // is what gets refused.
    for (int i = 0; i < 100; ++i) deep.u8(2).i32(i + 1).str("N").i32(1).str("m");
    // This null is the member value of the innermost class; the end record then makes the stream
    // complete apart from its depth.
    deep.u8(10).end();
    cases.push_back({"nesting too deep", deep.data, "deeper"});

    for (const Case& c : cases) {
        NrbfReadResult result = NrbfReader::Read(c.bytes);
        EXPECT_FALSE(result.ok()) << c.what;
        // Matching the message proves that the intended check fired, since many of these streams
        // could also fail for another reason.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
        // A failed read hands back no partial graph, even where whole objects were read before the
        // fault, as in the "id used twice" case.
        EXPECT_EQ(result.graph.ObjectCount(), 0u) << c.what;
    }
}

TEST(NrbfReader, CyclesPassWhenAllowed) {
    // Object 1 refers to object 2 and object 2 back to object 1, the same bytes that the table
    // above expects to be refused under the default options.
    std::vector<uint8_t> cycle = Bytes()
                                     .header(1)
                                     .append(ObjectHolder(1).data)
                                     .u8(9)
                                     .i32(2)
                                     .append(ObjectHolder(2, "B").data)
                                     .u8(9)
                                     .i32(1)
                                     .end()
                                     .data;
    NrbfReadOptions options;
    options.allowCycles = true;
    NrbfReadResult result = NrbfReader::Read(cycle, options);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.graph.ObjectCount(), 2u);
}

TEST(NrbfReader, EveryTruncationFailsCleanly) {
    std::vector<uint8_t> stream = ValidStream();
    // The loop runs from the empty prefix to the one lacking only the last byte, which is the end
    // record. That record is therefore required even when every object is already there.
    for (size_t length = 0; length < stream.size(); ++length) {
        std::vector<uint8_t> prefix(stream.begin(), stream.begin() + static_cast<long>(length));
        NrbfReadResult result = NrbfReader::Read(prefix);
        EXPECT_FALSE(result.ok()) << "prefix of " << length << " bytes";
    }
    // Reading the full stream shows that the failures above came from the cut alone.
    EXPECT_TRUE(NrbfReader::Read(stream).ok());
}

TEST(NrbfReader, SurvivesRandomDamage) {
    std::vector<uint8_t> stream = ValidStream();
    // The fixed seed gives the same damage on each run, so a failing round can be reproduced.
    std::mt19937 random(1234);
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::vector<uint8_t> damaged = stream;
        // One to four bytes are overwritten. A new byte may equal the old one or change only a
        // value such as a letter of "hello", so some rounds can rightly be accepted.
        int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
        }
        NrbfReadResult result = NrbfReader::Read(damaged);
        if (result.ok()) {
            ++accepted;
            // Whatever was accepted is a graph the writer can put back into a stream.
            std::vector<uint8_t> again;
            NrbfWriter::Write(result.graph, again);
        } else {
            EXPECT_FALSE(result.error.empty());
        }
    }
    // At least one round must be refused, or the damage would not have tested anything.
    EXPECT_LT(accepted, 5000);
}

// Small streams that would decode into an enormous graph: many references to one big string, and
// a class of many members repeated through short class-with-id records.
TEST(NrbfReader, ReferencesAndRepeatedClassesCannotInflateTheGraph) {
    const std::string big(size_t{1} << 20, 'x');
    Bytes strings;
    // The string of 1 MiB is stored once, in the first slot. Each of the 19,999 references adds 5
    // bytes to the stream, but resolving them into separate strings would need about 20 GB.
    strings.header(1).u8(16).i32(1).i32(20000).u8(6).i32(2).str(big);
    for (int i = 1; i < 20000; ++i) strings.u8(9).i32(2);
    strings.end();

    const int members = 65536;
    Bytes classes;
    // The array has 16 slots: the first full class record and the 15 short copies with ids 3 to
    // 17.
    classes.header(1).u8(16).i32(1).i32(16);
    classes.u8(2).i32(2).str("Wide").i32(members);
    // An empty name costs one byte, its zero length, and so does each null value below.
    for (int i = 0; i < members; ++i) classes.str("");
    for (int i = 0; i < members; ++i) classes.u8(10);
    for (int copy = 3; copy < 18; ++copy) {
        // A copy needs only its own id and the id of the object whose class it repeats, then
        // 65,536 nulls. All 16 objects together hold over a million values in a stream of little
        // more than 1 MB.
        classes.u8(1).i32(copy).i32(2);
        for (int i = 0; i < members; ++i) classes.u8(10);
    }
    classes.end();

    for (const Bytes* bomb : {&strings, &classes}) {
        NrbfReadResult result = NrbfReader::Read(bomb->data);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find("decodes to more than its size allows"), std::string::npos)
            << result.error;
        // Both inputs stay under 2 MiB, so the refusal concerns what they decode to and not how
        // long they are.
        EXPECT_LT(bomb->data.size(), size_t{1} << 21);
    }

    // The same shapes at a sensible size still read.
    Bytes few;
    few.header(1).u8(16).i32(1).i32(4).u8(6).i32(2).str("shared");
    for (int i = 1; i < 4; ++i) few.u8(9).i32(2);
    few.end();
    EXPECT_TRUE(NrbfReader::Read(few.data).ok());
}
