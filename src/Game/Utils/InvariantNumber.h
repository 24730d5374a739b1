#pragma once
// Number text in the invariant form, whatever the process locale: a point as decimal separator,
// no thousands separators, exponent notation accepted. Configuration texts and formulas are read
// and written only through here, so a device language can never change a price.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Utils {

class InvariantNumber {
public:
    /// A finite double from text such as "12", " -1.5e3 ", "+.5"; surrounding white space is
    /// allowed, anything else (thousands separators, "inf", hex, trailing text) gives nothing.
    static std::optional<double> ParseDouble(std::string_view text);
    /// A 32-bit integer from decimal text with an optional sign and surrounding white space.
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);

    /// Shortest text that reads back as the same double ("0.1", "1024", "1e+20").
    static std::string Format(double value);
    /// Shortest text that reads back as the same float ("1.15", not "1.149999976158142").
    static std::string Format(float value);
    static std::string Format(int64_t value);
    static std::string Format(int32_t value) { return Format(static_cast<int64_t>(value)); }

    /// The length of the number token at the start of text (digits, one point, an exponent with
    /// optional sign), 0 when text does not start with one. No sign is taken at the front.
    static size_t ScanUnsignedNumber(std::string_view text);

    static bool IsWhiteSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    }
    static std::string_view Trim(std::string_view text);
};

}  // namespace Game::Utils
