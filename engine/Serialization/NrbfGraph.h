#pragma once
// An MS-NRBF object graph in memory: class instances and arrays, addressed by index, whose values
// may refer to one another, and the root object the stream starts from. The writer turns a graph
// into a stream; the reader builds one from a stream. Class descriptions are shared by the objects
// of a class: the graph keeps those it was given to own; others (static descriptions of a
// serialiser) must outlive the graph.

#include <cassert>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Serialization/NrbfValue.h"

namespace Engine {

struct NrbfObject {
    enum class Kind : uint8_t { Class, Array };

    Kind kind = Kind::Class;
    /// Class instances: their class (not owned).
    const NrbfClassInfo* classInfo = nullptr;
    /// Arrays: their shape and element type.
    NrbfArrayInfo array;
    /// Member values in class order, or array elements in row-major order.
    std::vector<NrbfValue> values;
    /// A value-type instance (a struct or an enumeration value): written in place where it is
    /// referenced instead of as a record of its own, so it must be referenced exactly once.
    bool isValueType = false;

    /// The value of the named member; nullptr for arrays and unknown names.
    const NrbfValue* FindMember(std::string_view name) const;
};

class NrbfGraph {
public:
    NrbfGraph() = default;
    NrbfGraph(NrbfGraph&&) noexcept = default;
    NrbfGraph& operator=(NrbfGraph&&) noexcept = default;
    NrbfGraph(const NrbfGraph&) = delete;
    NrbfGraph& operator=(const NrbfGraph&) = delete;

    /// Keeps a class description for the graph's lifetime.
    const NrbfClassInfo* AddClassInfo(NrbfClassInfo info);

    NrbfObjectRef AddObject(NrbfObject object);
    /// A class instance; values must follow the class's member order.
    NrbfObjectRef AddClassObject(const NrbfClassInfo* classInfo, std::vector<NrbfValue> values,
                                 bool isValueType = false);
    /// A one-dimensional array indexed from 0.
    NrbfObjectRef AddArray(NrbfMemberType elementType, std::vector<NrbfValue> elements);

    NrbfObject& operator[](NrbfObjectRef ref) {
        assert(ref.index < _objects.size());
        return _objects[ref.index];
    }
    const NrbfObject& operator[](NrbfObjectRef ref) const {
        assert(ref.index < _objects.size());
        return _objects[ref.index];
    }
    bool Contains(NrbfObjectRef ref) const { return ref.index < _objects.size(); }
    size_t ObjectCount() const { return _objects.size(); }
    void Reserve(size_t objects) { _objects.reserve(objects); }

    /// The object the stream starts from.
    NrbfObjectRef root;

private:
    std::vector<NrbfObject> _objects;
    std::vector<std::unique_ptr<NrbfClassInfo>> _classes;
};

}  // namespace Engine
