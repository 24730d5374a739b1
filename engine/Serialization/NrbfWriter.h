#pragma once
// Writes an object graph as one MS-NRBF stream, laid out as the platform's own binary formatter
// lays it out, so that other readers of the format accept it:
//   - the stream header (root id, header id -1, version 1.0), then the root object, then every
//     object it references in the order first referenced (breadth first), then the end record;
//   - a library record before the first record that names its library (a class's own or one of
//     its member types'); ids of libraries and objects come from one counter starting at 1;
//   - a class's first instance carries its full description (with member types when the
//     description has them; the system-class form when the class has no library), later
//     instances only point back to it;
//   - value-type objects (structs, enumeration values) in place, other objects as references;
//     strings as string records in place; runs of nulls in arrays as one null-multiple record;
//   - one-dimensional arrays from index 0 in the short array forms (primitive, object, string),
//     any other array as a general array record.

#include <string>
#include <vector>

#include "engine/Serialization/NrbfGraph.h"

namespace Engine {

class NrbfWriter {
public:
    /// Replaces out with the stream of graph. Returns false, with the reason in error, when the
    /// graph breaks its own descriptions (a value that is not of its member's declared type, a
    /// reference to no object, a value-type object referenced twice, ...): a serialiser's mistake,
    /// reported instead of being written as a broken stream.
    static bool Write(const NrbfGraph& graph, std::vector<uint8_t>& out, std::string* error = nullptr);
};

}  // namespace Engine
