#pragma once
// The number and text members of Extensions: the short form of big amounts that every counter,
// price and reward label shows (12 345 → "12.3K", digits beyond the third cut, never rounded),
// durations ("2m5s", "1h1m"), and the invariant reading of numbers out of texts.

#include <optional>
#include <string>
#include <string_view>

#include "Game/Utils/Others/UtilsTypes.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Utils::Others::Extensions {

/// Short text of an amount: fewer than 5 digits in full; otherwise the three leading digits with
/// the culture's decimal separator where it falls and the suffix of the digit count.
std::string ToStringWithLetter(const Engine::BigInteger& amount);
std::string ToStringWithLetter(long long amount);
/// The same from the amount's plain decimal text ("-12345"); how arbitrary-precision amounts go.
std::string ToStringWithLetterOfDecimalText(std::string_view decimalText);
/// Decimal digits of an amount's plain text, the sign not counted; "0" has 1.
int GetDigitsAmountOfDecimalText(std::string_view decimalText);
/// Decimal digits of the amount, the sign not counted; 0 has 1.
int GetDigitsAmount(const Engine::BigInteger& amount);
/// Rounded to the nearest integer, halves to the even one (2.5 → 2, 3.5 → 4, -2.5 → -2).
Engine::BigInteger ToBigInteger(float value);
/// The text's digits read one by one from the right as a non-negative number; "" gives 0. Callers
/// pass digit-only texts; any other character counts as 0 there (logged).
Engine::BigInteger ToBigInteger(std::string_view stringValue);

/// Fixed-point text with exactly decimalsAmount decimals, in the current culture.
std::string ToStringWithDecimals(float value, int decimalsAmount);
/// "{h}h{m}m" from one hour on (minutes only when not 0), "{m}m{s}s" or "{s}s" below; the
/// seconds are truncated toward zero first.
std::string ToTimeFormattedString(double totalSeconds);

/// Truncated toward zero.
int ToInt(float value);
/// The value of a digit character ('7' gives 7); -1 for anything else.
int ToInt(char charValue);
/// The text read as a float in the invariant culture (a point as decimal separator, surrounding
/// white space, a sign and an exponent allowed). A text that is not a number logs a warning and
/// gives 0, so a broken configuration value cannot stop the game.
float ToFloat(std::string_view stringValue);
/// The same without the warning: nothing for a text that is not a number.
std::optional<float> TryToFloat(std::string_view stringValue);

inline char GetSymbolChar(Utils::Sign sign) {
    return sign == Utils::Sign::Negative ? '-' : '+';
}

/// The publisher SDK's restore-purchases result that means a successful restoration.
inline constexpr int RESTORE_PURCHASES_SUCCEEDED = 4;
inline bool Succeeded(int restorePurchasesResult) {
    return restorePurchasesResult == RESTORE_PURCHASES_SUCCEEDED;
}

}  // namespace Game::Utils::Others::Extensions
