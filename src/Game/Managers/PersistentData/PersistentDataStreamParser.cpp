/*
 * Turns values of the object graph back into save data. A composite reader resolves its reference
 * through ClassObject or ArrayObject, charges the budget, then hands the inner values to the Get
 * overloads, which accept one kind each. The Record and List templates in the header drive these
 * readers and add the member or element to the error on the way out. Budget, error and warnings
 * belong to the Parser and accumulate over the whole read. After a false result the output may be
 * partly filled.
 */
#include "Game/Managers/PersistentData/PersistentDataStreamFormat.h"

#include <unordered_set>

namespace Game::Managers {

using Engine::NrbfNull;
using Engine::NrbfObject;
using Engine::NrbfObjectRef;
using Engine::NrbfValue;
using Parser = PersistentDataStreamFormat::Parser;

namespace {

// The held kind must match exactly, with no widening or narrowing: an Int64 holding 5 is refused
// where an Int32 is expected. On failure the output keeps its old value.
template <typename T>
bool GetPrimitive(Parser& parser, const NrbfValue& value, T& out, const char* expected) {
    if (const T* held = std::get_if<T>(&value)) {
        out = *held;
        return true;
    }
    return parser.Fail(std::string("expected ") + expected);
}

}  // namespace

// The first message wins, so the innermost cause survives while callers unwind. The constant false
// lets a reader fail and return in one statement.
bool Parser::Fail(std::string message) {
    if (_error.empty()) _error = std::move(message);
    return false;
}

// Comparing before subtracting keeps the unsigned budget from wrapping: with 5 left, a request for
// 6 fails and the 5 remain. Units are not given back, so an object reached through two references
// is paid for twice.
bool Parser::Spend(size_t units) {
    if (units > _budget) return Fail("the record is larger than any save record can be");
    _budget -= units;
    return true;
}

// Record passes the table's primary field name, so entries here must be spelled like Field::name,
// not like the alternate name. A missing member listed here causes neither a warning nor the
// repaired flag.
bool Parser::AddedLater(std::string_view memberName) {
    for (std::string_view name :
         {"<fillTicketsSpeed>k__BackingField", "<ticketsCapacityFactor>k__BackingField", "timerKeyDict",
          "timerPersistentDatasList", "eventData"}) {
        if (memberName == name) return true;
    }
    return false;
}

// The set drops repeats for the parser's lifetime: the same unknown member in 50 list elements
// gives one warning. The insert copies the message, so moving it afterwards is fine.
void Parser::Warn(std::string message) {
    if (_warned.insert(message).second) _warnings.push_back(std::move(message));
}

bool Parser::Get(const NrbfValue& value, int32_t& out) {
    return GetPrimitive(*this, value, out, "an Int32");
}
bool Parser::Get(const NrbfValue& value, int64_t& out) {
    return GetPrimitive(*this, value, out, "an Int64");
}
bool Parser::Get(const NrbfValue& value, float& out) {
    return GetPrimitive(*this, value, out, "a Single");
}
bool Parser::Get(const NrbfValue& value, bool& out) {
    return GetPrimitive(*this, value, out, "a Boolean");
}
bool Parser::Get(const NrbfValue& value, Engine::DateTime& out) {
    return GetPrimitive(*this, value, out, "a DateTime");
}

// Null and the empty string stay distinct: null resets the text, while an empty string is stored
// as a present value.
bool Parser::Get(const NrbfValue& value, PersistentData::Text& out) {
    if (std::holds_alternative<NrbfNull>(value)) {
        out.reset();
        return true;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        out = *text;
        return true;
    }
    return Fail("expected a string");
}

// Null is not a reference and fails here, so readers that accept null must test for it first. The
// result points into the graph and is owned by it.
const NrbfObject* Parser::ClassObject(const NrbfValue& value, std::string_view expected, bool prefix) {
    const auto* ref = std::get_if<NrbfObjectRef>(&value);
    if (ref == nullptr || !_graph.Contains(*ref)) {
        Fail("expected an object of class " + std::string(expected));
        return nullptr;
    }
    const NrbfObject& object = _graph[*ref];
    if (object.kind != NrbfObject::Kind::Class || object.classInfo == nullptr) {
        Fail("expected an object of class " + std::string(expected) + ", found an array");
        return nullptr;
    }
    const std::string& name = object.classInfo->name;
    // Generic class names go on to name the library of their type arguments, so those callers
    // compare only the start.
    bool matches = prefix ? name.starts_with(expected) : name == expected;
    if (!matches) {
        Fail("found class " + name.substr(0, 200) + " where " + std::string(expected) + " belongs");
        return nullptr;
    }
    return &object;
}

const NrbfObject* Parser::ArrayObject(const NrbfValue& value) {
    const auto* ref = std::get_if<NrbfObjectRef>(&value);
    if (ref == nullptr || !_graph.Contains(*ref)) {
        Fail("expected an array");
        return nullptr;
    }
    const NrbfObject& object = _graph[*ref];
    if (object.kind != NrbfObject::Kind::Array || object.array.lengths.size() != 1) {
        Fail("expected a one-dimensional array");
        return nullptr;
    }
    return &object;
}

bool Parser::Get(const NrbfValue& value, Engine::BigInteger& out) {
    const NrbfObject* object = ClassObject(value, BigIntegerName);
    if (object == nullptr || !Spend(1)) return false;
    const NrbfValue* sign = object->FindMember("_sign");
    const NrbfValue* bits = object->FindMember("_bits");
    int32_t signValue = 0;
    if (sign == nullptr) return Fail("a big value without its sign");
    if (!Get(*sign, signValue)) return false;
    // Small numbers have no word array and sit in _sign itself: _sign 7 with null _bits is 7.
    // Otherwise _sign carries only the sign and _bits the magnitude in 32-bit words.
    if (bits == nullptr || std::holds_alternative<NrbfNull>(*bits)) {
        out = Engine::BigInteger(signValue);
        return true;
    }
    const NrbfObject* words = ArrayObject(*bits);
    // Paying for the words before the reserve below keeps that allocation within the budget.
    if (words == nullptr || !Spend(words->values.size())) return false;
    std::vector<uint32_t> magnitude;
    magnitude.reserve(words->values.size());
    for (const NrbfValue& word : words->values) {
        const auto* w = std::get_if<uint32_t>(&word);
        if (w == nullptr) return Fail("a big value whose words are not UInt32");
        magnitude.push_back(*w);
    }
    out = Engine::BigInteger::FromSignAndBits(signValue, magnitude);
    return true;
}

// Requires count to be at most the array's length, since elements are indexed unchecked. ListItems
// verifies this for IntList, and IntArray passes the length itself.
bool Parser::Int32Elements(const NrbfObject& array, size_t count, std::vector<int32_t>& out) {
    if (!Spend(count)) return false;
    out.clear();
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto* v = std::get_if<int32_t>(&array.values[i]);
        if (v == nullptr) return Fail("expected Int32 elements");
        out.push_back(*v);
    }
    return true;
}

