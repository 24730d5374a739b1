/*
 * Decodes an MS-NRBF stream into a graph in one forward pass, followed by a pass that links
 * references. Run checks the header and hands each top-level record to Referenceable, which passes
 * classes and arrays on to Class and Array; these call ValueRecord for their slots, which may lead
 * back to Referenceable for nested records. References are noted as fixups, since their target may
 * come later, and Resolve fills them in once the stream has ended. The reading methods return
 * false on failure, the first message is kept, and Read then drops the partial graph.
 */
#include "engine/Serialization/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

namespace Engine {

// Raw copies numbers from the stream byte for byte, and the format stores them little-endian.
static_assert(std::endian::native == std::endian::little, "the stream reader assumes a little-endian host");

namespace {

// Bounds the list of lengths that an array record can make the reader allocate.
constexpr int32_t kMaxRank = 32;

class Reader {
public:
    // Holds references to options and result, so both must outlive the reader; the graph is built
    // directly inside the result.
    Reader(std::span<const uint8_t> data, const NrbfReadOptions& options, NrbfReadResult& result)
        : _data(data), _options(options), _result(result), _graph(result.graph) {}

    bool Run() {
        // Room for the objects a stream of this size usually holds, bounded for huge inputs.
        size_t expected = std::min<size_t>(_data.size() / 24, 1 << 16);
        // This is only a reservation, not a limit. A 2400-byte stream reserves 100 slots, and from
        // 1.5 MiB upwards the figure stays at 65536.
        _graph.Reserve(expected);
        _objectsById.reserve(expected);
        uint8_t type = 0;
        int32_t rootId = 0;
        int32_t headerId = 0;
        int32_t major = 0;
        int32_t minor = 0;
        if (!Byte(type)) return false;
        if (type != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
            return Fail("the stream does not start with a header record");
        }
        if (!Int32(rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unsupported stream version");
        while (true) {
            // Data that ends before a MessageEnd record is an error, even if every object was
            // complete.
            if (!Byte(type)) return false;
            auto record = static_cast<NrbfRecordType>(type);
            if (record == NrbfRecordType::MessageEnd) break;
            // Library records hold no object; they only name a library for the class records after
            // them.
            if (record == NrbfRecordType::BinaryLibrary) {
                if (!Library()) return false;
                continue;
            }
            if (!IsReferenceable(record))
                return Fail("record type " + std::to_string(type) + " is not allowed here");
            // The value can be dropped because an object is already in the graph and a string in
            // _stringsById, where references find them by id.
            NrbfValue ignored;
            if (!Referenceable(record, 0, ignored)) return false;
        }
        // Counts up to and including the MessageEnd byte; anything after it is left unread.
        _result.bytesRead = _pos;
        return Resolve(rootId);
    }

private:
    // A slot to fill in later. It is addressed by object index and value position because a
    // pointer would dangle when the graph's object list grows.
    struct Fixup {
        uint32_t object;
        uint32_t value;
        int32_t id;
    };

    bool Fail(const std::string& message) {
        // Callers up the chain may fail again, so only the first message is kept. The offset is
        // the current read position, which is usually just past the offending bytes.
        if (_result.error.empty()) _result.error = "offset " + std::to_string(_pos) + ": " + message;
        return false;
    }

    size_t Remaining() const { return _data.size() - _pos; }

    // What the graph holds for the stream, against a budget that grows with the stream's size:
    // references and repeated class records must not turn a small file into a huge graph.
    bool Charge(size_t bytes) {
        size_t budget = _options.maxDecodedBytesPerByte * _data.size() + _options.minDecodedBytes;
        // Subtracting keeps the test free of overflow: _decoded never exceeds the budget, which is
        // constant for a given stream. With 10 bytes allowed per stream byte and a minimum of
        // 1000, a 50-byte stream may decode to 1500 bytes.
        if (bytes > budget - _decoded) return Fail("the stream decodes to more than its size allows");
        _decoded += bytes;
        return true;
    }
    // Called before _pos advances, which keeps _pos within the data and Remaining from wrapping
    // round.
    bool Need(size_t bytes) {
        if (Remaining() < bytes) return Fail("unexpected end of stream");
        return true;
    }
    template <typename T>
    bool Raw(T& value) {
        if (!Need(sizeof(T))) return false;
        // Copies instead of casting the pointer, as values in the stream have no alignment.
        std::memcpy(&value, _data.data() + _pos, sizeof(T));
        _pos += sizeof(T);
        return true;
    }
    bool Byte(uint8_t& value) { return Raw(value); }
    bool Int32(int32_t& value) { return Raw(value); }

    // Reads a length in groups of 7 bits, lowest first, where the top bit of a byte means that
    // another follows. The bytes AC 02 give 44 + (2 << 7) = 300. The text itself is copied as it
    // stands, without checking its encoding.
    bool String(std::string& text) {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t part = 0;
            if (!Byte(part)) return false;
            // The fifth byte may add only three bits, which keeps the length within 31 bits. The
            // mask also covers the continuation bit, so a sixth byte is never read.
            if (shift == 28 && (part & 0xF8) != 0) return Fail("string length out of range");
            length |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        // Both checks come before the copy, so a false length cannot cause a large allocation.
        if (length > _options.maxStringBytes) return Fail("string longer than the limit");
        if (!Need(length)) return false;
        text.assign(reinterpret_cast<const char*>(_data.data() + _pos), length);
        _pos += length;
        return true;
    }

    // Reads one UTF-8 character of one to three bytes into a single UTF-16 unit. E2 82 AC becomes
    // 2, then 0x82, then 0x20AC. Four-byte sequences are refused because they would need two
    // units.
    bool Char(char16_t& c) {
        uint8_t first = 0;
        if (!Byte(first)) return false;
        if (first < 0x80) {
            c = first;
            return true;
        }
        int extra = (first & 0xE0) == 0xC0 ? 1 : ((first & 0xF0) == 0xE0 ? 2 : -1);
        if (extra < 0) return Fail("invalid UTF-8 in a char value");
        uint32_t code = first & (extra == 1 ? 0x1F : 0x0F);
        for (int i = 0; i < extra; ++i) {
            uint8_t next = 0;
            if (!Byte(next)) return false;
            if ((next & 0xC0) != 0x80) return Fail("invalid UTF-8 in a char value");
            code = (code << 6) | (next & 0x3F);
        }
        // Three bytes carry at most 4 + 6 + 6 = 16 bits, so the cast loses nothing.
        c = static_cast<char16_t>(code);
        return true;
    }

    // Reads a bare value whose type is already known, from a class description, an array header or
    // a type code just before it.
    bool Primitive(NrbfPrimitiveType type, NrbfValue& value) {
        switch (type) {
            case NrbfPrimitiveType::Boolean: {
                uint8_t v = 0;
                if (!Byte(v)) return false;
                // Any byte other than 0 counts as true.
                value = v != 0;
                return true;
            }
            case NrbfPrimitiveType::Byte:
                return RawValue<uint8_t>(value);
            case NrbfPrimitiveType::SByte:
                return RawValue<int8_t>(value);
            case NrbfPrimitiveType::Int16:
                return RawValue<int16_t>(value);
            case NrbfPrimitiveType::UInt16:
                return RawValue<uint16_t>(value);
            case NrbfPrimitiveType::Int32:
                return RawValue<int32_t>(value);
            case NrbfPrimitiveType::UInt32:
                return RawValue<uint32_t>(value);
            case NrbfPrimitiveType::Int64:
                return RawValue<int64_t>(value);
            case NrbfPrimitiveType::UInt64:
                return RawValue<uint64_t>(value);
            case NrbfPrimitiveType::Single:
                return RawValue<float>(value);
            case NrbfPrimitiveType::Double:
                return RawValue<double>(value);
            case NrbfPrimitiveType::Char: {
                NrbfChar c;
                if (!Char(c.value)) return false;
                value = c;
                return true;
            }
            case NrbfPrimitiveType::Decimal: {
                NrbfDecimal d;
                // A decimal is stored as text in the stream and kept that way, without being
                // parsed here.
                if (!String(d.text)) return false;
                value = std::move(d);
                return true;
            }
            case NrbfPrimitiveType::TimeSpan: {
                NrbfTimeSpan span;
                if (!Raw(span.ticks)) return false;
                value = span;
                return true;
            }
            case NrbfPrimitiveType::DateTime: {
                uint64_t raw = 0;
                if (!Raw(raw)) return false;
                // Not every 64-bit pattern is a date, so the conversion can refuse one.
                std::optional<DateTime> date = DateTime::FromBinaryRaw(raw);
                if (!date) return Fail("date out of range");
                value = *date;
                return true;
            }
            default:
                return Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
        }
    }
    // Reads into a local of exactly type T, so that the variant takes that alternative.
    template <typename T>
    bool RawValue(NrbfValue& value) {
        T v{};
        if (!Raw(v)) return false;
        value = v;
        return true;
    }

    bool PrimitiveType(NrbfPrimitiveType& type) {
        uint8_t code = 0;
        if (!Byte(code)) return false;
        type = static_cast<NrbfPrimitiveType>(code);
        // Rejects a bad code where it is read, before a member or array relies on it.
        if (!IsNrbfValuePrimitive(type)) return Fail("invalid primitive type " + std::to_string(code));
        return true;
    }

    // Runs the optional hook on class names as they are read, both those of class records and
    // those inside member or element types.
    void Bind(std::string& name) {
        if (_options.bindTypeName) _options.bindTypeName(name);
    }

    bool Library() {
        int32_t id = 0;
        std::string name;
        if (!Int32(id) || !String(name)) return false;
        // emplace leaves an existing entry alone, so a repeated id is reported instead of
        // replacing the name.
        if (!_libraries.emplace(id, std::move(name)).second) return Fail("library id used twice");
        return true;
    }

    // A library must be declared earlier in the stream than the class that refers to it.
    bool LibraryName(std::string& name) {
        int32_t id = 0;
        if (!Int32(id)) return false;
        auto found = _libraries.find(id);
        if (found == _libraries.end()) return Fail("reference to an unknown library");
        name = found->second;
        return true;
    }

    // Reads the details that follow a type code, so binaryType must already be set. Primitive
    // kinds carry a primitive code, system classes a name, and other classes a name and a library
    // id; the remaining kinds carry nothing.
    bool TypeInfo(NrbfMemberType& type) {
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                return PrimitiveType(type.primitiveType);
            case NrbfBinaryType::SystemClass:
                if (!String(type.className)) return false;
                Bind(type.className);
                return true;
            case NrbfBinaryType::Class:
                if (!String(type.className) || !LibraryName(type.libraryName)) return false;
                Bind(type.className);
                return true;
            default:
                return true;
        }
    }

    bool BinaryType(NrbfBinaryType& type) {
        uint8_t code = 0;
        if (!Byte(code)) return false;
        // Relies on PrimitiveArray being the highest value of the enumeration.
        if (code > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) return Fail("invalid member type");
        type = static_cast<NrbfBinaryType>(code);
        return true;
    }

    // Checks an id and counts the record, but does not register it; the caller does that. Objects
    // and strings share one set of ids, so that a reference has a single meaning.
    bool NewId(int32_t id) {
        if (id == 0) return Fail("object id 0");
        if (_objectsById.contains(id) || _stringsById.contains(id)) return Fail("object id used twice");
        if (++_records > _options.maxRecords) return Fail("more records than the limit");
        return true;
    }

    // Lists the records that carry an object id. Run and ValueRecord both test this before calling
    // Referenceable, whose default branch treats whatever remains as a class.
    static bool IsReferenceable(NrbfRecordType type) {
        switch (type) {
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::BinaryObjectString:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    // A class, array or string record; depth counts the in-place records around it.
    bool Referenceable(NrbfRecordType type, int depth, NrbfValue& value) {
        // Class, Array and ValueRecord call one another recursively, so this limit also bounds the
        // call stack.
        if (depth > _options.maxDepth) return Fail("records nested deeper than the limit");
        switch (type) {
            case NrbfRecordType::BinaryObjectString: {
                int32_t id = 0;
                std::string text;
                // Charged twice because two copies are made: one kept for later references and one
                // returned as the value.
                if (!Int32(id) || !String(text) || !NewId(id) || !Charge(2 * text.size())) return false;
                _stringsById.emplace(id, text);
                value = std::move(text);
                return true;
            }
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                return Array(type, depth, value);
            default:
                return Class(type, depth, value);
        }
    }

    // Reads a class instance. A ClassWithId record reuses the description of an earlier record,
    // named by that record's id; the other kinds spell out their own names and, when typed, the
    // member types.
    bool Class(NrbfRecordType type, int depth, NrbfValue& value) {
        int32_t id = 0;
        const NrbfClassInfo* info = nullptr;
        if (type == NrbfRecordType::ClassWithId) {
            int32_t metadataId = 0;
            if (!Int32(id) || !Int32(metadataId)) return false;
            auto found = _classesById.find(metadataId);
            if (found == _classesById.end()) return Fail("class record refers to an unknown class");
            info = found->second;
        } else {
            NrbfClassInfo read;
            int32_t count = 0;
            if (!Int32(id) || !String(read.name) || !Int32(count)) return false;
            // Each member name takes at least its length byte, so a count above the remaining
            // bytes cannot be genuine. Checking first keeps the resize below in proportion to the
            // stream.
            if (count < 0 || static_cast<size_t>(count) > _options.maxMembers ||
                static_cast<size_t>(count) > Remaining()) {
                return Fail("invalid member count");
            }
            read.memberNames.resize(static_cast<size_t>(count));
            for (std::string& name : read.memberNames) {
                if (!String(name)) return false;
            }
            bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                         type == NrbfRecordType::ClassWithMembersAndTypes;
            if (typed) {
                read.memberTypes.resize(static_cast<size_t>(count));
                // All type codes come first and their details follow in the same order, hence two
                // loops over the members.
                for (NrbfMemberType& member : read.memberTypes) {
                    if (!BinaryType(member.binaryType)) return false;
                }
                for (NrbfMemberType& member : read.memberTypes) {
                    if (!TypeInfo(member)) return false;
                }
            }
            if (type == NrbfRecordType::ClassWithMembers ||
                type == NrbfRecordType::ClassWithMembersAndTypes) {
                if (!LibraryName(read.libraryName)) return false;
            }
            Bind(read.name);
            info = _graph.AddClassInfo(std::move(read));
        }
        if (!NewId(id)) return false;
        // Registered before the members are read, so that a nested instance can already reuse this
        // class. ClassWithId records are not registered and cannot serve as the source for others.
        if (type != NrbfRecordType::ClassWithId) _classesById.emplace(id, info);
        size_t count = info->memberNames.size();
        // Every member value takes at least one byte.
        if (count > Remaining()) return Fail("unexpected end of stream");
        // Charged before the values are allocated: a short ClassWithId record can repeat a class
        // with many members.
        if (!Charge(sizeof(NrbfObject) + count * sizeof(NrbfValue))) return false;
        NrbfObject object;
        object.kind = NrbfObject::Kind::Class;
        object.classInfo = info;
        object.values.resize(count);
        // An instance written inside another record is taken to be a value type; one at the top
        // level is not.
        object.isValueType = depth > 0;
        // Added before its members are read, because fixups need its index. Nested objects
        // therefore get higher indexes than the object around them.
        NrbfObjectRef ref = _graph.AddObject(std::move(object));
        _objectsById.emplace(id, ref.index);
        for (size_t i = 0; i < count; ++i) {
            NrbfValue member;
            // A member declared primitive is stored as a bare value with no record byte. Without
            // type information, or for other kinds, each value is a record that says what it is.
            if (!info->memberTypes.empty() && info->memberTypes[i].binaryType == NrbfBinaryType::Primitive) {
                if (!Primitive(info->memberTypes[i].primitiveType, member)) return false;
            } else {
                // Required by the call but not used here, since null runs are refused outside
                // arrays.
                size_t nulls = 0;
                if (!ValueRecord(ref.index, static_cast<uint32_t>(i), depth, false, member, nulls))
                    return false;
            }
            // Looks the object up again for every member, as reading a nested record may have
            // moved the graph's objects.
            _graph[ref].values[i] = std::move(member);
        }
        value = ref;
        return true;
    }

    // Reads an array. BinaryArray describes its own shape and element type, while the three short
    // forms are one-dimensional and imply most of it. Elements of every rank are read as one flat
    // list.
    bool Array(NrbfRecordType type, int depth, NrbfValue& value) {
        int32_t id = 0;
        NrbfArrayInfo info;
        if (!Int32(id)) return false;
        if (type == NrbfRecordType::BinaryArray) {
            uint8_t arrayType = 0;
            int32_t rank = 0;
            if (!Byte(arrayType) || !Int32(rank)) return false;
            if (arrayType > static_cast<uint8_t>(NrbfArrayType::RectangularOffset))
                return Fail("invalid array type");
            info.arrayType = static_cast<NrbfArrayType>(arrayType);
            if (rank < 1 || rank > kMaxRank) return Fail("invalid array rank");
            info.lengths.resize(static_cast<size_t>(rank));
            for (int32_t& length : info.lengths) {
                if (!Int32(length)) return false;
                if (length < 0) return Fail("negative array length");
            }
            // Only the offset kinds store lower bounds, one per dimension, after all the lengths.
            if (info.arrayType == NrbfArrayType::SingleOffset ||
                info.arrayType == NrbfArrayType::JaggedOffset ||
                info.arrayType == NrbfArrayType::RectangularOffset) {
                info.lowerBounds.resize(static_cast<size_t>(rank));
                for (int32_t& bound : info.lowerBounds) {
                    if (!Int32(bound)) return false;
                }
            }
            if (!BinaryType(info.elementType.binaryType) || !TypeInfo(info.elementType)) return false;
        } else {
            int32_t length = 0;
            if (!Int32(length)) return false;
            if (length < 0) return Fail("negative array length");
            info.lengths = {length};
            if (type == NrbfRecordType::ArraySinglePrimitive) {
                info.elementType.binaryType = NrbfBinaryType::Primitive;
                if (!PrimitiveType(info.elementType.primitiveType)) return false;
            } else {
                info.elementType.binaryType = type == NrbfRecordType::ArraySingleString
                                                  ? NrbfBinaryType::String
                                                  : NrbfBinaryType::Object;
            }
        }
        if (!NewId(id)) return false;
        // _elements never exceeds the limit, so this cannot wrap. The limit is shared by all
        // arrays in the stream.
        size_t budget = _options.maxTotalElements - _elements;
        size_t total = 1;
        for (int32_t length : info.lengths) {
            // Dividing tests the product before it can overflow. With a budget of 100 and lengths
            // 10 and 20, total is 10 at the second length and 10 > 100 / 20 refuses it. The test
            // on zero avoids dividing by it.
            if (length != 0 && total > budget / static_cast<size_t>(length)) {
                return Fail("more array elements than the limit");
            }
            total *= static_cast<size_t>(length);
        }
        if (total > budget) return Fail("more array elements than the limit");
        bool primitive = info.elementType.binaryType == NrbfBinaryType::Primitive;
        size_t minBytes =
            primitive ? static_cast<size_t>(NrbfPrimitiveMinSize(info.elementType.primitiveType)) : 0;
        // Refuses an impossible count before allocating: with a minimum of 4 bytes and 20 bytes
        // left, 6 elements fail because 6 > 5. The minimum must not be 0 for any type that
        // PrimitiveType accepts.
        if (primitive && total > Remaining() / minBytes) return Fail("unexpected end of stream");
        // Arrays of records have no such minimum, as one short null run can cover many slots; this
        // charge is what ties their size to the stream.
        if (!Charge(sizeof(NrbfObject) + total * sizeof(NrbfValue))) return false;
        _elements += total;
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        object.array = std::move(info);
        object.values.resize(total);
        object.isValueType = false;
        NrbfObjectRef ref = _graph.AddObject(std::move(object));
        _objectsById.emplace(id, ref.index);
        // Read from the stored object because info has been moved from, and copied so that it does
        // not depend on where the object lives.
        NrbfPrimitiveType primitiveType = _graph[ref].array.elementType.primitiveType;
        // The loop has no step of its own, because a null run advances i by more than one.
        for (size_t i = 0; i < total;) {
            NrbfValue element;
            size_t nulls = 0;
            if (primitive) {
                if (!Primitive(primitiveType, element)) return false;
            } else if (!ValueRecord(ref.index, static_cast<uint32_t>(i), depth, true, element, nulls)) {
                return false;
            }
            if (nulls > 1) {
                // At slot 4 of 10, a run of 6 ends the array exactly, while a run of 7 fails. A
                // single null takes the ordinary path below instead.
                if (nulls > total - i) return Fail("null run longer than the array");
                i += nulls;  // the slots are null already
                continue;
            }
            _graph[ref].values[i] = std::move(element);
            ++i;
        }
        value = ref;
        return true;
    }

    // A member or element value that is a record of its own. Sets nulls to the count of a null
    // record (arrays only accept runs longer than one).
    bool ValueRecord(uint32_t owner, uint32_t slot, int depth, bool inArray, NrbfValue& value,
                     size_t& nulls) {
        // Library records may stand in front of a value, so the loop skips past them until it
        // reaches the value itself.
        while (true) {
            uint8_t code = 0;
            if (!Byte(code)) return false;
            auto type = static_cast<NrbfRecordType>(code);
            switch (type) {
                case NrbfRecordType::BinaryLibrary:
                    if (!Library()) return false;
                    continue;
                case NrbfRecordType::ObjectNull:
                    value = NrbfNull{};
                    nulls = 1;
                    return true;
                case NrbfRecordType::ObjectNullMultiple256: {
                    uint8_t count = 0;
                    if (!Byte(count)) return false;
                    // A class member takes exactly one value, so runs belong in arrays. A count of
                    // 0 would otherwise be stored as one null, because the caller always fills a
                    // slot when nulls is not above 1.
                    if (!inArray || count == 0) return Fail("misplaced null run");
                    value = NrbfNull{};
                    nulls = count;
                    return true;
                }
                case NrbfRecordType::ObjectNullMultiple: {
                    int32_t count = 0;
                    if (!Int32(count)) return false;
                    if (!inArray || count <= 0) return Fail("misplaced null run");
                    value = NrbfNull{};
                    nulls = static_cast<size_t>(count);
                    return true;
                }
                case NrbfRecordType::MemberReference: {
                    int32_t id = 0;
                    if (!Int32(id)) return false;
                    // The id is not looked up yet, as the object may appear later in the stream.
                    // The slot holds null until Resolve replaces it.
                    _fixups.push_back({owner, slot, id});
                    value = NrbfNull{};
                    return true;
                }
                // A primitive in a slot of no fixed primitive type brings its own type code.
                case NrbfRecordType::MemberPrimitiveTyped: {
                    NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
                    return PrimitiveType(primitive) && Primitive(primitive, value);
                }
                default:
                    if (!IsReferenceable(type)) {
                        return Fail("record type " + std::to_string(code) + " is not allowed here");
                    }
                    // Only records written inside others raise the depth; objects linked by
                    // reference do not.
                    return Referenceable(type, depth + 1, value);
            }
        }
    }

    // Runs after the whole stream is read, when every id is known. An id is in at most one of the
    // two maps, so the order of the lookups does not matter.
    bool Resolve(int32_t rootId) {
        for (const Fixup& fixup : _fixups) {
            NrbfValue& slot = _graph[NrbfObjectRef{fixup.object}].values[fixup.value];
            if (auto object = _objectsById.find(fixup.id); object != _objectsById.end()) {
                slot = NrbfObjectRef{object->second};
            } else if (auto text = _stringsById.find(fixup.id); text != _stringsById.end()) {
                // Each reference to a string gets a copy of it.
                if (!Charge(text->second.size())) return false;
                slot = text->second;
            } else {
                return Fail("reference to unknown object id " + std::to_string(fixup.id));
            }
        }
        auto root = _objectsById.find(rootId);
        // Only _objectsById is searched, so a stream whose root is a plain string is refused.
        if (root == _objectsById.end()) return Fail("the root object is not in the stream");
        _graph.root = NrbfObjectRef{root->second};
        return _options.allowCycles || CheckAcyclic();
    }

    // Depth-first walk from the root; meeting an object that is still on the path is a cycle.
    bool CheckAcyclic() {
        // OnPath marks the ancestors of the object being visited, and Done marks those fully
        // explored. Objects that the root does not reach stay Unseen and are not checked.
        enum : uint8_t { Unseen, OnPath, Done };
        std::vector<uint8_t> state(_graph.ObjectCount(), Unseen);
        // Pairs an object with the next value to look at. Keeping the path here instead of
        // recursing means that long reference chains do not use up the call stack.
        std::vector<std::pair<uint32_t, size_t>> path;
        path.push_back({_graph.root.index, 0});
        state[_graph.root.index] = OnPath;
        while (!path.empty()) {
            // Both names refer into path, so they must not be used after the push_back below,
            // which may move its contents. That is why the inner loop breaks straight after it and
            // the end of the loop calls path.back() again.
            auto& [index, next] = path.back();
            const std::vector<NrbfValue>& values = _graph[NrbfObjectRef{index}].values;
            bool descended = false;
            while (next < values.size()) {
                const auto* ref = std::get_if<NrbfObjectRef>(&values[next++]);
                if (ref == nullptr) continue;
                // Only an ancestor counts as a cycle. If A refers to B and C, and both refer to D,
                // then D is Done at the second meeting and is skipped.
                if (state[ref->index] == OnPath)
                    return Fail("reference cycle through object " + std::to_string(ref->index));
                if (state[ref->index] == Unseen) {
                    state[ref->index] = OnPath;
                    path.push_back({ref->index, 0});
                    descended = true;
                    break;
                }
            }
            if (!descended) {
                // No references are left to follow, so the parent resumes at the value after the
                // one that led here.
                state[path.back().first] = Done;
                path.pop_back();
            }
        }
        return true;
    }

    std::span<const uint8_t> _data;
    size_t _pos = 0;
    const NrbfReadOptions& _options;
    NrbfReadResult& _result;
    NrbfGraph& _graph;
    // Maps stream ids, which can be any nonzero number, to the graph's own consecutive indexes.
    std::unordered_map<int32_t, uint32_t> _objectsById;
    std::unordered_map<int32_t, std::string> _stringsById;
    // The descriptions belong to the graph; the key is the id of the record that introduced the
    // class.
    std::unordered_map<int32_t, const NrbfClassInfo*> _classesById;
    std::unordered_map<int32_t, std::string> _libraries;
    std::vector<Fixup> _fixups;
    // Running totals for the whole stream, checked against the limits on records, elements and
    // decoded bytes.
    size_t _records = 0;
    size_t _elements = 0;
    size_t _decoded = 0;
};

}  // namespace

NrbfReadResult NrbfReader::Read(std::span<const uint8_t> data, const NrbfReadOptions& options) {
    NrbfReadResult result;
    Reader reader(data, options, result);
    if (!reader.Run()) {
        if (result.error.empty()) result.error = "invalid stream";
        // Drops whatever was built so far, so a failed read returns an empty graph next to its
        // message.
        result.graph = NrbfGraph();
    }
    return result;
}

}  // namespace Engine
