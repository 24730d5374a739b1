#pragma once
// The version of a versioned configuration, "X.X.X.X": three application-version numbers and a
// configuration number, compared number by number from the left. A text without four integer
// parts, and 0.0.0.0, are Invalid.

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Core::Config {

struct ConfigVersionParsed {
    static constexpr char Divider = '.';

    int32_t appVersion1 = 0;
    int32_t appVersion2 = 0;
    int32_t appVersion3 = 0;
    int32_t configNumber = 0;

    /// All four numbers 0.
    static constexpr ConfigVersionParsed Invalid() { return {}; }

    /// Invalid for blank text, fewer than four parts, or a part among the first four that is not
    /// a 32-bit integer (a sign is allowed); parts after the fourth are ignored.
    static ConfigVersionParsed FromString(std::string_view text);

    bool IsInvalid() const { return *this == Invalid(); }
    std::string ToString() const;

    bool operator==(const ConfigVersionParsed&) const = default;
    /// Greater when the first differing number, from the left, is greater.
    bool operator>(const ConfigVersionParsed& other) const;
};

}  // namespace Game::Core::Config
