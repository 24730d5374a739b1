/*
 * Parses JSON text into a tree through the nlohmann SAX interface, so that depth and duplicate
 * keys are handled while the tree grows. ParseBounded drives a Builder whose stack mirrors the
 * open containers: scalars go through Put, containers through Open and Close, and both store
 * values with Place. A handler that returns false stops the parse. The public functions choose the
 * JSON type and whether failure is an empty optional or an exception.
 */
#include "engine/Serialization/JsonText.h"

#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// Builds the tree from parser events with an explicit stack. Objects of the order-keeping type
// are appended to directly, with a hash index of their keys for duplicates.
template <typename BasicJson>
class Builder {
public:
    using number_integer_t = typename BasicJson::number_integer_t;
    using number_unsigned_t = typename BasicJson::number_unsigned_t;
    using number_float_t = typename BasicJson::number_float_t;
    using string_t = typename BasicJson::string_t;
    using binary_t = typename BasicJson::binary_t;

    // Keeps a reference to root, which must outlive the builder and receives the outermost value.
    Builder(BasicJson& root, int maxDepth) : _root(root), _maxDepth(maxDepth) {}

    bool null() { return Put(BasicJson(nullptr)); }
    bool boolean(bool value) { return Put(BasicJson(value)); }
    bool number_integer(number_integer_t value) { return Put(BasicJson(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(BasicJson(value)); }
    bool number_float(number_float_t value, const string_t&) { return Put(BasicJson(value)); }
    bool string(string_t& value) { return Put(BasicJson(std::move(value))); }
    bool binary(binary_t& value) { return Put(BasicJson::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(BasicJson::object()); }
    bool start_array(std::size_t) { return Open(BasicJson::array()); }
    // A key event comes before its value, so the key waits in the innermost open object until
    // Place uses it.
    bool key(string_t& value) {
        _stack.back().key = std::move(value);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Keeps the first message and returns false to end the parse.
        if (_error.empty()) _error = e.what();
        return false;
    }

    const std::string& error() const { return _error; }

private:
    struct Open_ {
        // Points into the parent's storage. It stays valid because a parent receives no further
        // values until this container has closed.
        BasicJson* value;
        string_t key;
        std::unordered_map<string_t, size_t> index;  // order-keeping objects only
    };

    // Places value where the parser is and returns where it went.
    BasicJson* Place(BasicJson&& value) {
        // With nothing open, the value is the document itself.
        if (_stack.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Open_& open = _stack.back();
        if (open.value->is_array()) {
            open.value->push_back(std::move(value));
            return &open.value->back();
        }
        auto& members = *open.value->template get_ptr<typename BasicJson::object_t*>();
        if constexpr (std::is_same_v<BasicJson, nlohmann::ordered_json>) {
            // The map's own vector, past its search for an equal key.
            using Base = typename std::remove_reference_t<decltype(members)>::Container;
            Base& entries = static_cast<Base&>(members);
            // Records the position the key would take if new. For {"a":1,"b":2,"a":3}, the second
            // "a" finds position 0, so its value becomes 3 and the order stays a, b.
            auto [it, inserted] = open.index.try_emplace(open.key, entries.size());
            if (!inserted) {
                entries[it->second].second = std::move(value);
                return &entries[it->second].second;
            }
            // The index stores positions, not pointers, because this append may move the entries.
            entries.emplace_back(open.key, std::move(value));
            return &entries.back().second;
        } else {
            // The default object type finds or creates the key itself, so a repeated key is
            // overwritten without an index.
            BasicJson& slot = members[open.key];
            slot = std::move(value);
            return &slot;
        }
    }

    bool Put(BasicJson&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(BasicJson&& container) {
        // Checked before the container is placed. With maxDepth 2, [[1]] passes, while the third
        // bracket of [[[1]]] meets a stack of 2 and is refused.
        if (static_cast<int>(_stack.size()) >= _maxDepth) {
            _error = "nested deeper than " + std::to_string(_maxDepth) + " levels";
            return false;
        }
        // The container is stored empty first and then filled in place through the returned
        // pointer, so closing it only needs to pop the stack.
        BasicJson* placed = Place(std::move(container));
        _stack.push_back({placed, {}, {}});
        return true;
    }

    bool Close() {
        _stack.pop_back();
        return true;
    }

    BasicJson& _root;
    int _maxDepth;
    std::vector<Open_> _stack;
    std::string _error;
};

template <typename BasicJson>
std::optional<BasicJson> ParseBounded(std::string_view text, std::string* error, int maxDepth) {
    BasicJson root;
    Builder<BasicJson> builder(root, maxDepth);
    bool ok = false;
    try {
        // The call is strict by default, so text left over after the first value is an error.
        ok = BasicJson::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        // Allocation failures and the like: the text is refused, never the process.
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
    if (!ok) {
        // The builder's own message covers both syntax errors and the depth limit.
        if (error != nullptr) *error = builder.error().empty() ? "malformed JSON" : builder.error();
        return std::nullopt;
    }
    return root;
}

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* error, int maxDepth) {
    return ParseBounded<nlohmann::json>(text, error, maxDepth);
}

std::optional<nlohmann::ordered_json> JsonText::ParseOrdered(std::string_view text, std::string* error,
                                                             int maxDepth) {
    return ParseBounded<nlohmann::ordered_json>(text, error, maxDepth);
}

// Turns the empty result of Parse into an exception carrying its message.
nlohmann::json JsonText::ParseOrThrow(std::string_view text, int maxDepth) {
    std::string error;
    std::optional<nlohmann::json> json = Parse(text, &error, maxDepth);
    if (!json) throw std::invalid_argument("not readable JSON: " + error);
    return std::move(*json);
}

nlohmann::ordered_json JsonText::ParseOrderedOrThrow(std::string_view text, int maxDepth) {
    std::string error;
    std::optional<nlohmann::ordered_json> json = ParseOrdered(text, &error, maxDepth);
    if (!json) throw std::invalid_argument("not readable JSON: " + error);
    return std::move(*json);
}

}  // namespace Engine
