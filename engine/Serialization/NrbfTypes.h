#pragma once
// The enumerations of the .NET Remoting Binary Format (MS-NRBF) object-graph stream, with their
// numeric values as they appear on the wire.

#include <cstdint>

namespace Engine {

/// The first byte of every record.
enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

/// How a member or an array element is declared.
enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class NrbfArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// True for the primitive types a primitive member, element or typed value may have.
constexpr bool IsNrbfValuePrimitive(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::None:
        case NrbfPrimitiveType::Null:
        case NrbfPrimitiveType::String:
            return false;
        default:
            return static_cast<uint8_t>(type) >= 1 && static_cast<uint8_t>(type) <= 16 &&
                   static_cast<uint8_t>(type) != 4;
    }
}

/// Bytes a value of the type takes at least (Char and Decimal vary in length).
constexpr int NrbfPrimitiveMinSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
        case NrbfPrimitiveType::Char:
        case NrbfPrimitiveType::Decimal:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        default:
            return 8;
    }
}

}  // namespace Engine