// Charges only for the list object; the caller pays for the elements. Success with null items
// means an empty list.
bool Parser::ListItems(const NrbfValue& value, const std::string& classPrefix, const NrbfObject*& items,
                       size_t& size) {
    items = nullptr;
    size = 0;
    if (std::holds_alternative<NrbfNull>(value)) return true;
    const NrbfObject* list = ClassObject(value, classPrefix, true);
    if (list == nullptr || !Spend(1)) return false;
    const NrbfValue* itemsValue = list->FindMember("_items");
    const NrbfValue* sizeValue = list->FindMember("_size");
    int32_t count = 0;
    if (itemsValue == nullptr || sizeValue == nullptr) return Fail("a list without its items or size");
    if (!Get(*sizeValue, count)) return false;
    // Must come before the cast to size_t below, which would turn -1 into a huge count.
    if (count < 0) return Fail("a list with a negative size");
    if (std::holds_alternative<NrbfNull>(*itemsValue)) {
        if (count != 0) return Fail("a list with a size but no items");
        return true;
    }
    items = ArrayObject(*itemsValue);
    if (items == nullptr) return false;
    // The array may be longer than the list because it includes spare capacity: 5 elements in 8
    // slots give size 5, and the last three slots are ignored.
    if (static_cast<size_t>(count) > items->values.size()) return Fail("a list larger than its item array");
    size = static_cast<size_t>(count);
    return true;
}

