#pragma once
// A dictionary that both storage forms of the game can hold: asset serialisation, which knows lists
// but no maps, sees it as two parallel lists (keys, values); JSON configuration texts see it as an
// ordinary object with one member per entry. Entries keep the order in which they were added, which
// the themed configuration lookups rely on ("the first matching entry wins").

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Core/Debug.h"

namespace Game::Utils {

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    SerializableDictionary() = default;
    /// Every entry of other, added in other's order.
    SerializableDictionary(const SerializableDictionary& other) = default;
    SerializableDictionary(SerializableDictionary&&) noexcept = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;

    // --- dictionary interface -------------------------------------------------------------

    /// Adds a new entry; a key already present is a programming error and throws.
    void Add(const TKey& key, TValue value) {
        if (!TryAdd(key, std::move(value)))
            throw std::invalid_argument("An item with the same key has already been added.");
    }
    /// Adds the entry unless the key is present; true when added.
    bool TryAdd(const TKey& key, TValue value) {
        if (_index.contains(key)) return false;
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return true;
    }
    /// Sets the value of key, adding the entry at the end when it is new.
    void Set(const TKey& key, TValue value) {
        if (TValue* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        TryAdd(key, std::move(value));
    }
    /// The value of key, default-constructed and appended when missing.
    TValue& operator[](const TKey& key) {
        if (TValue* existing = Find(key)) return *existing;
        TryAdd(key, TValue{});
        return _entries.back().second;
    }
    bool Remove(const TKey& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        size_t at = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < _entries.size(); ++i) _index[_entries[i].first] = i;
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

    bool ContainsKey(const TKey& key) const { return _index.contains(key); }
    /// The value of key, or null when missing (valid until the dictionary changes).
    TValue* Find(const TKey& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const TValue* Find(const TKey& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const TValue* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }
    int Count() const { return static_cast<int>(_entries.size()); }
    bool empty() const { return _entries.empty(); }

    /// Entries in the order they were added.
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    bool operator==(const SerializableDictionary& other) const { return _entries == other._entries; }

    // --- asset serialisation hooks --------------------------------------------------------

    /// Before the asset serialiser reads the lists: refills them from the entries, in order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const Entry& entry : _entries) {
            keys.push_back(entry.first);
            values.push_back(entry.second);
        }
    }
    /// After the asset serialiser wrote the lists: rebuilds the entries from them. Damaged lists
    /// are logged and leave the dictionary empty (different lengths) or holding the entries before
    /// the first repeated key. Returns whether the lists were consistent.
    bool OnAfterDeserialize() {
        Clear();
        if (keys.size() != values.size()) {
            Engine::Debug::LogError("there are " + std::to_string(keys.size()) + " keys and " +
                                    std::to_string(values.size()) +
                                    " values after deserialization. Make sure that both key and value "
                                    "types are serializable.");
            return false;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!TryAdd(keys[i], values[i])) {
                Engine::Debug::LogError("An item with the same key has already been added (index " +
                                        std::to_string(i) + ").");
                return false;
            }
        }
        return true;
    }

    /// The serialised lists; only meaningful between OnBeforeSerialize and the next change.
    std::vector<TKey> keys;
    std::vector<TValue> values;

private:
    std::vector<Entry> _entries;
    std::unordered_map<TKey, size_t> _index;
};

}  // namespace Game::Utils
