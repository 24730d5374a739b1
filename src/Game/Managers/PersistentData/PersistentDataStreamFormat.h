#pragma once
// Internal to PersistentDataSerializer: how each record class of the save maps onto the stream.
// One table per class lists its members in stream order, each with its stream name, declared
// type, and how to put the value into an object graph and get it back; the class descriptions
// the writer emits are derived from the same tables, so names, order and types cannot drift
// apart. Builder puts records into a graph; Parser reads them back, checking every value's kind
// and spending a budget per object and element so that shared references in a hostile file
// cannot blow up into an enormous record.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Game/Managers/PersistentData/PersistentData.h"
#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "engine/Serialization/NrbfGraph.h"

namespace Game::Managers {

class PersistentDataStreamFormat {
public:
    class Builder;
    class Parser;

    template <typename T>
    struct Field {
        std::string name;
        /// Also accepted on reading: the bare name of a property.
        std::string alternateName;
        Engine::NrbfMemberType type;
        std::function<Engine::NrbfValue(Builder&, const T&)> put;
        std::function<bool(Parser&, const Engine::NrbfValue&, T&)> get;
    };

    template <typename T>
    struct ClassSpec {
        Engine::NrbfClassInfo info;
        std::vector<Field<T>> fields;
        /// ListTypePrefix of the class, made once.
        std::string listPrefix;

        const Field<T>* Find(std::string_view memberName) const {
            for (const Field<T>& field : fields) {
                if (field.name == memberName ||
                    (!field.alternateName.empty() && field.alternateName == memberName)) {
                    return &field;
                }
            }
            return nullptr;
        }
    };

    /// The table of a record class (PersistentData and each nested record).
    template <typename T>
    static const ClassSpec<T>& Spec();

    /// The growable-list class whose elements are records of the named class.
    static const Engine::NrbfClassInfo& RecordListClass(const std::string& elementClass);
    static const Engine::NrbfClassInfo& IntListClass();
    static const Engine::NrbfClassInfo& BigIntegerClass();
    static const Engine::NrbfClassInfo& CoinTypeClass();
    static const Engine::NrbfClassInfo& GroupIdClass();
    /// The key-timer dictionary with and without its pairs (an empty one is written without).
    static const Engine::NrbfClassInfo& DictionaryClass(bool withPairs);
    static const Engine::NrbfClassInfo& ComparerClass();
    static const Engine::NrbfClassInfo& KeyValuePairClass();

    static std::string ListTypeName(const std::string& elementClass);
    /// Start of the name of any list of elements of that class, whatever its library.
    static std::string ListTypePrefix(const std::string& elementClass);
    static constexpr std::string_view BigIntegerName = "System.Numerics.BigInteger";
    static constexpr std::string_view DictionaryPrefix =
        "System.Collections.Generic.Dictionary`2[[System.String,";
    static constexpr std::string_view DateTimeArgument = "[System.DateTime,";
    static constexpr std::string_view KeyValuePairPrefix =
        "System.Collections.Generic.KeyValuePair`2[[System.String,";
    static constexpr std::string_view IntListPrefix = "System.Collections.Generic.List`1[[System.Int32,";
};

class PersistentDataStreamFormat::Builder {
public:
    explicit Builder(Engine::NrbfGraph& graph) : _graph(graph) {}

    template <typename T>
    Engine::NrbfValue Record(const T& record) {
        const ClassSpec<T>& layout = Spec<T>();
        std::vector<Engine::NrbfValue> values;
        values.reserve(layout.fields.size());
        for (const Field<T>& field : layout.fields) values.push_back(field.put(*this, record));
        return _graph.AddClassObject(&layout.info, std::move(values));
    }

    template <typename Container>
    Engine::NrbfValue List(const Container& records) {
        const std::string& elementClass = Spec<typename Container::value_type>().info.name;
        std::vector<Engine::NrbfValue> slots(static_cast<size_t>(Capacity(records.size())),
                                             Engine::NrbfNull{});
        for (size_t i = 0; i < records.size(); ++i) slots[i] = Record(records[i]);
        return ListObject(RecordListClass(elementClass),
                          Engine::NrbfMemberType::Class(
                              elementClass, std::string(PersistentDataSerializer::GameLibraryName)),
                          std::move(slots), records.size());
    }