bool Parser::IntList(const NrbfValue& value, std::vector<int32_t>& out) {
    const NrbfObject* items = nullptr;
    size_t size = 0;
    if (!ListItems(value, std::string(IntListPrefix), items, size)) return false;
    // Reached for a null list and for a list with null items; both read as empty.
    if (items == nullptr) {
        out.clear();
        return true;
    }
    return Int32Elements(*items, size, out);
}

bool Parser::IntArray(const NrbfValue& value, std::vector<int32_t>& out) {
    if (std::holds_alternative<NrbfNull>(value)) {
        out.clear();
        return true;
    }
    const NrbfObject* array = ArrayObject(value);
    return array != nullptr && Int32Elements(*array, array->values.size(), out);
}

bool Parser::Dictionary(const NrbfValue& value, PersistentData::TimerKeyDictionary& out) {
    out.clear();
    if (std::holds_alternative<NrbfNull>(value)) return true;
    const NrbfObject* dictionary = ClassObject(value, DictionaryPrefix, true);
    if (dictionary == nullptr || !Spend(1)) return false;
    // The prefix match fixes only the key type, so the value type is looked for in the rest of the
    // name.
    if (dictionary->classInfo->name.find(DateTimeArgument) == std::string::npos) {
        return Fail("a dictionary whose values are not dates");
    }
    const NrbfValue* pairs = dictionary->FindMember("KeyValuePairs");
    // An empty dictionary is written without its pairs, so their absence is not an error.
    if (pairs == nullptr || std::holds_alternative<NrbfNull>(*pairs)) return true;
    const NrbfObject* array = ArrayObject(*pairs);
    if (array == nullptr) return false;
    // The views refer to strings held by the graph, which outlive this set.
    std::unordered_set<std::string_view> keys;
    keys.reserve(array->values.size());
    for (const NrbfValue& element : array->values) {
        const NrbfObject* pair = ClassObject(element, KeyValuePairPrefix, true);
        if (pair == nullptr || !Spend(1)) return false;
        const NrbfValue* key = pair->FindMember("key");
        const NrbfValue* start = pair->FindMember("value");
        const auto* text = key != nullptr ? std::get_if<std::string>(key) : nullptr;
        if (text == nullptr) return Fail("a dictionary entry without a text key");
        Engine::DateTime date;
        if (start == nullptr) return Fail("a dictionary entry without a value");
        if (!Get(*start, date)) return false;
        // Checked after the date is read, so a repeated key with a malformed date still fails the
        // read. For "a" with date 1, then "a" with date 2, only date 1 is kept.
        if (!keys.insert(*text).second) {
            Warn("key timer \"" + text->substr(0, 100) + "\" appears twice; the first entry is kept");
            continue;
        }
        out.emplace_back(*text, date);
    }
    return true;
}

// An enumeration arrives as an object whose value__ member holds the number. The class name must
// match in full, and null is refused.
bool Parser::Enum(const NrbfValue& value, const Engine::NrbfClassInfo& enumClass, int32_t& out) {
    const NrbfObject* object = ClassObject(value, enumClass.name);
    if (object == nullptr || !Spend(1)) return false;
    const NrbfValue* raw = object->FindMember("value__");
    if (raw == nullptr) return Fail("an enumeration value without its value");
    return Get(*raw, out);
}

}  // namespace Game::Managers
