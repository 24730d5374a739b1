#pragma once
// JSON text from outside the process (the data folder, delivered content) parsed within bounds:
// nesting past a small depth is refused (deep nesting would overflow the stack of anything that
// walks the tree recursively, dump() included), and objects are built in time linear in their
// member count also for the order-keeping JSON type, whose own insertion searches every earlier
// key. A duplicate key keeps its first place and takes the last value, as the library's own parser
// does. Failures come back as nothing with a message; nothing here throws for bad input.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class JsonText {
public:
    /// Arrays and objects inside one another, counting the outermost.
    static constexpr int MaxDepth = 64;

    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                               int maxDepth = MaxDepth);
    static std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text,
                                                              std::string* error = nullptr,
                                                              int maxDepth = MaxDepth);
    /// The same, throwing std::invalid_argument with the message, for readers that report errors
    /// by exception.
    static nlohmann::json ParseOrThrow(std::string_view text, int maxDepth = MaxDepth);
    static nlohmann::ordered_json ParseOrderedOrThrow(std::string_view text, int maxDepth = MaxDepth);
    /// A short, bounded picture of a value for a log line: scalars as JSON text (cut to maxChars),
    /// objects and arrays by their size. Never walks the value.
    template <typename BasicJson>
    static std::string Preview(const BasicJson& value, size_t maxChars = 60) {
        if (value.is_object()) return "an object of " + std::to_string(value.size()) + " members";
        if (value.is_array()) return "an array of " + std::to_string(value.size()) + " elements";
        std::string shown = value.dump();
        if (shown.size() > maxChars) shown = shown.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
        return shown;
    }
};

}  // namespace Engine
