/*
 * Turns an object graph into the bytes of an MS-NRBF stream. The root goes first; objects found
 * through references wait in a queue until their turn, while strings, boxed primitives and
 * value-type objects are written on the spot inside the record that holds them. Writing an object
 * can therefore both recurse and add to the queue, and one id counter serves objects, strings and
 * libraries alike. Libraries and classes are described at first use and named by id afterwards.
 * The first failure stops the run, and the caller then gets an empty buffer.
 */
#include "engine/Serialization/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace Engine {

// Raw copies values from memory as they lie, so their bytes are in stream order only on such a
// host.
static_assert(std::endian::native == std::endian::little, "the stream writer assumes a little-endian host");

namespace {

// State of a single run: ids, queue and the library and class tables describe one stream, so each
// Write call makes a new one. It keeps references to the graph and the buffer, which must outlive
// it.
class Writer {
public:
    Writer(const NrbfGraph& graph, std::vector<uint8_t>& out) : _graph(graph), _out(out) {}

    bool Run() {
        _out.clear();
        _ids.assign(_graph.ObjectCount(), 0);
        _inlineWritten.assign(_graph.ObjectCount(), 0);
        if (!_graph.Contains(_graph.root)) return Fail("the root is not an object of the graph");
        // The root needs its id before anything is written, because the header names it. Setting
        // it in _ids also keeps a later reference back to the root from queueing it a second time.
        int32_t rootId = _nextId++;
        _ids[_graph.root.index] = rootId;
        Byte(NrbfRecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        _queue.push_back(_graph.root.index);
        // Breadth-first: a reference may name an id whose record comes later in the stream. The
        // loop ends even when the graph has cycles, since ReferenceId queues an object only when
        // it first gets an id.
        while (!_queue.empty()) {
            uint32_t index = _queue.front();
            _queue.pop_front();
            if (!WriteObject(index, _ids[index])) return false;
        }
        Byte(NrbfRecordType::MessageEnd);
        return true;
    }

    const std::string& error() const { return _error; }

private:
    // Keeps the first message and returns false, so that callers can write "return Fail(...)" and
    // pass the failure up.
    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    // Raw little-endian output.
    void Byte(uint8_t value) { _out.push_back(value); }
    void Byte(NrbfRecordType type) { _out.push_back(static_cast<uint8_t>(type)); }
    template <typename T>
    void Raw(T value) {
        size_t at = _out.size();
        _out.resize(at + sizeof(T));
        std::memcpy(_out.data() + at, &value, sizeof(T));
    }
    void Int32(int32_t value) { Raw(value); }
    // The length in bytes goes first, seven bits at a time from the low end, with the high bit set
    // while more follow. A length of 300 gives 0xAC 0x02. The do-while makes an empty string write
    // its single zero byte.
    void String(const std::string& text) {
        auto length = static_cast<uint32_t>(text.size());
        do {
            uint8_t part = length & 0x7F;
            length >>= 7;
            if (length != 0) part |= 0x80;
            Byte(part);
        } while (length != 0);
        _out.insert(_out.end(), text.begin(), text.end());
    }
    // Writes one UTF-16 code unit as one to three bytes without a length prefix, as the first byte
    // shows how many follow. 0xE9 becomes 0xC3 0xA9 and 0x20AC becomes 0xE2 0x82 0xAC.
    void Char(char16_t c) {
        if (c < 0x80) {
            Byte(static_cast<uint8_t>(c));
        } else if (c < 0x800) {
            Byte(static_cast<uint8_t>(0xC0 | (c >> 6)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else {
            Byte(static_cast<uint8_t>(0xE0 | (c >> 12)));
            Byte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
    }

    // Writes the bare value, with no record or type byte: the type has to stand in the stream
    // already, from the class, the array or the typed-value record.
    bool Primitive(const NrbfValue& value, NrbfPrimitiveType type) {
        // With the types equal, the std::get calls below cannot throw. Nulls, strings and
        // references count as None, so they fail here against a real primitive type and in the
        // default case against None.
        if (NrbfPrimitiveTypeOf(value) != type)
            return Fail("a primitive value does not have its declared type");
        switch (type) {
            case NrbfPrimitiveType::Boolean:
                Byte(std::get<bool>(value) ? 1 : 0);
                break;
            case NrbfPrimitiveType::Byte:
                Raw(std::get<uint8_t>(value));
                break;
            case NrbfPrimitiveType::SByte:
                Raw(std::get<int8_t>(value));
                break;
            case NrbfPrimitiveType::Char:
                Char(std::get<NrbfChar>(value).value);
                break;
            case NrbfPrimitiveType::Int16:
                Raw(std::get<int16_t>(value));
                break;
            case NrbfPrimitiveType::UInt16:
                Raw(std::get<uint16_t>(value));
                break;
            case NrbfPrimitiveType::Int32:
                Raw(std::get<int32_t>(value));
                break;
            case NrbfPrimitiveType::UInt32:
                Raw(std::get<uint32_t>(value));
                break;
            case NrbfPrimitiveType::Int64:
                Raw(std::get<int64_t>(value));
                break;
            case NrbfPrimitiveType::UInt64:
                Raw(std::get<uint64_t>(value));
                break;
            case NrbfPrimitiveType::Single:
                Raw(std::get<float>(value));
                break;
            case NrbfPrimitiveType::Double:
                Raw(std::get<double>(value));
                break;
            case NrbfPrimitiveType::Decimal:
                // Goes out as length-prefixed text, unlike the fixed-width numbers around it.
                String(std::get<NrbfDecimal>(value).text);
                break;
            case NrbfPrimitiveType::TimeSpan:
                Raw(std::get<NrbfTimeSpan>(value).ticks);
                break;
            case NrbfPrimitiveType::DateTime:
                Raw(std::get<DateTime>(value).ToBinaryRaw());
                break;
            default:
                return Fail("not a primitive type");
        }
        return true;
    }

    // Writes a whole record at once when the name is new, so it must be called between records,
    // never after the first byte of another one.
    void Library(const std::string& name) {
        if (_libraries.contains(name)) return;
        int32_t id = _nextId++;
        _libraries.emplace(name, id);
        Byte(NrbfRecordType::BinaryLibrary);
        Int32(id);
        String(name);
    }

    // Run this for a type before opening the record that describes it: TypeInfo looks the
    // library's id up and relies on its being there.
    void LibrariesOf(const NrbfMemberType& type) {
        if (type.binaryType == NrbfBinaryType::Class) Library(type.libraryName);
    }

    // Writes what a type needs beyond its binary type byte, which the caller has written. Strings,
    // objects and their arrays need nothing more.
    bool TypeInfo(const NrbfMemberType& type) {
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                if (!IsNrbfValuePrimitive(type.primitiveType))
                    return Fail("a member type has no primitive type");
                Byte(static_cast<uint8_t>(type.primitiveType));
                break;
            case NrbfBinaryType::SystemClass:
                String(type.className);
                break;
            case NrbfBinaryType::Class:
                String(type.className);
                Int32(_libraries.at(type.libraryName));
                break;
            default:
                break;
        }
        return true;
    }

    // Gives an object its id at the first reference and queues it then; later references get the
    // same id. Meant for objects that are not value types, since those are written in place and
    // never enter _ids.
    int32_t ReferenceId(uint32_t index) {
        if (_ids[index] == 0) {
            _ids[index] = _nextId++;
            _queue.push_back(index);
        }
        return _ids[index];
    }

    // A value that stands as a record of its own: in a non-primitive member or array element.
    bool ValueRecord(const NrbfValue& value, const NrbfMemberType* declared) {
        // Without a declared type the value is treated as declared Object, which admits every kind
        // of value because each record here says what it holds.
        NrbfBinaryType binary = declared ? declared->binaryType : NrbfBinaryType::Object;
        if (std::holds_alternative<NrbfNull>(value)) {
            Byte(NrbfRecordType::ObjectNull);
            return true;
        }
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (binary != NrbfBinaryType::String && binary != NrbfBinaryType::Object) {
                return Fail("a string stands where an object is declared");
            }
            Byte(NrbfRecordType::BinaryObjectString);
            // Each string gets a record and an id of its own, even if the same text was written
            // before; no reference to an earlier string is made.
            Int32(_nextId++);
            String(*text);
            return true;
        }
        if (const auto* ref = std::get_if<NrbfObjectRef>(&value)) {
            if (binary == NrbfBinaryType::String) return Fail("an object stands where a string is declared");
            if (!_graph.Contains(*ref)) return Fail("a reference to no object of the graph");
            const NrbfObject& target = _graph[*ref];
            // Other objects are only named here and written later from the queue.
            if (!target.isValueType) {
                Byte(NrbfRecordType::MemberReference);
                Int32(ReferenceId(ref->index));
                return true;
            }
            // A value-type object stands inside its holder, so it can have just one place. The
            // root is refused too, as it already has a record at the top level.
            if (_inlineWritten[ref->index] != 0 || ref->index == _graph.root.index) {
                return Fail("a value-type object is referenced more than once");
            }
            // Marked before the recursion, so a value-type object that contains itself fails on
            // the second visit instead of recursing without end.
            _inlineWritten[ref->index] = 1;
            return WriteObject(ref->index, _nextId++);
        }
        if (binary != NrbfBinaryType::Object) return Fail("a primitive stands where an object is declared");
        NrbfPrimitiveType type = NrbfPrimitiveTypeOf(value);
        // A boxed primitive carries its own type byte. An int32 of 5 gives 0x08 for the record,
        // 0x08 for the type, then 05 00 00 00.
        Byte(NrbfRecordType::MemberPrimitiveTyped);
        Byte(static_cast<uint8_t>(type));
        return Primitive(value, type);
    }

    bool WriteObject(uint32_t index, int32_t id) {
        const NrbfObject& object = _graph[NrbfObjectRef{index}];
        return object.kind == NrbfObject::Kind::Class ? WriteClass(object, id) : WriteArray(object, id);
    }

    bool WriteClass(const NrbfObject& object, int32_t id) {
        const NrbfClassInfo* info = object.classInfo;
        if (info == nullptr) return Fail("a class object without a class");
        // Without member types, every member is written as a self-describing record. A class with
        // no members takes this form as well.
        bool typed = !info->memberTypes.empty();
        // The loops below index names and types by the position of the value, so the counts have
        // to agree before anything is written.
        if (object.values.size() != info->memberNames.size() ||
            (typed && info->memberTypes.size() != info->memberNames.size())) {
            return Fail("class " + info->name + ": member count does not match its description");
        }
        bool system = info->libraryName.empty();
        auto known = _classes.find(info);
        if (known != _classes.end()) {
            // The class was described by an earlier object, so its id stands in for names and
            // types; the member values follow in the same layout.
            Byte(NrbfRecordType::ClassWithId);
            Int32(id);
            Int32(known->second);
        } else {
            // Library records have to come before the class record opens, both for the class
            // itself and for the types of its members.
            if (!system) Library(info->libraryName);
            for (const NrbfMemberType& type : info->memberTypes) LibrariesOf(type);
            // The id of this first object doubles as the id of the class description. It is
            // entered before the members are written, so that a nested object of the same class
            // can already use the short form.
            _classes.emplace(info, id);
            if (typed) {
                Byte(system ? NrbfRecordType::SystemClassWithMembersAndTypes
                            : NrbfRecordType::ClassWithMembersAndTypes);
            } else {
                Byte(system ? NrbfRecordType::SystemClassWithMembers : NrbfRecordType::ClassWithMembers);
            }
            Int32(id);
            String(info->name);
            Int32(static_cast<int32_t>(info->memberNames.size()));
            for (const std::string& name : info->memberNames) String(name);
            if (typed) {
                // Two passes, because the stream holds all the binary type bytes first and then
                // the additional details of those types that have some.
                for (const NrbfMemberType& type : info->memberTypes)
                    Byte(static_cast<uint8_t>(type.binaryType));
                for (const NrbfMemberType& type : info->memberTypes) {
                    if (!TypeInfo(type)) return false;
                }
            }
            if (!system) Int32(_libraries.at(info->libraryName));
        }
        for (size_t i = 0; i < object.values.size(); ++i) {
            const NrbfMemberType* type = typed ? &info->memberTypes[i] : nullptr;
            // Only members declared primitive are written bare. A null elsewhere takes one record
            // per member, as runs are merged in arrays only.
            bool ok = type != nullptr && type->binaryType == NrbfBinaryType::Primitive
                          ? Primitive(object.values[i], type->primitiveType)
                          : ValueRecord(object.values[i], type);
            if (!ok) {
                // Each enclosing class adds its part as the failure travels up through in-place
                // objects, so the message lists the innermost member first.
                _error += " (member " + info->memberNames[i] + " of " + info->name + ")";
                return false;
            }
        }
        return true;
    }

    // Picks the shortest record that fits: one-dimensional arrays without offset and with
    // primitive, string or object elements have compact forms, and the rest use the general
    // BinaryArray record.
    bool WriteArray(const NrbfObject& object, int32_t id) {
        const NrbfArrayInfo& array = object.array;
        if (array.lengths.empty()) return Fail("an array without dimensions");
        uint64_t total = 1;
        for (int32_t length : array.lengths) {
            if (length < 0) return Fail("an array with a negative length");
            total *= static_cast<uint64_t>(length);
            if (total > object.values.size()) break;
        }
        if (total != object.values.size()) return Fail("an array's element count does not match its lengths");
        bool offset = array.arrayType == NrbfArrayType::SingleOffset ||
                      array.arrayType == NrbfArrayType::JaggedOffset ||
                      array.arrayType == NrbfArrayType::RectangularOffset;
        // Lower bounds are checked and written for the offset types only; on other arrays they are
        // ignored.
        if (offset && array.lowerBounds.size() != array.lengths.size()) {
            return Fail("an offset array without its lower bounds");
        }
        const NrbfMemberType& element = array.elementType;
        bool single = array.arrayType == NrbfArrayType::Single && array.lengths.size() == 1;
        if (single && element.binaryType == NrbfBinaryType::Primitive) {
            if (!IsNrbfValuePrimitive(element.primitiveType))
                return Fail("a primitive array without its type");
            Byte(NrbfRecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(array.lengths[0]);
            Byte(static_cast<uint8_t>(element.primitiveType));
            return Elements(object, element);
        }
        if (single &&
            (element.binaryType == NrbfBinaryType::String || element.binaryType == NrbfBinaryType::Object)) {
            Byte(element.binaryType == NrbfBinaryType::String ? NrbfRecordType::ArraySingleString
                                                              : NrbfRecordType::ArraySingleObject);
            Int32(id);
            Int32(array.lengths[0]);
            return Elements(object, element);
        }
        // As with classes, the library record must be out before the array record starts.
        LibrariesOf(element);
        Byte(NrbfRecordType::BinaryArray);
        Int32(id);
        Byte(static_cast<uint8_t>(array.arrayType));
        Int32(static_cast<int32_t>(array.lengths.size()));
        for (int32_t length : array.lengths) Int32(length);
        if (offset) {
            for (int32_t bound : array.lowerBounds) Int32(bound);
        }
        Byte(static_cast<uint8_t>(element.binaryType));
        if (!TypeInfo(element)) return false;
        return Elements(object, element);
    }

    // Primitive elements follow one another bare, so a null among them is an error. Other elements
    // are records, and there a run of nulls shrinks to one record.
    bool Elements(const NrbfObject& object, const NrbfMemberType& element) {
        if (element.binaryType == NrbfBinaryType::Primitive) {
            for (const NrbfValue& value : object.values) {
                if (!Primitive(value, element.primitiveType)) return false;
            }
            return true;
        }
        size_t nulls = 0;
        // One null takes 1 byte, 2 to 255 take 2 bytes because the count fits in one, and longer
        // runs take 5. So 300 nulls become the record byte and the int32 300. With no nulls
        // pending it writes nothing.
        auto flushNulls = [&] {
            if (nulls == 1) {
                Byte(NrbfRecordType::ObjectNull);
            } else if (nulls > 1 && nulls < 256) {
                Byte(NrbfRecordType::ObjectNullMultiple256);
                Byte(static_cast<uint8_t>(nulls));
            } else if (nulls >= 256) {
                Byte(NrbfRecordType::ObjectNullMultiple);
                Int32(static_cast<int32_t>(nulls));
            }
            nulls = 0;
        };
        for (const NrbfValue& value : object.values) {
            if (std::holds_alternative<NrbfNull>(value)) {
                ++nulls;
                continue;
            }
            // The pending nulls come before this value in the array, so they have to be written
            // first.
            flushNulls();
            if (!ValueRecord(value, &element)) return false;
        }
        // A run at the end of the array has no value after it to trigger the flush.
        flushNulls();
        return true;
    }

    const NrbfGraph& _graph;
    std::vector<uint8_t>& _out;
    std::string _error;
    // By object index; 0 means that no id has been given yet.
    std::vector<int32_t> _ids;
    // By object index; 1 once a value-type object has been written in place.
    std::vector<uint8_t> _inlineWritten;
    std::deque<uint32_t> _queue;
    // Starts at 1 because 0 marks a missing id in _ids. A root with a library and one string
    // member uses 1 for the root, 2 for the library and 3 for the string.
    int32_t _nextId = 1;
    std::unordered_map<std::string, int32_t> _libraries;
    // Keyed by address, not content: objects share a description only if they point to the same
    // NrbfClassInfo, and equal copies are each written in full.
    std::unordered_map<const NrbfClassInfo*, int32_t> _classes;
};

}  // namespace

// Whatever out held before is discarded. The error text is set on failure only, so a caller's
// string keeps its old content after success.
bool NrbfWriter::Write(const NrbfGraph& graph, std::vector<uint8_t>& out, std::string* error) {
    Writer writer(graph, out);
    if (writer.Run()) return true;
    if (error != nullptr) *error = writer.error();
    // A failure can come in the middle of a record, so the partial stream is dropped.
    out.clear();
    return false;
}

}  // namespace Engine
