/*
 * Checks NrbfWriter byte by byte against streams spelled out by hand, then reads its output back
 * with NrbfReader and writes it again. The writer starts at the graph's root and hands out record
 * ids as it meets libraries, strings and objects, so the expected ids follow the order of first
 * use and not the order in which objects were added. Objects reached by reference are held back
 * and written after the one that mentions them, while value-type objects are written in place.
 * Graphs that contradict their class descriptions must be refused with an error and an empty
 * output.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NrbfTestBytes.h"
#include "engine/Serialization/NrbfReader.h"
#include "engine/Serialization/NrbfWriter.h"

using namespace Engine;
using NrbfTest::Bytes;

namespace {

const std::string kLib = "DemoLib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// AddClassObject is handed the addresses of the class descriptions, so they are members beside the
// graph and live as long as it does. The objects together cover in-place values, shared classes,
// typed and untyped slots, and null runs short and long.
struct DemoGraph {
    // Names and types are parallel lists of ten, and the values given to the root in the
    // constructor follow the same order. Inserting a member means changing all three and the
    // expected bytes.
    NrbfClassInfo root{
        "Demo.Root",
        kLib,
        {"count", "name", "child", "other", "nothing", "numbers", "value", "when", "items", "children"},
        {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfMemberType::String(),
         NrbfMemberType::Class("Demo.Child", kLib), NrbfMemberType::Class("Demo.Child", kLib),
         NrbfMemberType::Object(), NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32),
         NrbfMemberType::Class("Demo.Value", kLib), NrbfMemberType::Primitive(NrbfPrimitiveType::DateTime),
         NrbfMemberType::ObjectArray(), NrbfMemberType::Class("Demo.Child[]", kLib)}};
    NrbfClassInfo child{
        "Demo.Child", kLib, {"flag"}, {NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean)}};
    NrbfClassInfo value{"Demo.Value", kLib, {"v"}, {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}};
    DateTime when = DateTime(637'000'000'000'000'000, DateTimeKind::Local);
    NrbfGraph graph;

    DemoGraph() {
        // The order of these additions does not set the record ids: child3 is added third but gets
        // id 11, because it is first met inside the last array.
        NrbfObjectRef child1 = graph.AddClassObject(&child, {true});
        NrbfObjectRef child2 = graph.AddClassObject(&child, {false});
        NrbfObjectRef child3 = graph.AddClassObject(&child, {true});
        NrbfObjectRef numbers =
            graph.AddArray(NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), {int32_t{1}, int32_t{2}});
        // The final true marks a value type, which is written inside the root instead of being
        // referenced.
        NrbfObjectRef inlineValue = graph.AddClassObject(&value, {int32_t{3}}, true);
        NrbfObjectRef items =
            graph.AddArray(NrbfMemberType::Object(),
                           {NrbfNull{}, NrbfNull{}, NrbfNull{}, std::string("s"), int32_t{5}, NrbfNull{}});
        // One reference leaves 300 nulls, more than the 255 a one-byte run count can hold, so the
        // long form of the null run is needed.
        std::vector<NrbfValue> childSlots(301, NrbfNull{});
        childSlots[0] = child3;
        NrbfObjectRef children =
            graph.AddArray(NrbfMemberType::Class("Demo.Child", kLib), std::move(childSlots));
        // The root is added last because it needs the references of all the others, yet it is
        // written first with id 1.
        graph.root = graph.AddClassObject(&root, {int32_t{7}, std::string("hi"), child1, child2, NrbfNull{},
                                                  numbers, inlineValue, when, items, children});
    }
};

// A failed write is reported here without stopping the test; the byte comparison in the caller
// then fails as well.
std::vector<uint8_t> Write(const NrbfGraph& graph) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(NrbfWriter::Write(graph, out, &error)) << error;
    return out;
}

}  // namespace

TEST(NrbfWriter, LaysOutHeaderLibraryClassesReferencesNullsAndArrays) {
    DemoGraph demo;
    Bytes expected;
    // Libraries, strings and objects draw from one sequence of ids, so the library takes 2 and the
    // next new item takes 3.
    expected.header(1).library(2, kLib);
    // Root: first use of its class, with member types; the library comes from record 2.
    expected.u8(5).i32(1).str("Demo.Root").i32(10);
    for (const char* name :
         {"count", "name", "child", "other", "nothing", "numbers", "value", "when", "items", "children"}) {
        expected.str(name);
    }
    // One byte for each member, in member order. Only the primitive, class and primitive array
    // entries have details, which follow as a separate block; string, object and object array add
    // nothing there.
    for (uint8_t type : {0, 1, 4, 4, 2, 7, 4, 0, 5, 4}) expected.u8(type);
    expected.u8(8)
        .str("Demo.Child")
        .i32(2)
        .str("Demo.Child")
        .i32(2)
        .u8(8)
        .str("Demo.Value")
        .i32(2)
        .u8(13)
        .str("Demo.Child[]")
        .i32(2);
    // The library id of the root's own class closes the description, before the first member
    // value.
    expected.i32(2);
    // Member values: primitive in place, string record, references (objects 4 and 5 follow
    // later), null, reference to the array, the value-type object in place, the date's raw form.
    expected.i32(7).u8(6).i32(3).str("hi").u8(9).i32(4).u8(9).i32(5).u8(10).u8(9).i32(6);
    // The nested object uses up id 7 although nothing refers to it, which is why the next two
    // references are 8 and 9.
    expected.u8(5).i32(7).str("Demo.Value").i32(1).str("v").u8(0).u8(8).i32(2).i32(3);
    expected.raw(demo.when.ToBinaryRaw()).u8(9).i32(8).u8(9).i32(9);
    // Deferred objects in the order first referenced: the first child describes its class, the
    // second points back to it.
    expected.u8(5).i32(4).str("Demo.Child").i32(1).str("flag").u8(0).u8(1).i32(2).u8(1);
    // The short form gives the object's own id 5, then id 4 as the object whose class it repeats,
    // then the value false.
    expected.u8(1).i32(5).i32(4).u8(0);
    // A primitive array states its element type once, so the two Int32 values follow without
    // record bytes.
    expected.u8(15).i32(6).i32(2).u8(8).i32(1).i32(2);
    // Object array: three nulls as one run, a string, a typed primitive, one null.
    expected.u8(16).i32(8).i32(6).u8(13).u8(3).u8(6).i32(10).str("s").u8(8).u8(8).i32(5).u8(10);
    // Array of a class: the general array record, then 300 nulls as one long run.
    expected.u8(7).i32(9).u8(0).i32(1).i32(301).u8(4).str("Demo.Child").i32(2).u8(9).i32(11).u8(14).i32(300);
    // The third child was first referenced by array 9, after the string "s" had taken id 10. It
    // comes last as 11 and again borrows the class description of object 4.
    expected.u8(1).i32(11).i32(4).u8(1);
    expected.end();
    EXPECT_EQ(Write(demo.graph), expected.data);
}

TEST(NrbfWriter, SystemClassesAndUntypedClasses) {
    // The empty type list is allowed and selects the class record without member types.
    NrbfClassInfo untyped{"Demo.Loose", kLib, {"x", "y"}, {}};
    NrbfGraph graph;
    NrbfObjectRef loose = graph.AddClassObject(&untyped, {int32_t{9}, std::string("t")});
    NrbfClassInfo holder{"System.Holder",
                         "",
                         {"a", "b"},
                         {NrbfMemberType::Primitive(NrbfPrimitiveType::Int64), NrbfMemberType::Object()}};
    graph.root = graph.AddClassObject(&holder, {int64_t{-2}, loose});
    Bytes expected;
    // With an empty library name the root becomes a system class: no library record comes before
    // it and no library id ends its description.
    expected.header(1).u8(4).i32(1).str("System.Holder").i32(2).str("a").str("b").u8(0).u8(2).u8(9);
    expected.i64(-2).u8(9).i32(2);
    // The library is written just before the first class that needs it. Its id is 3 because the
    // reference in the root had already claimed 2 for the object.
    expected.library(3, kLib).u8(3).i32(2).str("Demo.Loose").i32(2).str("x").str("y").i32(3);
    // With no declared types, each value has to carry its own: the 9 becomes a typed Int32 record
    // and "t" a string record.
    expected.u8(8).u8(8).i32(9).u8(6).i32(4).str("t").end();
    EXPECT_EQ(Write(graph), expected.data);
}

TEST(NrbfWriter, RefusesGraphsThatBreakTheirOwnDescriptions) {
    NrbfClassInfo info{"Demo.Bad",
                       kLib,
                       {"n", "s"},
                       {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), NrbfMemberType::String()}};
    NrbfClassInfo value{"Demo.Value", kLib, {"v"}, {NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}};
    struct Case {
        const char* what;
        std::function<void(NrbfGraph&)> build;
    };
    const Case cases[] = {
        {"a string in an Int32 member",
         [&](NrbfGraph& g) {
             g.root = g.AddClassObject(&info, {std::string("x"), NrbfNull{}});
         }},
        {"an Int64 in an Int32 member",
         [&](NrbfGraph& g) {
             // The value 1 would fit an Int32, but the stored type has to match the declared one;
             // nothing is converted.
             g.root = g.AddClassObject(&info, {int64_t{1}, NrbfNull{}});
         }},
        {"an object in a string member",
         [&](NrbfGraph& g) {
             // The empty array is a valid object by itself. The fault lies in putting a reference
             // to it where a string is declared.
             NrbfObjectRef other = g.AddArray(NrbfMemberType::Object(), {});
             g.root = g.AddClassObject(&info, {int32_t{1}, other});
         }},
        {"a missing member", [&](NrbfGraph& g) { g.root = g.AddClassObject(&info, {int32_t{1}}); }},
        {"a dangling reference",
         [&](NrbfGraph& g) {
             // The graph holds a single object here, so reference 99 leads nowhere.
             g.root = g.AddClassObject(&info, {int32_t{1}, NrbfObjectRef{99}});
         }},
        {"a value-type object referenced twice",
         [&](NrbfGraph& g) {
             // A value-type object is written where it is mentioned, so a second mention has no
             // record it could point to.
             NrbfObjectRef v = g.AddClassObject(&value, {int32_t{1}}, true);
             g.root = g.AddArray(NrbfMemberType::Object(), {v, v});
         }},
        {"no root", [&](NrbfGraph& g) { g.root = NrbfObjectRef{5}; }},
    };
    for (const Case& c : cases) {
        NrbfGraph graph;
        c.build(graph);
        // The output starts with three bytes so that finding it empty proves the writer cleared it
        // on failure.
        std::vector<uint8_t> out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(NrbfWriter::Write(graph, out, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(NrbfWriter, WhatTheReaderReadsWritesBackToTheSameBytes) {
    DemoGraph demo;
    std::vector<uint8_t> first = Write(demo.graph);
    NrbfReadResult read = NrbfReader::Read(first);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.bytesRead, first.size());
    // Equal bytes mean that the reader kept all that the layout depends on: declared types, value
    // order, the value-type mark and which objects are shared.
    EXPECT_EQ(Write(read.graph), first);

    const NrbfObject& root = read.graph[read.graph.root];
    ASSERT_EQ(root.classInfo->name, "Demo.Root");
    // The reader builds its own class description, so this compares contents and not addresses.
    EXPECT_EQ(*root.classInfo, demo.root);
    EXPECT_EQ(std::get<int32_t>(*root.FindMember("count")), 7);
    EXPECT_EQ(std::get<std::string>(*root.FindMember("name")), "hi");
    EXPECT_EQ(std::get<DateTime>(*root.FindMember("when")).ToBinaryRaw(), demo.when.ToBinaryRaw());
    const NrbfObject& other = read.graph[std::get<NrbfObjectRef>(*root.FindMember("other"))];
    // Here the addresses are compared: both children must share one description, although the
    // second came from a short record that only pointed back to the first.
    EXPECT_EQ(other.classInfo, read.graph[std::get<NrbfObjectRef>(*root.FindMember("child"))].classInfo);
    EXPECT_EQ(std::get<bool>(other.values[0]), false);
    const NrbfObject& value = read.graph[std::get<NrbfObjectRef>(*root.FindMember("value"))];
    EXPECT_TRUE(value.isValueType);
    const NrbfObject& children = read.graph[std::get<NrbfObjectRef>(*root.FindMember("children"))];
    // The run of 300 nulls is expanded again, so each slot can be reached by its index.
    ASSERT_EQ(children.values.size(), 301u);
    EXPECT_TRUE(std::holds_alternative<NrbfObjectRef>(children.values[0]));
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(children.values[300]));
}

TEST(NrbfWriter, StringArraysAndArraysOfOtherShapes) {
    NrbfGraph graph;
    NrbfObjectRef strings = graph.AddArray(NrbfMemberType::String(),
                                           {std::string("a"), NrbfNull{}, NrbfNull{}, std::string("b")});
    // The two other shapes are filled in by hand and added with AddObject, since they need an
    // array type, lengths and bounds of their own.
    NrbfObject grid;
    grid.kind = NrbfObject::Kind::Array;
    grid.array.arrayType = NrbfArrayType::Rectangular;
    // Two rows of three need exactly six values, held as one flat list.
    grid.array.lengths = {2, 3};
    grid.array.elementType = NrbfMemberType::Primitive(NrbfPrimitiveType::Int16);
    // The counter is an int16_t so that each stored value has the declared element type; an int
    // would be an Int32 and would not match.
    for (int16_t i = 0; i < 6; ++i) grid.values.push_back(i);
    NrbfObjectRef gridRef = graph.AddObject(grid);
    NrbfObject offset;
    offset.kind = NrbfObject::Kind::Array;
    offset.array.arrayType = NrbfArrayType::SingleOffset;
    offset.array.lengths = {2};
    // With a lower bound of 5 and a length of 2, the valid indices are 5 and 6.
    offset.array.lowerBounds = {5};
    offset.array.elementType = NrbfMemberType::Primitive(NrbfPrimitiveType::Double);
    offset.values = {1.5, -2.0};
    NrbfObjectRef offsetRef = graph.AddObject(offset);
    graph.root = graph.AddArray(NrbfMemberType::Object(), {strings, gridRef, offsetRef});

    Bytes expected;
    // The three arrays are referenced before any is written and so take ids 2, 3 and 4; the
    // strings inside the first follow as 5 and 6.
    expected.header(1).u8(16).i32(1).i32(3).u8(9).i32(2).u8(9).i32(3).u8(9).i32(4);
    // The two nulls between the strings become one short run of 2.
    expected.u8(17).i32(2).i32(4).u8(6).i32(5).str("a").u8(13).u8(2).u8(6).i32(6).str("b");
    // After the array type come the rank 2 and the lengths 2 and 3, then the element type. There
    // are no lower bounds, which the offset array below writes after its length.
    expected.u8(7).i32(3).u8(2).i32(2).i32(2).i32(3).u8(0).u8(7);
    for (int16_t i = 0; i < 6; ++i) expected.raw(i);
    expected.u8(7).i32(4).u8(3).i32(1).i32(2).i32(5).u8(0).u8(6).raw(1.5).raw(-2.0);
    expected.end();
    std::vector<uint8_t> bytes = Write(graph);
    EXPECT_EQ(bytes, expected.data);

    NrbfReadResult read = NrbfReader::Read(bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(Write(read.graph), bytes);
    const NrbfObject& readGrid = read.graph[std::get<NrbfObjectRef>(read.graph[read.graph.root].values[1])];
    EXPECT_EQ(readGrid.array, grid.array);
    EXPECT_EQ(readGrid.values, grid.values);
}
