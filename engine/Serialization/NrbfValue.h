#pragma once
// Values of an MS-NRBF object graph: primitives, strings, nulls and references to objects of the
// graph (NrbfGraph), plus the class and array descriptions that say how members and elements are
// declared. Strings are held by value: the stream's string records (and references to them)
// become plain text here.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Core/DateTime.h"
#include "engine/Serialization/NrbfTypes.h"

namespace Engine {

struct NrbfNull {
    friend bool operator==(NrbfNull, NrbfNull) { return true; }
};

/// A .NET char (one UTF-16 code unit, stored as UTF-8 in the stream).
struct NrbfChar {
    char16_t value = 0;
    friend bool operator==(NrbfChar, NrbfChar) = default;
};

/// A .NET decimal, kept as the invariant text the stream carries.
struct NrbfDecimal {
    std::string text;
    friend bool operator==(const NrbfDecimal&, const NrbfDecimal&) = default;
};

struct NrbfTimeSpan {
    int64_t ticks = 0;
    friend bool operator==(NrbfTimeSpan, NrbfTimeSpan) = default;
};

/// An object of the graph, by its index in NrbfGraph.
struct NrbfObjectRef {
    uint32_t index = 0;
    friend bool operator==(NrbfObjectRef, NrbfObjectRef) = default;
};

using NrbfValue =
    std::variant<NrbfNull, bool, uint8_t, int8_t, NrbfChar, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                 uint64_t, float, double, NrbfDecimal, NrbfTimeSpan, DateTime, std::string, NrbfObjectRef>;

/// The primitive type of a primitive value; None for nulls, strings and references.
NrbfPrimitiveType NrbfPrimitiveTypeOf(const NrbfValue& value);

/// How a member or an array element is declared.
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    /// For Primitive and PrimitiveArray.
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None;
    /// For SystemClass and Class: the full type name.
    std::string className;
    /// For Class: the full name of the library that defines the type.
    std::string libraryName;

    static NrbfMemberType Primitive(NrbfPrimitiveType type) {
        return {NrbfBinaryType::Primitive, type, {}, {}};
    }
    static NrbfMemberType String() { return {NrbfBinaryType::String, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfMemberType Object() { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, {}}; }
    static NrbfMemberType SystemClass(std::string name) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, std::move(name), {}};
    }
    static NrbfMemberType Class(std::string name, std::string library) {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(name), std::move(library)};
    }
    static NrbfMemberType ObjectArray() {
        return {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::None, {}, {}};
    }
    static NrbfMemberType StringArray() {
        return {NrbfBinaryType::StringArray, NrbfPrimitiveType::None, {}, {}};
    }
    static NrbfMemberType PrimitiveArray(NrbfPrimitiveType type) {
        return {NrbfBinaryType::PrimitiveArray, type, {}, {}};
    }

    friend bool operator==(const NrbfMemberType&, const NrbfMemberType&) = default;
};

/// A class as the stream describes it: full name, library, member names in stream order and, when
/// the stream carried them, member types.
struct NrbfClassInfo {
    std::string name;
    /// Full library name; empty for the system library (written without a library record).
    std::string libraryName;
    std::vector<std::string> memberNames;
    /// One per member, or empty when the stream carried no types (values are then self-describing).
    std::vector<NrbfMemberType> memberTypes;

    /// Index of the member with that name, or -1.
    int FindMember(std::string_view memberName) const;

    friend bool operator==(const NrbfClassInfo&, const NrbfClassInfo&) = default;
};

/// Shape and element type of an array.
struct NrbfArrayInfo {
    NrbfArrayType arrayType = NrbfArrayType::Single;
    /// One length per dimension.
    std::vector<int32_t> lengths;
    /// One lower bound per dimension, for the offset array types only.
    std::vector<int32_t> lowerBounds;
    NrbfMemberType elementType;

    friend bool operator==(const NrbfArrayInfo&, const NrbfArrayInfo&) = default;
};

}  // namespace Engine
