/*
 * Reads and writes numbers with std::from_chars and std::to_chars, so the decimal separator is a
 * point whatever the locale. The parsers trim the text, deal with the sign, and accept it only if
 * the whole remainder is a number in range; otherwise they return nothing and do not throw.
 */
#include "Game/Utils/InvariantNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Game::Utils {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = InvariantNumber::Trim(text);
    // std::from_chars takes a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || (text.front() == '-' && text.size() == 1)) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops quietly at the first foreign character, so "12x" is caught by the end test. A
    // value too large for T is caught by the error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view InvariantNumber::Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    // The result views the caller's characters, so it must not outlive them.
    return text;
}

size_t InvariantNumber::ScanUnsignedNumber(std::string_view text) {
    size_t i = 0;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together: ".5" and "5." are numbers, "." is
    // not.
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead without committing: "1.5e-3*2" gives 6, but "2e+" gives 1.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
        if (expDigits > 0) i = j;  // "2e" is the number 2 followed by an 'e'
    }
    return i;
}

std::optional<double> InvariantNumber::ParseDouble(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    size_t length = ScanUnsignedNumber(text);
    // The scan also keeps out "inf" and "nan", which std::from_chars would accept.
    if (length == 0 || length != text.size()) return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + length, value);
    if (ec != std::errc() || end != text.data() + length || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int32_t> InvariantNumber::ParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> InvariantNumber::ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::string InvariantNumber::Format(double value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same value.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string InvariantNumber::Format(float value) {
    char buffer[32];
    // Kept apart from the double overload so that 0.1f is written "0.1" and not with the extra
    // digits of its double value.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string InvariantNumber::Format(int64_t value) {
    char buffer[24];
    // The longest value has 20 characters with its sign, so the buffer always suffices and ec
    // needs no test.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

}  // namespace Game::Utils
