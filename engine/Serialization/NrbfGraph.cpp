/*
 * Builds and queries the in-memory graph that streams are read into or written from. Objects are
 * named by their index in the graph, so a reference held in a value stays good while more objects
 * are added. Class descriptions are held by pointer and give member names their positions, which
 * FindMember uses to pick the matching entry in an object's values.
 */
#include "engine/Serialization/NrbfGraph.h"

namespace Engine {

// Picks the type from the alternative the variant holds. Null, strings and object references give
// None, as they are not primitives; the reader takes them from records of their own.
NrbfPrimitiveType NrbfPrimitiveTypeOf(const NrbfValue& value) {
    struct Visitor {
        NrbfPrimitiveType operator()(const NrbfNull&) const { return NrbfPrimitiveType::None; }
        NrbfPrimitiveType operator()(bool) const { return NrbfPrimitiveType::Boolean; }
        NrbfPrimitiveType operator()(uint8_t) const { return NrbfPrimitiveType::Byte; }
        NrbfPrimitiveType operator()(int8_t) const { return NrbfPrimitiveType::SByte; }
        NrbfPrimitiveType operator()(NrbfChar) const { return NrbfPrimitiveType::Char; }
        NrbfPrimitiveType operator()(int16_t) const { return NrbfPrimitiveType::Int16; }
        NrbfPrimitiveType operator()(uint16_t) const { return NrbfPrimitiveType::UInt16; }
        NrbfPrimitiveType operator()(int32_t) const { return NrbfPrimitiveType::Int32; }
        NrbfPrimitiveType operator()(uint32_t) const { return NrbfPrimitiveType::UInt32; }
        NrbfPrimitiveType operator()(int64_t) const { return NrbfPrimitiveType::Int64; }
        NrbfPrimitiveType operator()(uint64_t) const { return NrbfPrimitiveType::UInt64; }
        NrbfPrimitiveType operator()(float) const { return NrbfPrimitiveType::Single; }
        NrbfPrimitiveType operator()(double) const { return NrbfPrimitiveType::Double; }
        NrbfPrimitiveType operator()(const NrbfDecimal&) const { return NrbfPrimitiveType::Decimal; }
        NrbfPrimitiveType operator()(NrbfTimeSpan) const { return NrbfPrimitiveType::TimeSpan; }
        NrbfPrimitiveType operator()(const DateTime&) const { return NrbfPrimitiveType::DateTime; }
        NrbfPrimitiveType operator()(const std::string&) const { return NrbfPrimitiveType::None; }
        NrbfPrimitiveType operator()(NrbfObjectRef) const { return NrbfPrimitiveType::None; }
    };
    return std::visit(Visitor{}, value);
}

// Linear search that returns the first match, or -1 when there is none.
int NrbfClassInfo::FindMember(std::string_view memberName) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == memberName) return static_cast<int>(i);
    }
    return -1;
}

const NrbfValue* NrbfObject::FindMember(std::string_view name) const {
    if (kind != Kind::Class || classInfo == nullptr) return nullptr;
    int index = classInfo->FindMember(name);
    // Guards against an object that holds fewer values than its class has members.
    if (index < 0 || static_cast<size_t>(index) >= values.size()) return nullptr;
    return &values[static_cast<size_t>(index)];
}

const NrbfClassInfo* NrbfGraph::AddClassInfo(NrbfClassInfo info) {
    // Each description has its own allocation, so the returned pointer survives growth of _classes
    // and a move of the graph.
    _classes.push_back(std::make_unique<NrbfClassInfo>(std::move(info)));
    return _classes.back().get();
}

// Adding may move the stored objects: keep the returned index across calls, not a reference
// obtained from operator[].
NrbfObjectRef NrbfGraph::AddObject(NrbfObject object) {
    _objects.push_back(std::move(object));
    return NrbfObjectRef{static_cast<uint32_t>(_objects.size() - 1)};
}

// Stores classInfo without taking ownership; the count of values is not checked against it.
NrbfObjectRef NrbfGraph::AddClassObject(const NrbfClassInfo* classInfo, std::vector<NrbfValue> values,
                                        bool isValueType) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Class;
    object.classInfo = classInfo;
    object.values = std::move(values);
    object.isValueType = isValueType;
    return AddObject(std::move(object));
}

NrbfObjectRef NrbfGraph::AddArray(NrbfMemberType elementType, std::vector<NrbfValue> elements) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Array;
    object.array.arrayType = NrbfArrayType::Single;
    // The length must be taken before elements is moved from below.
    object.array.lengths = {static_cast<int32_t>(elements.size())};
    object.array.elementType = std::move(elementType);
    object.values = std::move(elements);
    return AddObject(std::move(object));
}

}  // namespace Engine
