/*
 * Turns amounts, floats and durations into label text and reads numbers back out of text. Amounts
 * of either integer type are first written as plain decimal text, and the short form is cut from
 * those characters, so their size is not limited by a machine integer. Text is built with a point
 * and gets the culture's separator last, whereas reading accepts the point alone. Unreadable input
 * leads to a logged warning and a zero, or to an empty optional from TryToFloat.
 */
#include "Game/Utils/Others/ExtensionsNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "Game/Utils/Others/CurrentCulture.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Core/Debug.h"

namespace Game::Utils::Others::Extensions {

namespace {

std::string WithCultureSeparator(std::string text) {
    char separator = CurrentCulture::DecimalSeparator();
    if (separator != '.')
        for (char& c : text)
            if (c == '.') c = separator;
    return text;
}

// A fixed list, so trimming does not depend on the C locale as std::isspace would.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// Counts characters without checking that they are digits; an empty text gives 0.
int GetDigitsAmountOfDecimalText(std::string_view decimalText) {
    int digits = static_cast<int>(decimalText.size());
    if (!decimalText.empty() && decimalText.front() == '-') --digits;
    return digits;
}

std::string ToStringWithLetterOfDecimalText(std::string_view decimalText) {
    const bool signed_ = !decimalText.empty() && decimalText.front() == '-';
    const std::string_view magnitude = signed_ ? decimalText.substr(1) : decimalText;
    if (magnitude.empty() ||
        !std::all_of(magnitude.begin(), magnitude.end(), [](char c) { return ToInt(c) >= 0; })) {
        // Not an amount's text: read it as ToBigInteger does (warned, odd characters as 0), so the
        // label and the amount agree.
        Engine::BigInteger value = ToBigInteger(magnitude);
        // The rebuilt text holds only digits and perhaps a minus, so this recursion goes one level
        // deep. "12a45" is read as 12045 and shown as "12K"; an empty text or a lone "-" becomes
        // "0".
        return ToStringWithLetterOfDecimalText((signed_ ? -value : value).ToString());
    }
    int d = GetDigitsAmountOfDecimalText(decimalText);
    // Past this point there are at least five digits, so the three leading ones can be indexed.
    if (d < 5) return std::string(decimalText);
    bool negative = decimalText.front() == '-';
    std::string_view digits = negative ? decimalText.substr(1) : decimalText;
    // lead: the three leading digits, truncated, with the amount's sign.
    int lead = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
    if (negative) lead = -lead;
    // q is the number of whole thousands groups dropped and e, from 0 to 2, the decimals left
    // among the three leading digits. For 12345, d is 5, q is 1 and e is 1, so 123 becomes 12.3;
    // seven digits give e = 2 and 1.23, six give e = 0 and 123.
    int q = (d - 1) / 3;
    int e = 3 * q + 3 - d;
    float value = static_cast<float>(lead) / std::pow(10.0f, static_cast<float>(e));
    // Seven significant digits with trailing zeros dropped, as the float's decimal form reads.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                             std::chars_format::general, 7)
                   .ptr;
    std::string text(buffer, end);
    // The separator is swapped before the suffix is added, so the suffix is never altered.
    return WithCultureSeparator(std::move(text)) + Utils::GetSuffixLetterForDigitsAmount(d, 4);
}

std::string ToStringWithLetter(const Engine::BigInteger& amount) {
    return ToStringWithLetterOfDecimalText(amount.ToString());
}

int GetDigitsAmount(const Engine::BigInteger& amount) {
    return GetDigitsAmountOfDecimalText(amount.ToString());
}

Engine::BigInteger ToBigInteger(float value) {
    return Engine::BigInteger::RoundHalfToEven(static_cast<double>(value));
}

Engine::BigInteger ToBigInteger(std::string_view stringValue) {
    Engine::BigInteger result;
    Engine::BigInteger power(1);
    bool warned = false;
    // Goes from the units upwards, with power as the place value: "305" adds 5 * 1, 0 * 10 and 3 *
    // 100. The test comes before the decrement, so the unsigned index stops cleanly at 0.
    for (size_t i = stringValue.size(); i-- > 0;) {
        int digit = ToInt(stringValue[i]);
        if (digit < 0) {
            if (!warned)
                Engine::Debug::LogWarning("[Extensions] '" + std::string(stringValue) +
                                          "' is not made of digits");
            // One warning per text, however many odd characters it has.
            warned = true;
            // The place still counts, so the digits to the left keep their value. A minus is an
            // odd character here too, which is why the short form strips the sign first.
            digit = 0;
        }
        result += power * Engine::BigInteger(digit);
        power *= Engine::BigInteger(10);
    }
    return result;
}

std::string ToStringWithLetter(long long amount) {
    return ToStringWithLetterOfDecimalText(std::to_string(amount));
}

std::string ToStringWithDecimals(float value, int decimalsAmount) {
    if (decimalsAmount < 0) decimalsAmount = 0;
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                std::chars_format::fixed, decimalsAmount);
    // Reached when so many decimals are asked for that the text does not fit; the buffer's content
    // cannot be used then.
    if (result.ec != std::errc()) return std::to_string(value);
    return WithCultureSeparator(std::string(buffer, result.ptr));
}

std::string ToTimeFormattedString(double totalSeconds) {
    long long s = static_cast<long long>(std::trunc(totalSeconds));
    std::string text;
    // From one hour on the seconds are left out: 3665 gives "1h1m" and 7200 gives "2h". Below that
    // they are written even when zero, so 120 gives "2m0s" and 0 gives "0s".
    if (s >= 3600) text += std::to_string(s / 3600) + "h";
    if (s % 3600 >= 60) text += std::to_string((s % 3600) / 60) + "m";
    if (s < 3600) text += std::to_string(s % 60) + "s";
    return text;
}

// The truncated value must fit an int; the cast is undefined for larger values and for NaN.
int ToInt(float value) {
    return static_cast<int>(std::trunc(value));
}

int ToInt(char charValue) {
    return charValue >= '0' && charValue <= '9' ? charValue - '0' : -1;
}

std::optional<float> TryToFloat(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so one plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    float value = 0.0f;
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used up, so "12abc" is refused, as is "1e50", which is out of a
    // float's range. The finite test is needed because from_chars also reads "inf" and "nan".
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

float ToFloat(std::string_view stringValue) {
    if (auto value = TryToFloat(stringValue)) return *value;
    Engine::Debug::LogWarning("[Extensions] '" + std::string(stringValue) + "' is not a number; reading 0");
    return 0.0f;
}

}  // namespace Game::Utils::Others::Extensions
