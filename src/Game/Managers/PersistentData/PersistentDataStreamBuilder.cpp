/*
 * Turns the values of a save record into objects and arrays of the stream graph, in the shapes the
 * platform's own lists, dictionaries, big numbers and enumerations have. The layouts in
 * PersistentDataStreamFormat call these methods member by member, and the results become member
 * values of the enclosing object. Values given to AddClassObject must follow the member order of
 * the class description passed with them.
 */
#include "Game/Managers/PersistentData/PersistentDataStreamFormat.h"

namespace Game::Managers {

using Engine::NrbfMemberType;
using Engine::NrbfNull;
using Engine::NrbfPrimitiveType;
using Engine::NrbfValue;
using Builder = PersistentDataStreamFormat::Builder;

namespace {

// Trial division up to the square root is enough: a larger divisor would come with a smaller one
// already tried.
bool IsPrime(size_t n) {
    if (n < 2) return false;
    for (size_t d = 2; d * d <= n; ++d) {
        if (n % d == 0) return false;
    }
    return true;
}

// A bucket count the platform's dictionary accepts: a prime at least the entry count (and 3).
int32_t HashSize(size_t count) {
    // Starts at 3 at least and climbs to the next prime: 2 entries give 3, 4 give 5 and 8 give 11.
    size_t n = count < 3 ? 3 : count;
    while (!IsPrime(n)) ++n;
    return static_cast<int32_t>(n);
}

}  // namespace

// Follows the growth of a platform list, which starts at 4 and doubles: 3 elements need 4 slots, 5
// need 8 and 9 need 16. An empty list has no slots.
int32_t Builder::Capacity(size_t count) {
    if (count == 0) return 0;
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<int32_t>(capacity);
}

NrbfValue Builder::ListObject(const Engine::NrbfClassInfo& listClass, NrbfMemberType elementType,
                              std::vector<NrbfValue> slots, size_t count) {
    Engine::NrbfObjectRef items = _graph.AddArray(std::move(elementType), std::move(slots));
    // The modification counter of a list built by appending is its element count.
    auto size = static_cast<int32_t>(count);
    // The order is _items, _size, _version. The size is passed separately because the array may
    // have spare slots behind the last element.
    return _graph.AddClassObject(&listClass, {items, size, size});
}

NrbfValue Builder::Put(const PersistentData::Text& text) {
    if (!text) return NrbfNull{};
    return *text;
}

NrbfValue Builder::Put(const Engine::BigInteger& value) {
    Engine::BigInteger::SignAndBits form = value.ToSignAndBits();
    // Without a bits array the sign member carries the value alone, and the array member is
    // written as null.
    NrbfValue bits = NrbfNull{};
    if (form.bits) {
        std::vector<NrbfValue> words(form.bits->begin(), form.bits->end());
        bits = _graph.AddArray(NrbfMemberType::Primitive(NrbfPrimitiveType::UInt32), std::move(words));
    }
    // The last argument is true for the platform's value types, here big integers, pairs and
    // enumerations, and is left out for lists, dictionaries and comparers.
    return _graph.AddClassObject(&BigIntegerClass(), {form.sign, std::move(bits)}, true);
}

NrbfValue Builder::IntList(const std::vector<int32_t>& values) {
    // Spare slots hold zeros: three values give four slots, the last one 0, with a size of 3. The
    // zero is an int32_t so that each slot has the array's element type.
    std::vector<NrbfValue> slots(static_cast<size_t>(Capacity(values.size())), int32_t{0});
    for (size_t i = 0; i < values.size(); ++i) slots[i] = values[i];
    return ListObject(IntListClass(), NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), std::move(slots),
                      values.size());
}

// A bare array has no size member, so it gets exactly as many elements as there are values and no
// spare slots.
NrbfValue Builder::IntArray(const std::vector<int32_t>& values) {
    std::vector<NrbfValue> elements(values.begin(), values.end());
    return _graph.AddArray(NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), std::move(elements));
}

NrbfValue Builder::Dictionary(const PersistentData::TimerKeyDictionary& entries) {
    NrbfValue comparer = _graph.AddClassObject(&ComparerClass(), {});
    auto count = static_cast<int32_t>(entries.size());
    if (entries.empty()) {
        // A dictionary that never held an entry has no table and no pair array.
        return _graph.AddClassObject(&DictionaryClass(false), {int32_t{0}, comparer, int32_t{0}});
    }
    std::vector<NrbfValue> pairs;
    pairs.reserve(entries.size());
    for (const auto& [key, start] : entries) {
        pairs.push_back(_graph.AddClassObject(&KeyValuePairClass(), {key, start}, true));
    }
    NrbfValue pairArray =
        _graph.AddArray(NrbfMemberType::SystemClass(KeyValuePairClass().name), std::move(pairs));
    // The first value is the dictionary's version, written as the entry count. One entry gives
    // version 1, hash size 3 and an array of one pair.
    return _graph.AddClassObject(&DictionaryClass(true),
                                 {count, comparer, HashSize(entries.size()), pairArray});
}

NrbfValue Builder::Enum(int32_t value, const Engine::NrbfClassInfo& enumClass) {
    return _graph.AddClassObject(&enumClass, {value}, true);
}

}  // namespace Game::Managers
