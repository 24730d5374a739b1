#pragma once
// A key and a value as one serialisable record (asset lists of pairs).

#include <utility>

namespace Game::Utils {

template <class TKey, class TValue>
class SerializableKeyValuePair {
public:
    SerializableKeyValuePair() = default;
    SerializableKeyValuePair(TKey key, TValue value) : key(std::move(key)), value(std::move(value)) {}

    const TKey& Key() const { return key; }
    const TValue& Value() const { return value; }

private:
    TKey key{};
    TValue value{};
};

}  // namespace Game::Utils