    Engine::NrbfValue Put(int32_t value) { return value; }
    Engine::NrbfValue Put(int64_t value) { return value; }
    Engine::NrbfValue Put(float value) { return value; }
    Engine::NrbfValue Put(bool value) { return value; }
    Engine::NrbfValue Put(const Engine::DateTime& value) { return value; }
    Engine::NrbfValue Put(const PersistentData::Text& text);
    Engine::NrbfValue Put(const Engine::BigInteger& value);
    Engine::NrbfValue IntList(const std::vector<int32_t>& values);
    Engine::NrbfValue IntArray(const std::vector<int32_t>& values);
    Engine::NrbfValue Dictionary(const PersistentData::TimerKeyDictionary& entries);
    Engine::NrbfValue Enum(int32_t value, const Engine::NrbfClassInfo& enumClass);

private:
    /// Slots of a list's element array: 0 when empty, else the power of two (at least 4) that
    /// holds the elements, as a list grown by appending would have.
    static int32_t Capacity(size_t count);
    Engine::NrbfValue ListObject(const Engine::NrbfClassInfo& listClass, Engine::NrbfMemberType elementType,
                                 std::vector<Engine::NrbfValue> slots, size_t count);

    Engine::NrbfGraph& _graph;
};

class PersistentDataStreamFormat::Parser {
public:
    /// budget: objects plus elements the parser may visit before it gives up.
    Parser(const Engine::NrbfGraph& graph, std::vector<std::string>& warnings, size_t budget)
        : _graph(graph), _warnings(warnings), _budget(budget) {}

    const std::string& error() const { return _error; }
    bool Fail(std::string message);

    template <typename T>
    bool Record(const Engine::NrbfValue& value, T& out) {
        if (std::holds_alternative<Engine::NrbfNull>(value)) return true;  // keeps a new record
        const ClassSpec<T>& layout = Spec<T>();
        const Engine::NrbfObject* object = ClassObject(value, layout.info.name);
        if (object == nullptr || !Spend(1)) return false;
        const std::vector<std::string>& names = object->classInfo->memberNames;
        std::vector<bool> seen(layout.fields.size(), false);
        for (size_t i = 0; i < names.size(); ++i) {
            const Field<T>* field = layout.Find(names[i]);
            if (field == nullptr) {
                Warn("unknown member " + names[i].substr(0, 200) + " of " + layout.info.name + " ignored");
                _repaired = true;
                continue;
            }
            seen[static_cast<size_t>(field - layout.fields.data())] = true;
            if (!field->get(*this, object->values[i], out)) {
                _error += " (member " + names[i].substr(0, 200) + " of " + layout.info.name + ")";
                return false;
            }
        }
        if constexpr (std::is_same_v<T, PersistentData>) {
            std::string missing;
            for (size_t i = 0; i < seen.size(); ++i) {
                if (seen[i] || AddedLater(layout.fields[i].name)) continue;
                missing += (missing.empty() ? "" : ", ") + layout.fields[i].name;
            }
            if (!missing.empty()) {
                Warn("members missing from " + layout.info.name + " take a new record's values: " + missing);
                _repaired = true;
            }
        }
        return true;
    }

    /// Whether the record read had to skip unknown members or fill members the stream lacks that
    /// no earlier version lacked.
    bool repaired() const { return _repaired; }

    template <typename Container>
    bool List(const Engine::NrbfValue& value, Container& out) {
        out.clear();
        const Engine::NrbfObject* items = nullptr;
        size_t size = 0;
        if (!ListItems(value, Spec<typename Container::value_type>().listPrefix, items, size)) return false;
        for (size_t i = 0; i < size; ++i) {
            if (!Spend(1)) return false;
            // A null element becomes a new record: a list slot must hold one.
            if (!Record(items->values[i], out.emplace_back())) {
                _error += " (element " + std::to_string(i) + ")";
                return false;
            }
        }
        return true;
    }

