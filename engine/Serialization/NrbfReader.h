#pragma once
// Reads one MS-NRBF stream into an object graph. Meant for files from outside the process: every
// length and count is checked against the bytes that remain and against the limits below, every
// record type outside the object-graph subset (method calls and returns, anything unknown) is
// refused, references must point to objects of the stream, and the graph reachable from the root
// must be free of cycles unless the caller allows them. Nothing is instantiated beyond the
// generic graph: what its classes mean is for the caller to decide. Failures come back as a
// result with a message naming the stream offset; the reader never throws for bad input, never
// loops and never reads outside the given bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/Serialization/NrbfGraph.h"

namespace Engine {

struct NrbfReadOptions {
    /// Nesting of in-place records (structs inside structs, ...).
    int maxDepth = 64;
    /// Object and string records in the stream.
    size_t maxRecords = size_t{1} << 20;
    /// Array elements over the whole stream.
    size_t maxTotalElements = size_t{1} << 20;
    /// Members of one class.
    size_t maxMembers = size_t{1} << 16;
    /// Bytes of one string.
    size_t maxStringBytes = size_t{1} << 24;
    /// Bytes the graph may take (objects, member values, strings and the copies that references
    /// to strings make): this many per byte of the stream, plus minDecodedBytes.
    size_t maxDecodedBytesPerByte = 24;
    size_t minDecodedBytes = size_t{1} << 20;
    /// Whether objects reachable from the root may refer back to one another in a cycle.
    bool allowCycles = false;
    /// Maps the type names of class records and member types as they are read (a serialisation
    /// binder); unset keeps them as written.
    std::function<void(std::string& typeName)> bindTypeName;
};

struct NrbfReadResult {
    NrbfGraph graph;
    /// Empty on success.
    std::string error;
    /// Bytes up to and including the end record.
    size_t bytesRead = 0;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

class NrbfReader {
public:
    static NrbfReadResult Read(std::span<const uint8_t> data, const NrbfReadOptions& options = {});
};

}  // namespace Engine