    bool Get(const Engine::NrbfValue& value, int32_t& out);
    bool Get(const Engine::NrbfValue& value, int64_t& out);
    bool Get(const Engine::NrbfValue& value, float& out);
    bool Get(const Engine::NrbfValue& value, bool& out);
    bool Get(const Engine::NrbfValue& value, Engine::DateTime& out);
    bool Get(const Engine::NrbfValue& value, PersistentData::Text& out);
    bool Get(const Engine::NrbfValue& value, Engine::BigInteger& out);
    bool IntList(const Engine::NrbfValue& value, std::vector<int32_t>& out);
    bool IntArray(const Engine::NrbfValue& value, std::vector<int32_t>& out);
    bool Dictionary(const Engine::NrbfValue& value, PersistentData::TimerKeyDictionary& out);
    bool Enum(const Engine::NrbfValue& value, const Engine::NrbfClassInfo& enumClass, int32_t& out);

private:
    bool Spend(size_t units);
    void Warn(std::string message);
    /// Members of the top record that files of earlier versions lack.
    static bool AddedLater(std::string_view memberName);
    /// The class object value refers to, when it is of the expected class (or, with prefix true,
    /// of a class whose name starts with expected).
    const Engine::NrbfObject* ClassObject(const Engine::NrbfValue& value, std::string_view expected,
                                          bool prefix = false);
    const Engine::NrbfObject* ArrayObject(const Engine::NrbfValue& value);
    /// A list's element array and element count; a null list has no array and count 0.
    bool ListItems(const Engine::NrbfValue& value, const std::string& classPrefix,
                   const Engine::NrbfObject*& items, size_t& size);
    bool Int32Elements(const Engine::NrbfObject& array, size_t count, std::vector<int32_t>& out);

    const Engine::NrbfGraph& _graph;
    std::vector<std::string>& _warnings;
    std::set<std::string> _warned;
    size_t _budget;
    std::string _error;
    bool _repaired = false;
};

template <>
const PersistentDataStreamFormat::ClassSpec<PersistentData>&
PersistentDataStreamFormat::Spec<PersistentData>();
template <>
const PersistentDataStreamFormat::ClassSpec<PersistentData::LevelData>&
PersistentDataStreamFormat::Spec<PersistentData::LevelData>();
template <>
const PersistentDataStreamFormat::ClassSpec<PersistentData::TimerPersistentData>&
PersistentDataStreamFormat::Spec<PersistentData::TimerPersistentData>();
template <>
const PersistentDataStreamFormat::ClassSpec<PersistentData::VIPDataPersistence>&
PersistentDataStreamFormat::Spec<PersistentData::VIPDataPersistence>();
template <>
const PersistentDataStreamFormat::ClassSpec<PersistentData::RaceDataPersistence>&
PersistentDataStreamFormat::Spec<PersistentData::RaceDataPersistence>();
template <>
const PersistentDataStreamFormat::ClassSpec<PersistentData::TutorialData>&
PersistentDataStreamFormat::Spec<PersistentData::TutorialData>();
template <>
const PersistentDataStreamFormat::ClassSpec<PersistentData::SkinsData>&
PersistentDataStreamFormat::Spec<PersistentData::SkinsData>();
template <>
const PersistentDataStreamFormat::ClassSpec<PersistentData::SkinData>&
PersistentDataStreamFormat::Spec<PersistentData::SkinData>();
template <>
const PersistentDataStreamFormat::ClassSpec<PersistentData::EventData>&
PersistentDataStreamFormat::Spec<PersistentData::EventData>();
template <>
const PersistentDataStreamFormat::ClassSpec<Features::Collectibles::CollectiblesLevelData>&
PersistentDataStreamFormat::Spec<Features::Collectibles::CollectiblesLevelData>();
template <>
const PersistentDataStreamFormat::ClassSpec<Features::Collectibles::CollectiblesGroupData>&
PersistentDataStreamFormat::Spec<Features::Collectibles::CollectiblesGroupData>();

}  // namespace Game::Managers
